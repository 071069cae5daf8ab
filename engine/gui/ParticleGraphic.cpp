/*
 * Turns each particle of the system on the same object into a tinted quad in the canvas mesh.
 * Enabling takes the system out of world drawing and disabling gives it back. The mesh is built
 * from the system's current particles, and the draw-state hash covers their number, positions and
 * ages.
 */
#include "engine/gui/ParticleGraphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::ParticleGraphic, "engine.ParticleGraphic", engine::Graphic)

namespace engine {

ParticleSystem* ParticleGraphic::system() const { return GetComponent<ParticleSystem>(); }

void ParticleGraphic::OnEnable() {
    if (ParticleSystem* s = system()) s->SetDrawnInWorld(false);
}

void ParticleGraphic::OnDisable() {
    if (ParticleSystem* s = system()) s->SetDrawnInWorld(true);
}

const Texture* ParticleGraphic::mainTexture() const {
    const ParticleSystem* s = system();
    // The sprite is optional: without one there is no texture, and OnPopulateMesh uses the full 0
    // to 1 UV range.
    Sprite* sp = s ? s->sprite.Get() : nullptr;
    return sp ? sp->texture() : nullptr;
}

void ParticleGraphic::OnPopulateMesh(UIMesh& mesh) const {
    const ParticleSystem* s = system();
    if (!s || s->particles().empty()) return;
    Sprite* sp = s->sprite.Get();
    const Rect uv = sp ? sp->uv() : Rect(0, 0, 1, 1);
    // Particles live in world space: corners are taken there (squares on the screen, as
    // the world draws them) and brought into the graphic's own space.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    const Color tint = drawColor();
    for (const Particle& p : s->particles()) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size runs linearly over the particle's life: from 2 to 4, at age 1 of lifetime 4, t is
        // 0.25, the size 2.5 and half 1.25.
        const float half = 0.5f * (s->startSize + (s->endSize - s->startSize) * t);
        const Color c = Color::LerpUnclamped(s->startColor, s->endColor, t) * tint;
        const Vector3 corners[4] = {p.position + Vector3(-half, -half, 0), p.position + Vector3(-half, half, 0),
                                    p.position + Vector3(half, half, 0), p.position + Vector3(half, -half, 0)};
        const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
        // Indices count from the vertices already in the mesh: in a mesh that began empty, the
        // second particle has base 4 and indices 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vector3 local = toLocal.MultiplyPoint3x4(corners[i]);
            mesh.vertices.push_back({{local.x, local.y}, c, uvs[i]});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
}

void ParticleGraphic::HashDrawState(DrawStateHash& hash) const {
    Graphic::HashDrawState(hash);
    const ParticleSystem* s = system();
    if (!s) return;
    hash.Add(s->particles().size());
    for (const Particle& p : s->particles()) {
        hash.Add(p.position);
        // Age drives both size and colour, so a particle that stands still still changes the hash
        // as it ages.
        hash.Add(p.age);
    }
}

} // namespace engine
