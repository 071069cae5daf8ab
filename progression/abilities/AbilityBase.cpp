/*
 * Supplies what abilities share: a clamped level, prices and bonuses derived from it, localised
 * texts and a lazily loaded icon. Derived kinds feed it through virtual methods, and their bonuses
 * come back through LevelLerp, which follows the current level.
 */
#include "progression/abilities/AbilityBase.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "services/game/BalanceSettings.h"
#include "services/localization/LocalizeUtils.h"

namespace Quillrun::Abilities {

// During construction maxLevel() resolves to the base version, not a kind's override; level 0
// suits either.
AbilityBase::AbilityBase() { SetLevel(0); }
AbilityBase::~AbilityBase() = default;

// Levels 0, 1, 2 and 3 cost 500, 1000, 2000 and 3500. The maximum level still yields a price, so
// callers check isMaxLevel themselves.
int AbilityBase::upgradeCost() const {
    return static_cast<int>(std::trunc(LinearRisingValue(static_cast<float>(_currentLevel), 500, 500)));
}

float AbilityBase::normalizedLevelProgress() const {
    const int max = maxLevel();
    return max == 0 ? 1.0f : static_cast<float>(_currentLevel) / static_cast<float>(max);
}

// The inner max keeps the bounds ordered, as std::clamp requires, even for a negative maxLevel.
void AbilityBase::SetLevel(int level) { _currentLevel = std::clamp(level, 0, std::max(0, maxLevel())); }

float AbilityBase::LinearRisingValue(float index, float diff, float offset) {
    if (diff == 0) return index * offset;
    const float n = index + 1;
    return (n + n * n) * 0.5f * diff - n * diff + offset;
}

float AbilityBase::LevelLerp(float a, float b) const { return engine::Mathf::Lerp(a, b, normalizedLevelProgress()); }

const BalanceSettings& AbilityBase::balance() { return BalanceSettings::current(); }

engine::Sprite* AbilityBase::displayIcon() {
    if (!_iconLoaded) {
        // Set before loading, so a missing atlas or icon is not searched for again on each call.
        _iconLoaded = true;
        for (engine::Sprite* sprite : engine::Resources::LoadAll<engine::Sprite>(ICON_ATLAS_PATH)) {
            if (sprite) _spriteSheetAtlas[sprite->name] = engine::Ref<engine::Sprite>(sprite);
        }
        const auto it = _spriteSheetAtlas.find(_iconName());
        if (it != _spriteSheetAtlas.end()) _displayIcon = it->second;
    }
    if (engine::Sprite* icon = _displayIcon.Get()) return icon;
    // Built once and owned by this ability; callers get a plain pointer they must not delete.
    if (!_fallbackIcon) {
        auto white = std::make_unique<engine::Texture2D>(2, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) white->SetPixel(x, y, engine::Color::white());
        }
        _fallbackIcon = engine::Sprite::Create(std::move(white), {0.5f, 0.5f});
    }
    return _fallbackIcon.get();
}

std::string AbilityBase::localizedName() const {
    return Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Inventory, displayName());
}

std::string AbilityBase::localizedDescription() const {
    return Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Inventory, displayDescription());
}

} // namespace Quillrun::Abilities
