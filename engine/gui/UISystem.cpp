#include "engine/gui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/FastCast.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Layout.h"
#include "engine/gui/TextLayout.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// What a sorting canvas drew last, handed out again while its digest stands still.
// Indices count from the segment's first vertex, commands from its first index.
struct DrawnCanvas {
    std::uint64_t digest = 0;
    bool valid = false;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;
};

// What a sorting canvas's last gathering read, so that the next one can be skipped
// while none of it moved: its root's subtree version (placements, rects, activation,
// enable flags, components and order below the root), its own world version (moves of
// its ancestors), the group alpha above it, the world mapping and its mode; and the
// public fields it read (digest of `fields`), which scripts set without a setter.
struct Gathered {
    bool valid = false;
    const Canvas* root = nullptr;
    std::uint64_t subtree = 0;
    std::uint64_t placement = 0;
    float parentAlpha = 1.0f;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    Matrix4x4 base;
    float pixelScale = 1.0f;
    // Groups, masks and nested canvases met, and each graphic's own state.
    std::vector<const CanvasGroup*> groups;
    std::vector<const Mask*> masks;
    std::vector<const Canvas*> nested;
    std::uint64_t fields = 0;
    // Digest of what drawing the entries reads (Digest below), kept for the draw.
    std::uint64_t drawDigest = 0;
};

struct State {
    Vector2 screenOverride;
    Matrix4x4 worldToScreen;
    std::unordered_map<const Canvas*, std::vector<CanvasEntry>> entries;
    std::unordered_map<const Canvas*, Gathered> gathered;
    std::unordered_map<const Canvas*, DrawnCanvas> drawn;
    std::uint64_t canvasesDrawn = 0;
    std::uint64_t canvasesGathered = 0;
    std::function<void(const UIDrawList&)> presenter;
    UIDrawList drawList;
};

State& S() {
    static State s;
    return s;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

// Lists a sorting canvas's graphics in draw order, with their alpha, clip and placement.
class CanvasBuilder {
public:
    CanvasBuilder(Canvas& canvas, std::vector<CanvasEntry>& out, Gathered& read)
        : canvas_(canvas), out_(out), read_(read), base_(read.base) {}

    void Build() {
        out_.clear();
        canvas_.graphics_.clear();
        read_.groups.clear();
        read_.masks.clear();
        read_.nested.clear();
        Visit(*canvas_.gameObject(), read_.parentAlpha, false, {});
    }

private:
    void Visit(GameObject& g, float alpha, bool clipped, Rect clip) {
        if (!g.activeInHierarchy() || g.isBeingDestroyed()) return;
        Graphic* graphic = nullptr;
        const Mask* mask = nullptr;
        for (const auto& c : g.components()) {
            Component* comp = c.get();
            if (auto* nested = FastCast<Canvas>(comp)) {
                // An overriding canvas draws on its own; a switched-off one hides what is below it.
                if (nested != &canvas_) {
                    read_.nested.push_back(nested);
                    if (!nested->enabled() || nested->overrideSorting) return;
                }
            } else if (auto* group = FastCast<CanvasGroup>(comp)) {
                read_.groups.push_back(group);
                if (group->enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            } else if (auto* gr = FastCast<Graphic>(comp)) {
                if (!graphic && gr->enabled() && !gr->isBeingDestroyed()) graphic = gr;
            } else if (auto* m = FastCast<Mask>(comp)) {
                read_.masks.push_back(m);
                if (m->enabled()) mask = m;
            }
        }
        if (graphic) {
            CanvasEntry e;
            e.graphic = graphic;
            e.alpha = alpha;
            e.clipped = clipped && graphic->maskable;
            e.clip = clip;
            e.toScreen = base_ * g.transform()->localToWorldMatrix();
            e.draw = !(mask && !mask->showMaskGraphic);
            graphic->depth_ = static_cast<int>(out_.size());
            out_.push_back(e);
            canvas_.graphics_.push_back(graphic);
        }
        if (mask && mask->rectTransform()) {
            const Rect r = UISystem::ScreenBounds(*mask->rectTransform(), base_);
            clip = clipped ? Intersect(clip, r) : r;
            clipped = true;
        }
        for (const auto& child : g.children()) Visit(*child, alpha, clipped, clip);
    }

    Canvas& canvas_;
    std::vector<CanvasEntry>& out_;
    Gathered& read_;
    Matrix4x4 base_;
};

namespace {

bool Drawn(const CanvasEntry& e) { return e.draw && e.alpha > 0.0f; }

// Everything a canvas's drawing reads: each drawn graphic's type, placement, alpha,
// clip, rect and own state, and the canvas's pixels per unit.
std::uint64_t Digest(const std::vector<CanvasEntry>& entries, float pixelScale) {
    DrawStateHash hash;
    hash.Add(pixelScale);
    for (const CanvasEntry& e : entries) {
        if (!Drawn(e)) continue;
        const Graphic* g = e.graphic;
        hash.Add(&typeid(*g));
        hash.Add(e.toScreen);
        hash.Add(e.alpha);
        hash.Add(e.clipped);
        if (e.clipped) hash.Add(e.clip);
        if (const RectTransform* rt = g->rectTransform()) hash.Add(rt->rect());
        g->HashDrawState(hash);
    }
    return hash.value();
}

// The public fields a gathering and its drawing read, which move without a signal:
// groups' alpha, masks' and nested canvases' switches, and every graphic's own state.
// Read only while the subtree's version stands still, so every pointer is live.
std::uint64_t FieldsDigest(const Gathered& read, const std::vector<CanvasEntry>& entries) {
    DrawStateHash hash;
    for (const CanvasGroup* g : read.groups) {
        hash.Add(g->enabled());
        hash.Add(g->alpha);
        hash.Add(g->ignoreParentGroups);
    }
    for (const Mask* m : read.masks) {
        hash.Add(m->enabled());
        hash.Add(m->showMaskGraphic);
    }
    for (const Canvas* c : read.nested) {
        hash.Add(c->enabled());
        hash.Add(c->overrideSorting);
    }
    for (const CanvasEntry& e : entries) {
        hash.Add(e.graphic->maskable);
        e.graphic->HashDrawState(hash);
    }
    return hash.value();
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (a(r, c) != b(r, c)) return false;
        }
    }
    return true;
}

} // namespace

void UISystem::SetScreenSize(Vector2 size) { S().screenOverride = size; }
Vector2 UISystem::screenSize() {
    const Vector2 o = S().screenOverride;
    if (o.x > 0.0f && o.y > 0.0f) return o;
    if (Graphics::backend()) return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return {DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
}
void UISystem::SetWorldToScreen(const Matrix4x4& m) { S().worldToScreen = m; }
const Matrix4x4& UISystem::worldToScreen() { return S().worldToScreen; }
void UISystem::SetPresenter(std::function<void(const UIDrawList&)> presenter) { S().presenter = std::move(presenter); }

std::vector<Canvas*> UISystem::SortedCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::All()) {
        if (c->isActiveAndEnabled() && !c->isBeingDestroyed() && c->sortingCanvas() == c) out.push_back(c);
    }
    // World and camera canvases first (they sit with the world), overlays on top; then by order.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool oa = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool ob = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        if (oa != ob) return ob;
        return a->renderOrder() < b->renderOrder();
    });
    return out;
}

const std::vector<CanvasEntry>& UISystem::EntriesOf(const Canvas* canvas) {
    static const std::vector<CanvasEntry> none;
    auto it = S().entries.find(canvas);
    return it == S().entries.end() ? none : it->second;
}

void UISystem::UpdateCanvases() {
    State& s = S();
    const Vector2 screen = screenSize();
    for (Canvas* c : Canvas::All()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (c->renderMode == RenderMode::WorldSpace) continue;
        if (const auto* scaler = c->GetComponent<CanvasScaler>();
            scaler && scaler->enabled() && scaler->scaleFactor > 0) {
            c->scaleFactor = scaler->scaleFactor;
        }
        const float k = c->scaleFactor > 0.0f ? c->scaleFactor : 1.0f;
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        // Only what differs: every set moves the versions of the whole tree below, and
        // with them every cached rect and world matrix of the interface.
        const auto same2 = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
        const auto same3 = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        const Vector2 centre(0.5f, 0.5f);
        if (!same2(rt->anchorMin(), centre) || !same2(rt->anchorMax(), centre)) rt->SetAnchors(centre, centre);
        if (!same2(rt->pivot(), centre)) rt->SetPivot(centre);
        rt->SetSizeDelta(screen / k);
        if (const Vector3 p(screen.x * 0.5f, screen.y * 0.5f, 0.0f); !same3(rt->localPosition(), p)) {
            rt->SetLocalPosition(p);
        }
        if (const Quaternion q = rt->localRotation(); q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f) {
            rt->SetLocalRotation(Quaternion::identity());
        }
        if (const Vector3 scale(k, k, 1.0f); !same3(rt->localScale(), scale)) rt->SetLocalScale(scale);
    }
    LayoutRebuilder::RebuildDirty();
    const std::vector<Canvas*> sorted = SortedCanvases();
    // A canvas that stopped drawing on its own starts afresh when it comes back.
    const auto gone = [&sorted](const auto& kv) {
        return std::find(sorted.begin(), sorted.end(), kv.first) == sorted.end();
    };
    std::erase_if(s.entries, gone);
    std::erase_if(s.gathered, gone);
    std::erase_if(s.drawn, gone);
    for (Canvas* c : sorted) {
        std::vector<CanvasEntry>& entries = s.entries[c];
        Gathered& read = s.gathered[c];
        const Canvas* root = c->rootCanvas();
        const GameObject* parent = c->gameObject()->parent();
        Gathered now;
        now.root = root;
        now.subtree = root->transform()->subtreeVersion();
        now.placement = c->transform()->version();
        now.parentAlpha = parent ? CanvasGroup::GroupAlpha(parent) : 1.0f;
        now.mode = root->renderMode;
        now.base = now.mode == RenderMode::WorldSpace ? s.worldToScreen : Matrix4x4{};
        now.pixelScale = c->effectiveScaleFactor();
        // The fields are read last: only a subtree that did not change holds the same objects.
        if (read.valid && read.root == now.root && read.subtree == now.subtree && read.placement == now.placement &&
            read.parentAlpha == now.parentAlpha && read.mode == now.mode && read.pixelScale == now.pixelScale &&
            SameMatrix(read.base, now.base) && FieldsDigest(read, entries) == read.fields) {
            continue;
        }
        read = std::move(now);
        CanvasBuilder(*c, entries, read).Build();
        read.fields = FieldsDigest(read, entries);
        read.drawDigest = Digest(entries, read.pixelScale);
        read.valid = true;
        ++s.canvasesGathered;
    }
}

Rect UISystem::ScreenBounds(const RectTransform& rt, const Matrix4x4& base) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : c) {
        const Vector3 s = base.MultiplyPoint3x4(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 UISystem::ScreenToLocal(const RectTransform* rect, Vector2 p) {
    if (!rect) return p;
    Matrix4x4 m = rect->localToWorldMatrix();
    const Canvas* c = rect->GetComponentInParent<Canvas>();
    if (c && c->rootCanvas()->renderMode == RenderMode::WorldSpace) m = S().worldToScreen * m;
    const Vector3 l = m.inverse().MultiplyPoint3x4({p.x, p.y, 0.0f});
    return {l.x, l.y};
}

bool UISystem::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 p) {
    if (!rect) return false;
    const Vector2 l = ScreenToLocal(rect, p);
    const Rect r = rect->rect();
    return l.x >= r.x && l.x <= r.xMax() && l.y >= r.y && l.y <= r.yMax();
}

void UISystem::DrawToBackend(const UIDrawList& list) {
    RenderBackend* backend = Graphics::backend();
    if (!backend) return;
    const PixelRect full{0, 0, backend->targetWidth(), backend->targetHeight()};
    thread_local std::vector<RenderVertex> verts;
    thread_local std::vector<int> idx;
    thread_local std::unordered_map<std::uint32_t, int> remap;
    for (const UIDrawCommand& c : list.commands) {
        if (c.clipped) {
            const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
            const int x1 = static_cast<int>(std::ceil(c.clip.xMax())), y1 = static_cast<int>(std::ceil(c.clip.yMax()));
            if (x1 <= x0 || y1 <= y0) continue;
            backend->SetClip(PixelRect{x0, y0, x1 - x0, y1 - y0});
        } else {
            backend->SetClip(full);
        }
        if (c.kind == UIDrawCommand::Kind::Text) {
            // The text image's top edge is the line's top.
            const float h = TextLayout::LineSkip(c.pixelSize);
            Graphics::DrawText(c.text, {std::round(c.origin.x), std::round(c.origin.y - h)}, c.pixelSize, c.color);
            continue;
        }
        verts.clear();
        idx.clear();
        remap.clear();
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const std::uint32_t vi = list.indices[i];
            auto [it, added] = remap.emplace(vi, static_cast<int>(verts.size()));
            if (added) {
                const UIVertex& v = list.vertices[vi];
                verts.push_back({v.position, Color32(v.color), v.uv});
            }
            idx.push_back(it->second);
        }
        if (!idx.empty()) backend->DrawGeometry(c.texture, verts, idx);
    }
    backend->SetClip(full);
}

namespace {

void Keep(const UIDrawList& out, std::size_t v0, std::size_t i0, std::size_t c0, DrawnCanvas& drawn) {
    drawn.vertices.assign(out.vertices.begin() + static_cast<std::ptrdiff_t>(v0), out.vertices.end());
    drawn.indices.clear();
    for (std::size_t i = i0; i < out.indices.size(); ++i) {
        drawn.indices.push_back(out.indices[i] - static_cast<std::uint32_t>(v0));
    }
    drawn.commands.assign(out.commands.begin() + static_cast<std::ptrdiff_t>(c0), out.commands.end());
    for (UIDrawCommand& c : drawn.commands) {
        if (c.kind == UIDrawCommand::Kind::Triangles) c.firstIndex -= static_cast<std::uint32_t>(i0);
    }
}

void Replay(const DrawnCanvas& drawn, UIDrawList& out) {
    const auto v0 = static_cast<std::uint32_t>(out.vertices.size());
    const auto i0 = static_cast<std::uint32_t>(out.indices.size());
    out.vertices.insert(out.vertices.end(), drawn.vertices.begin(), drawn.vertices.end());
    for (const std::uint32_t i : drawn.indices) out.indices.push_back(i + v0);
    for (const UIDrawCommand& c : drawn.commands) {
        out.commands.push_back(c);
        if (c.kind == UIDrawCommand::Kind::Triangles) out.commands.back().firstIndex += i0;
    }
}

} // namespace

void UISystem::BuildDrawList(UIDrawList& out) {
    State& s = S();
    out.Clear();
    UpdateCanvases();
    for (Canvas* c : SortedCanvases()) {
        const Gathered& read = s.gathered[c];
        const float pixelScale = read.pixelScale;
        const std::vector<CanvasEntry>& entries = EntriesOf(c);
        const std::uint64_t digest = read.drawDigest;
        DrawnCanvas& drawn = s.drawn[c];
        // A canvas's triangles never join the previous canvas's batch, so its part of
        // the list stands on its own.
        out.BreakBatch();
        if (drawn.valid && drawn.digest == digest) {
            Replay(drawn, out);
            continue;
        }
        const std::size_t v0 = out.vertices.size(), i0 = out.indices.size(), c0 = out.commands.size();
        for (const CanvasEntry& e : entries) {
            if (!Drawn(e)) continue;
            out.SetClip(e.clipped, e.clip);
            e.graphic->Draw(out, e.toScreen, e.alpha, pixelScale);
        }
        Keep(out, v0, i0, c0, drawn);
        drawn.digest = digest;
        drawn.valid = true;
        ++s.canvasesDrawn;
    }
    out.SetClip(false, {});
}

std::uint64_t UISystem::canvasesDrawn() { return S().canvasesDrawn; }
std::uint64_t UISystem::canvasesGathered() { return S().canvasesGathered; }

void UISystem::ForgetDrawnCanvases() {
    S().drawn.clear();
    S().gathered.clear();
}

namespace {
// Draws the canvases after the cameras each frame when a backend is set.
[[maybe_unused]] const bool HOOKED = [] {
    Engine::hooks()
        .render
        .Add(
            RenderSlot::Canvases, 0.0,
            [] {
                State& s = S();
                if (Canvas::All().empty()) return;
                UISystem::BuildDrawList(s.drawList);
                if (s.presenter) {
                    s.presenter(s.drawList);
                } else {
                    UISystem::DrawToBackend(s.drawList);
                }
            },
            "UISystem")
        .Detach();
    return true;
}();
} // namespace

} // namespace engine
