#pragma once
// Culls the renderers under its object as one: a camera whose view misses the group's
// box skips them all without looking at each, so many objects off screen (floors of a
// world) cost one test each. The box is the union of the members' world boxes, gathered
// again only when something under the object changed (Transform::subtreeVersion).
// Members are the live renderers below whose box moves only with what the subtree
// signal sees (sprite renderers); the others (particles, trails, lines, meshes, texts)
// stay culled one by one. A group below another keeps the renderers under it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class Renderer;
struct RendererList;
class GameObject;

class RendererGroup : public Behaviour {
public:
    ~RendererGroup() override;

    // The live groups, in no fixed order.
    static const std::vector<RendererGroup*>& live();
    // Gathers the members again when the subtree changed since the last call.
    void Refresh();
    // The union of the members' boxes (after Refresh); meaningless without members.
    const Bounds& bounds() const { return box_; }
    std::span<Renderer* const> members() const { return members_; }

    // The render frame in which a camera last saw its box.
    void MarkSeen(int frame) { seenFrame_ = frame; }
    int seenFrame() const { return seenFrame_; }
    // Whether a member may still be marked visible: the visibility pass visits the
    // members of a group out of sight only until it has turned them all invisible.
    bool mayHoldVisible() const { return mayHoldVisible_; }
    void SetMayHoldVisible(bool value) { mayHoldVisible_ = value; }

protected:
    void OnComponentEnabled() override;
    void OnComponentDisabled() override;

private:
    friend struct RendererList;
    // A member stops being live: it leaves the group at once (the box stays, a little
    // too large until the next gathering).
    static void Drop(Renderer& r);
    void Gather();
    void Gather(const GameObject& object);
    void ReleaseAll();
    std::vector<Renderer*> members_;
    Bounds box_;
    std::uint64_t seenVersion_ = 0;
    bool gathered_ = false;
    bool mayHoldVisible_ = false;
    int seenFrame_ = -1;
    int liveIndex_ = -1;
};

} // namespace engine
