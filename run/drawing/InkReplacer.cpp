/*
 * ReplaceMaterial schedules ApplyMaterial by its registered name, and the current stroke is looked
 * up when that runs, not when it is scheduled, so a stroke made during the delay still gets the
 * ink.
 */
#include "run/drawing/InkReplacer.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "run/drawing/TrailRendererWith2DCollider.h"

ENGINE_REGISTER_TYPE(Quillrun::InkReplacer, "Quillrun.InkReplacer", engine::Script, ENGINE_METHOD(ReplaceMaterial),
                     ENGINE_METHOD(ApplyMaterial))

namespace Quillrun {

void InkReplacer::ReplaceMaterial() { Invoke("ApplyMaterial", REPLACE_DELAY); }

void InkReplacer::ApplyMaterial() {
    if (TrailRendererWith2DCollider* trail = TrailRendererWith2DCollider::instance.Get()) {
        trail->ChangeTrailMaterial(inkMaterial.Get());
    }
}

void InkReplacer::VisitFields(engine::FieldVisitor& v) { v.Field("inkMaterial", inkMaterial); }

} // namespace Quillrun
