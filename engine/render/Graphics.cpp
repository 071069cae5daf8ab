/*
 * Runs the drawing side of a frame over one shared State, which holds the backend, the frame
 * number and the waiting captures. Hooks registered at static initialisation put BeginFrame ahead
 * of the cameras, SettleVisibility ahead of the canvases and EndFrame at the end of the frame.
 * DrawCamera culls, sorts and draws, marking what it saw with the current frame number.
 * SettleVisibility compares those marks and EndFrame then advances the number, so this order must
 * hold.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGroup.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

namespace engine {

namespace {

// A request with done set wants a texture and leaves path empty; without done, the shot goes to
// path and saved hears the result.
struct Capture {
    std::string path;
    std::function<void(std::unique_ptr<Texture2D>)> done;
    std::function<void(bool)> saved;
};

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>();
    std::vector<Capture> captures;
    int frames = 0;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    FullScreenMode fullScreenMode = FullScreenMode::Windowed;
    EventToken beginToken;
    EventToken settleToken;
    EventToken endToken;
    EventToken shutdownToken;
};

// Built on first use, so the static initialiser below can already rely on it.
State& S() {
    static State s;
    return s;
}

constexpr double FIRST = -1e300;

// Keeps one throwing script, renderer or callback from ending the frame: the exception is logged
// and the caller goes on with the next.
template <class F> void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("[Render] {0} failed: {1}", what, e.what());
    } catch (...) {
        Log::Error("[Render] {0} failed", what);
    }
}

// Before every camera: a fresh frame, the screen black where no camera draws.
void BeginFrame() {
    RenderBackend& backend = *S().backend;
    backend.BeginFrame();
    backend.SetTarget(nullptr);
    backend.SetClip(PixelRect{0, 0, backend.width(), backend.height()});
    const auto cameras = Camera::allCameras();
    // The black clear is skipped only if a single camera draws to the screen, spans the whole
    // viewport and clears it by itself. A camera whose rect starts at x 0.1 does not count, nor do
    // two half-width cameras side by side.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
        const RenderTexture* t = c->targetTexture.Get();
        return (!t || t->coversScreen) && c->rect.x <= 0.0f && c->rect.y <= 0.0f && c->rect.xMax() >= 1.0f &&
               c->rect.yMax() >= 1.0f &&
               (c->clearFlags == CameraClearFlags::SolidColor || c->clearFlags == CameraClearFlags::Skybox);
    });
    if (!covered) backend.Clear(Color::black());
    // Advanced here and not in DrawCamera, so particles move once per frame however many cameras
    // draw.
    ParticleSystem::SimulateAll(Time::deltaTime());
}

// After every camera, before the canvases: who was seen, and the screen as target again.
void SettleVisibility() {
    State& s = S();
    RenderBackend& backend = *s.backend;
    backend.SetTarget(nullptr);
    backend.SetClip(PixelRect{0, 0, backend.width(), backend.height()});
    // The hooks may switch renderers on or off: work on a snapshot.
    std::vector<std::pair<Ref<Renderer>, bool>> changes;
    auto settle = [&](Renderer* r) {
        // One mark by any camera this frame is enough to count as seen.
        const bool seen = r->seenFrame() == s.frames;
        if (r->isVisible() != seen) changes.emplace_back(r, seen);
    };
    for (Renderer* r : Renderer::loose()) settle(r);
    // A group out of sight is visited only until its members are all invisible.
    for (RendererGroup* g : RendererGroup::live()) {
        // DrawCamera marks a group before it looks at the members, so an unmarked group has no
        // member seen this frame. If a group is seen in frame 5 but not in 6, frame 6 still visits
        // it to turn its members invisible, and frame 7 skips it.
        const bool seen = g->seenFrame() == s.frames;
        if (!seen && !g->mayHoldVisible()) continue;
        for (Renderer* r : g->members()) settle(r);
        g->SetMayHoldVisible(seen);
    }
    // Added last, so for a dropped renderer the final word is invisible, even if a camera marked
    // it this frame.
    for (const Ref<Renderer>& r : Renderer::TakeDropped()) changes.emplace_back(r, false);
    for (auto& [ref, visible] : changes) {
        // An earlier hook in this loop may have destroyed the renderer; its Ref then gives null
        // and the change is dropped.
        if (Renderer* r = ref.Get()) r->SetVisible(visible);
    }
}

// At the very end of the frame: captures of the finished screen, then present.
void EndFrame() {
    State& s = S();
    if (!s.captures.empty()) {
        std::vector<Capture> captures;
        // The list is emptied before any callback runs: a callback that asks for another capture
        // adds to the fresh list, served next frame, and cannot disturb this loop.
        captures.swap(s.captures);
        // One read serves all the waiting requests, and it comes before Present.
        std::unique_ptr<Texture2D> shot = ScreenCapture::ReadScreen();
        for (Capture& c : captures) {
            if (!shot) {
                Log::Error("[ScreenCapture] The screen could not be read");
                if (c.done) c.done(nullptr);
                if (c.saved) c.saved(false);
                continue;
            }
            if (c.done) {
                // Each callback owns the texture it is given, so it gets a copy and the shot stays
                // whole for the requests after it.
                auto copy = std::make_unique<Texture2D>(shot->width(), shot->height());
                copy->SetPixels32(shot->GetPixels32());
                copy->Apply();
                Guarded("Screen capture callback", [&] { c.done(std::move(copy)); });
            } else {
                const bool ok = ImageCodec::WriteFile(c.path, PixelImage{shot->width(), shot->height(), shot->GetPixels32()});
                if (!ok) Log::Error("[ScreenCapture] Could not save '{0}'", c.path);
                if (c.saved) Guarded("Screen capture callback", [&] { c.saved(ok); });
            }
        }
    }
    s.backend->Present();
    // Advanced after everything else, so visibility marks and the text cache see one number
    // throughout a frame.
    ++s.frames;
}

void CameraHooks(Camera& camera, bool pre) {
    for (Script* s : camera.gameObject()->GetComponents<Script>()) {
        // Tested right before each call, so a script switched off by an earlier one's hook is
        // passed over.
        if (!s->isActiveAndEnabled()) continue;
        Guarded(pre ? "OnPreRender" : "OnPostRender", [&] {
            if (pre) {
                s->OnPreRender();
            } else {
                s->OnPostRender();
            }
        });
    }
}

[[maybe_unused]] const bool hooked = [] {
    State& s = S();
    s.beginToken = Engine::hooks().render.Add(RenderSlot::Cameras, FIRST, BeginFrame, "Graphics");
    s.settleToken = Engine::hooks().render.Add(RenderSlot::Canvases, FIRST, SettleVisibility, "Graphics");
    s.endToken = Engine::hooks().endOfFrame.Subscribe(EndFrame);
    // Captures still waiting at shutdown are dropped without calling their callbacks.
    s.shutdownToken = Engine::shuttingDown().Subscribe([] { S().captures.clear(); });
    return true;
}();

} // namespace

void Graphics::DrawCamera(Camera& camera, const Transform* onlyUnder) {
    State& s = S();
    RenderBackend& backend = *s.backend;
    // Runs before the target, viewport and projection are read, so changes OnPreRender makes to
    // the camera count for this very draw.
    CameraHooks(camera, true);
    backend.SetTarget(camera.targetTexture.Get());
    const Rect pr = camera.pixelRect();
    const PixelRect clip{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                         static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    // A viewport below half a pixel rounds to nothing: a width of 0.4 gives 0.
    if (clip.width <= 0 || clip.height <= 0) return;
    backend.SetClip(clip);
    // With other clear flags the target keeps its contents, which lets one camera draw over
    // another.
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
        backend.Clear(camera.backgroundColor);
    }
    const RenderContext context(camera, backend);
    const CameraProjection& projection = context.projection();
    // Culling: layer mask, then the bounds against the view and the clip planes.
    // Everything the order compares sits in the key, so sorting reads no renderer.
    struct Keyed {
        Renderer* r;
        float depth;
        int layer = 0, order = 0, group = 0; // the group's sorting (its own without one)
        int ownLayer = 0, ownOrder = 0;
        std::uint64_t creation = 0;
    };
    // With no sorting group alive, the search up the parents is saved for every renderer.
    const bool grouped = SortingGroup::liveCount() > 0;
    auto key = [grouped](Renderer* r, float depth) {
        // Filled by position, so this list must follow the field order of Keyed.
        Keyed k{r, depth, r->sortingLayerID, r->sortingOrder, 0, r->sortingLayerID, r->sortingOrder, r->creationIndex()};
        const SortingGroup* g = grouped ? r->GetComponentInParent<SortingGroup>() : nullptr;
        // The group's layer and order take the lead and the renderer's own values move behind
        // them. Members with orders 1 and 9 in a group of order 5 both sort as 5, then as 1 and 9
        // among themselves, so nothing of order 6 slips between them.
        if (g && g->isActiveAndEnabled()) {
            k.layer = g->sortingLayerID;
            k.order = g->sortingOrder;
            k.group = g->GetInstanceID();
        }
        return k;
    };
    // Static to reuse its storage from one camera to the next; it is emptied before each use.
    static std::vector<Keyed> keyed;
    keyed.clear();
    // An unrotated orthographic view sees a box of the world: bounds are compared with it
    // directly instead of projecting their eight corners.
    bool straight = projection.orthographic;
    for (int i = 0; i < 3; ++i) {
        // The comparison is exact: even a tiny rotation takes the general path through the
        // corners.
        for (int j = 0; j < 3; ++j) straight = straight && projection.rot[i][j] == (i == j ? 1.0f : 0.0f);
    }
    const Vector3 eye = projection.position;
    const float viewLeft = eye.x - projection.halfWidth, viewRight = eye.x + projection.halfWidth;
    const float viewBottom = eye.y - projection.halfHeight, viewTop = eye.y + projection.halfHeight;
    // Whether the camera sees a world box.
    auto sees = [&](const Bounds& b) {
        const Vector3 lo = b.min(), hi = b.max();
        if (straight) {
            // Touching counts as seen: with the right edge at 5, a box from 5 to 6 is kept.
            if (hi.x < viewLeft || lo.x > viewRight || hi.y < viewBottom || lo.y > viewTop) return false;
            return !(hi.z - eye.z < camera.nearClipPlane || lo.z - eye.z > camera.farClipPlane);
        }
        // Started inside out, so the first corner replaces every limit.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        // The bits of c choose the corner: 5 is binary 101 and takes hi.x, lo.y and hi.z.
        for (int c = 0; c < 8; ++c) {
            const Vector3 v =
                projection.ToViewport(Vector3(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z));
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
        }
        // Rejected only when the whole box lies beyond one side. A box from -2 to 3 across the
        // view has all its corners outside, yet is kept.
        if (maxX < 0.0f || minX > 1.0f || maxY < 0.0f || minY > 1.0f) return false;
        return !(maxZ < camera.nearClipPlane || minZ > camera.farClipPlane);
    };
    auto consider = [&](Renderer* r) {
        // Layer 3 tests the mask bit worth 8; the & 31 keeps the shift within the width of an int.
        if ((camera.cullingMask & (1 << (r->gameObject()->layer() & 31))) == 0) return;
        if (onlyUnder && !r->transform()->IsChildOf(onlyUnder)) return;
        const Bounds b = r->bounds();
        if (!sees(b)) return;
        // Depth is the distance of the bounds' centre along the view, so large overlapping objects
        // sort by their middle.
        keyed.push_back(key(r, straight ? b.center.z - eye.z : projection.ToViewport(b.center).z));
        // Set for each camera drawn, so a render into a texture or of one subtree also makes a
        // renderer count as visible.
        r->MarkSeen(s.frames);
    };
    // Groups gather first: a gathering may hand renderers back to the loose list.
    const std::vector<RendererGroup*>& groups = RendererGroup::live();
    for (RendererGroup* g : groups) g->Refresh();
    for (Renderer* r : Renderer::loose()) consider(r);
    for (RendererGroup* g : groups) {
        // One test of the group's bounds can spare all its members, which holds only while those
        // bounds enclose them. Members of a visible group are still tested one by one.
        if (g->members().empty() || !sees(g->bounds())) continue;
        g->MarkSeen(s.frames);
        for (Renderer* r : g->members()) consider(r);
    }
    // Smaller layers and orders draw first and end up underneath. The group's id keeps two groups
    // of equal layer and order from mixing. On a tie the farther one goes first: depth 12 before
    // depth 3. The creation index settles the rest, since std::sort promises no order for equal
    // keys and they could flicker.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.group != b.group) return a.group < b.group;
        if (a.ownLayer != b.ownLayer) return a.ownLayer < b.ownLayer;
        if (a.ownOrder != b.ownOrder) return a.ownOrder < b.ownOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.creation < b.creation;
    });
    for (const Keyed& k : keyed) Guarded("Renderer", [&] { k.r->Render(context); });
    CameraHooks(camera, false);
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The old backend is destroyed here, so pointers from backend() must not be kept across this
    // call. A null falls back to a NullBackend, which is why the other methods use the backend
    // unchecked.
    S().backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

RenderBackend* Graphics::backend() { return S().backend.get(); }
int Graphics::frameCount() { return S().frames; }

void Graphics::DrawRect(Rect r, Color color) { S().backend->DrawQuad(nullptr, Rect(0, 0, 1, 1), r, Color32(color)); }

void Graphics::DrawTexture(Rect r, const Texture* texture, Color tint, Rect uv) {
    S().backend->DrawQuad(texture, uv, r, Color32(tint));
}

void Graphics::DrawText(std::string_view text, Vector2 position, int pixelSize, Color color) {
    // A small cache: UI texts repeat from frame to frame.
    struct Entry {
        std::string text;
        int size;
        std::unique_ptr<Texture2D> texture;
        int lastFrame;
    };
    static std::vector<Entry> cache;
    const int frame = S().frames;
    Entry* hit = nullptr;
    for (Entry& e : cache) {
        if (e.size == pixelSize && e.text == text) hit = &e;
    }
    if (!hit) {
        // Old texts are cleared out only when a new one comes in. In frame 10, entries last used
        // in frame 7 or before go and those from frame 8 stay.
        cache.erase(std::remove_if(cache.begin(), cache.end(), [&](const Entry& e) { return e.lastFrame < frame - 2; }),
                    cache.end());
        cache.push_back(Entry{std::string(text), pixelSize, TextRasterizer::Render(text, pixelSize), frame});
        // Taken only after the erase and the push, as both can move the entries.
        hit = &cache.back();
    }
    hit->lastFrame = frame;
    // An empty result stays cached too, so a text that gives no texture is not rasterised again
    // each frame.
    if (!hit->texture) return;
    const Rect r(position.x, position.y, static_cast<float>(hit->texture->width()),
                 static_cast<float>(hit->texture->height()));
    S().backend->DrawQuad(hit->texture.get(), Rect(0, 0, 1, 1), r, Color32(color));
}

// --- captures ---------------------------------------------------------------------

void ScreenCapture::CaptureScreenshot(std::string path, std::function<void(bool)> saved) {
    S().captures.push_back(Capture{std::move(path), nullptr, std::move(saved)});
}

void ScreenCapture::CaptureScreenshotAsTexture(std::function<void(std::unique_ptr<Texture2D>)> done) {
    // Without a callback the request must not be queued: EndFrame would take it for a file capture
    // with an empty path.
    if (done) S().captures.push_back(Capture{std::string(), std::move(done), nullptr});
}

std::unique_ptr<Texture2D> ScreenCapture::ReadScreen() {
    RenderBackend& b = *S().backend;
    RenderTexture* previous = b.target();
    b.SetTarget(nullptr);
    std::vector<Color32> pixels;
    const bool ok = b.ReadPixels(PixelRect{0, 0, b.width(), b.height()}, pixels);
    // Put back before the result is checked, so a failed read in the middle of a pass also leaves
    // the caller's target in place.
    b.SetTarget(previous);
    if (!ok) return nullptr;
    auto texture = std::make_unique<Texture2D>(b.width(), b.height());
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

// --- screen -----------------------------------------------------------------------

int Screen::width() { return S().backend->width(); }
int Screen::height() { return S().backend->height(); }
ScreenOrientation Screen::orientation() { return S().orientation; }
// Only remembered for orientation(); the backend is not told.
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
FullScreenMode Screen::fullScreenMode() { return S().fullScreenMode; }
void Screen::SetFullScreenMode(FullScreenMode mode) { S().fullScreenMode = mode; }

} // namespace engine
