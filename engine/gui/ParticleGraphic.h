#pragma once
// ParticleGraphic: draws the particles of the ParticleSystem on its own object as part
// of the canvas, so an effect placed under a screen shows in the screen's draw order
// (over the graphics before it) instead of in the world under every canvas. While it is
// enabled the system is not drawn by the world's cameras; it still simulates, so its
// particles keep their positions in the canvas's world space.
#include "engine/gui/Graphic.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

class ParticleGraphic : public Graphic {
public:
    ParticleGraphic() { raycastTarget = false; }

    ParticleSystem* system() const;

    void OnEnable() override;
    void OnDisable() override;
    bool Raycast(Vector2) const override { return false; }
    void OnPopulateMesh(UIMesh& mesh) const override;
    const Texture* mainTexture() const override;
    void HashDrawState(DrawStateHash& hash) const override;

    void VisitFields(FieldVisitor& v) { Graphic::VisitFields(v); }
};

} // namespace engine
