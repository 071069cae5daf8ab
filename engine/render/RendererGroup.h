#pragma once
// Culls the renderers under its object as one: a camera whose view misses the group's
// box skips them all without looking at each, so many objects off screen (floors of a
// world) cost one test each. The box is the union of the members' world boxes, kept per
// part (the object's own renderers, then those under each child) with the child's
// Transform::subtreeVersion, so a change below re-measures only the part it touched; what
// makes up the subtree changing (StructureChanges) gathers the members again.
// Members are the live renderers below whose box moves only with what the subtree
// signal sees (sprite renderers); the others (particles, trails, lines, meshes, texts)
// stay culled one by one. A group below another keeps the renderers under it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class GameObject;
class Renderer;
struct RendererList;

class RendererGroup : public Behaviour {
public:
    ~RendererGroup() override;

    // The live groups, in no fixed order.
    static const std::vector<RendererGroup*>& live();
    // Brings the box up to date with what changed below since the last call.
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
    // Members [begin, end) under one child (top), or the object's own (top null).
    struct Part {
        const Transform* top = nullptr;
        std::uint64_t seen = 0; // top's subtree version when measured
        std::size_t begin = 0, end = 0;
        Bounds box;
    };
    // A member stops being live: it leaves the group at once (the box stays, a little
    // too large until the next gathering, which the structure change brings).
    static void Drop(Renderer& r);
    void Gather();
    void Collect(const GameObject& object, bool below);
    void Measure(Part& part);
    void Unite();
    void ReleaseAll();
    std::vector<Renderer*> members_;
    std::vector<Part> parts_;
    Bounds box_;
    std::uint64_t seenVersion_ = 0;
    std::uint64_t structureSeen_ = 0;
    bool gathered_ = false;
    bool mayHoldVisible_ = false;
    int seenFrame_ = -1;
    int liveIndex_ = -1;
};

} // namespace engine
