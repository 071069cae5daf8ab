/*
 * Gathers the renderers below an object so that they share one cached box. Members leave the loose
 * list and sit in one array, cut into ranges: one for the object's own renderers and one per
 * active child that has any. Refresh compares version counters to decide whether to do nothing,
 * measure the changed ranges again, or gather anew. Members the group lets go while they are live
 * return to the loose list.
 */
#include "engine/render/RendererGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StructureChanges.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/FastCast.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(engine::RendererGroup, "engine.RendererGroup", engine::Behaviour)

namespace engine {

namespace {
std::vector<RendererGroup*>& Live() {
    static std::vector<RendererGroup*> groups;
    return groups;
}
} // namespace

RendererGroup::~RendererGroup() {
    // Members point back at their group, so a group destroyed while live must release them first.
    if (liveIndex_ >= 0) OnComponentDisabled();
}

const std::vector<RendererGroup*>& RendererGroup::live() { return Live(); }

void RendererGroup::OnComponentEnabled() {
    if (liveIndex_ < 0) {
        liveIndex_ = static_cast<int>(Live().size());
        Live().push_back(this);
    }
    // Forces a gathering at the next Refresh even if the subtree version has not moved.
    gathered_ = false;
    StructureChanges::Note(); // a group above takes no more of what is below this one
}

void RendererGroup::OnComponentDisabled() {
    if (liveIndex_ >= 0) {
        auto& live = Live();
        RendererGroup* last = live.back();
        live[static_cast<std::size_t>(liveIndex_)] = last;
        last->liveIndex_ = liveIndex_;
        live.pop_back();
        liveIndex_ = -1;
    }
    // Back in the loose list, the members are culled one by one again.
    ReleaseAll();
    StructureChanges::Note();
}

void RendererGroup::ReleaseAll() {
    for (Renderer* r : members_) {
        r->group_ = nullptr;
        r->memberIndex_ = -1;
        r->JoinLoose();
    }
    members_.clear();
    parts_.clear();
    gathered_ = false;
}

// The last member fills the gap, which may carry it into another part's range: with ranges 0-2 and
// 2-5, dropping member 0 moves member 4 into the first. The ranges stay stale until the next
// gathering.
void RendererGroup::Drop(Renderer& r) {
    RendererGroup* g = r.group_;
    auto& members = g->members_;
    Renderer* last = members.back();
    members[static_cast<std::size_t>(r.memberIndex_)] = last;
    last->memberIndex_ = r.memberIndex_;
    members.pop_back();
    r.group_ = nullptr;
    r.memberIndex_ = -1;
}

void RendererGroup::Refresh() {
    const Transform* t = transform();
    if (!t) return;
    const std::uint64_t version = t->subtreeVersion();
    if (gathered_ && version == seenVersion_) return;
    // The parts' pointers and ranges hold only while nothing came or went.
    if (!gathered_ || structureSeen_ != StructureChanges::Count()) {
        Gather();
        return;
    }
    seenVersion_ = version;
    for (Part& p : parts_) {
        // The object's own part has no top and so no version to compare; it is measured each time.
        if (p.top) {
            const std::uint64_t v = p.top->subtreeVersion();
            if (v == p.seen) continue;
            p.seen = v;
        }
        Measure(p);
    }
    Unite();
}

void RendererGroup::Gather() {
    seenVersion_ = transform()->subtreeVersion();
    structureSeen_ = StructureChanges::Count();
    gathered_ = true;
    // One buffer serves all groups to save allocations, so gatherings must not nest.
    static std::vector<Renderer*> previous;
    previous.swap(members_);
    members_.clear();
    parts_.clear();
    for (Renderer* r : previous) r->memberIndex_ = -1; // still of this group until re-taken or let go
    const GameObject& object = *gameObject();
    parts_.push_back(Part{});
    Collect(object, false);
    parts_.back().end = members_.size();
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy() || child->isBeingDestroyed()) continue;
        Part part{child->transform(), child->transform()->subtreeVersion(), members_.size(), 0, Bounds()};
        Collect(*child, true);
        part.end = members_.size();
        if (part.end > part.begin) parts_.push_back(part);
    }
    // Whatever was not taken again, such as a renderer moved elsewhere, goes back to the loose
    // list.
    for (Renderer* r : previous) {
        if (r->group_ == this && r->memberIndex_ < 0) {
            r->group_ = nullptr;
            r->JoinLoose();
        }
    }
    previous.clear();
    mayHoldVisible_ = false;
    for (Part& p : parts_) Measure(p);
    Unite();
}

// With below false it takes only the object's own components: Gather walks the children itself to
// give each a part, and the group must not stop at finding itself.
void RendererGroup::Collect(const GameObject& object, bool below) {
    if (below) {
        for (const auto& c : object.components()) {
            if (auto* other = FastCast<RendererGroup>(c.get()); other && other->liveIndex_ >= 0) {
                return; // its renderers are its own
            }
        }
    }
    for (const auto& c : object.components()) {
        auto* r = FastCast<Renderer>(c.get());
        // Only renderers that report changes of their box qualify; another kind could outgrow the
        // cached one unnoticed.
        if (!r || r->liveIndex_ < 0 || !r->boxFollowsNotes()) continue;
        if (r->group_ && r->group_ != this) continue;
        if (!r->group_) {
            r->LeaveLoose();
            r->group_ = this;
        }
        r->memberIndex_ = static_cast<int>(members_.size());
        members_.push_back(r);
    }
    if (!below) return;
    for (const auto& child : object.children()) {
        if (child->activeInHierarchy() && !child->isBeingDestroyed()) Collect(*child, true);
    }
}

void RendererGroup::Measure(Part& part) {
    for (std::size_t i = part.begin; i < part.end; ++i) {
        const Bounds b = members_[i]->bounds();
        // The first box replaces the old one, so a part can shrink as well as grow.
        if (i == part.begin) {
            part.box = b;
        } else {
            part.box.Encapsulate(b);
        }
        // Only ever raised here; Gather resets it.
        mayHoldVisible_ = mayHoldVisible_ || members_[i]->isVisible();
    }
}

void RendererGroup::Unite() {
    // Without members, box_ keeps its previous value.
    bool any = false;
    for (const Part& p : parts_) {
        if (p.end == p.begin) continue;
        if (!any) {
            box_ = p.box;
            any = true;
        } else {
            box_.Encapsulate(p.box);
        }
    }
}

} // namespace engine
