/*
 * Keeps a button's image in step with the active record of one kind. It draws once on enabling and
 * again on each selection event of that kind, taking the picture from the cache in
 * EquippableDisplay.
 */
#include "progression/collection/ActiveEquippableIcon.h"

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "progression/collection/EquippableDisplay.h"
#include "progression/equippables/EquippableManager.h"

ENGINE_REGISTER_TYPE(Quillrun::ActiveEquippableIcon, "ActiveEquippableIcon", engine::Script)

namespace Quillrun {

void ActiveEquippableIcon::OnEnable() {
    _listeners += EquippableManager::selectedEquippableChanged.Subscribe([this](EquippableType type, BaseEquippableData*) {
        if (type == _type) UpdateUI();
    });
    // Selections made while the icon was disabled raised no redraw here, so it catches up now.
    UpdateUI();
}

void ActiveEquippableIcon::OnDisable() { _listeners.Clear(); }

void ActiveEquippableIcon::UpdateUI() {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) return;
    BaseEquippableData* data = EquippableManager::GetActiveData(_type);
    // The same picture the collection shows, rendered once per template.
    if (engine::Sprite* picture = EquippableDisplay::PictureOf(data ? data->prefab.Get() : nullptr)) {
        // Reached only with a picture: without a record, template or picture the image keeps the
        // sprite it had.
        image->sprite = picture;
        image->preserveAspect = true;
    }
}

} // namespace Quillrun
