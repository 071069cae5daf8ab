#include "engine/render/RendererGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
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
    if (liveIndex_ >= 0) OnComponentDisabled();
}

const std::vector<RendererGroup*>& RendererGroup::live() { return Live(); }

void RendererGroup::OnComponentEnabled() {
    if (liveIndex_ < 0) {
        liveIndex_ = static_cast<int>(Live().size());
        Live().push_back(this);
    }
    gathered_ = false;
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
    ReleaseAll();
}

void RendererGroup::ReleaseAll() {
    for (Renderer* r : members_) {
        r->group_ = nullptr;
        r->memberIndex_ = -1;
        r->JoinLoose();
    }
    members_.clear();
    gathered_ = false;
}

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
    if (!gathered_ || t->subtreeVersion() != seenVersion_) Gather();
}

void RendererGroup::Gather() {
    seenVersion_ = transform()->subtreeVersion();
    gathered_ = true;
    static std::vector<Renderer*> previous;
    previous.swap(members_);
    members_.clear();
    for (Renderer* r : previous) r->memberIndex_ = -1; // still of this group until re-taken or let go
    Gather(*gameObject());
    for (Renderer* r : previous) {
        if (r->group_ == this && r->memberIndex_ < 0) {
            r->group_ = nullptr;
            r->JoinLoose();
        }
    }
    previous.clear();
    mayHoldVisible_ = false;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Bounds b = members_[i]->bounds();
        if (i == 0) {
            box_ = b;
        } else {
            box_.Encapsulate(b);
        }
        mayHoldVisible_ = mayHoldVisible_ || members_[i]->isVisible();
    }
}

void RendererGroup::Gather(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* other = dynamic_cast<RendererGroup*>(c.get()); other && other != this && other->liveIndex_ >= 0) {
            return; // its renderers are its own
        }
    }
    for (const auto& c : object.components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || r->liveIndex_ < 0 || !r->boxFollowsNotes()) continue;
        if (r->group_ && r->group_ != this) continue;
        if (!r->group_) {
            r->LeaveLoose();
            r->group_ = this;
        }
        r->memberIndex_ = static_cast<int>(members_.size());
        members_.push_back(r);
    }
    for (const auto& child : object.children()) {
        if (child->activeInHierarchy() && !child->isBeingDestroyed()) Gather(*child);
    }
}

} // namespace engine
