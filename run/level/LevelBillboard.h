#pragma once
// The sign at the start of a level: the level's number and the next level bonus, with
// browsing through the bonuses ahead (and back) before the run starts. LevelReplacer
// shows one of its objects by checkpoint level; LevelContentLoader marks a level's
// content root.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "services/game/BalanceSettings.h"

namespace Quillrun {

class LevelBillboard : public engine::Script {
public:
    static constexpr const char* LEVEL_NUMBER_FORMAT = "Lv. {0}";
    static constexpr const char* LEVEL_BONUS_HEADER_FORMAT = "Level {0} bonus:";

    engine::Ref<engine::TextRenderer> _levelText;
    engine::Ref<engine::GameObject> _levelRewardObtainedGO;
    engine::Ref<engine::TextRenderer> _levelBonusHeaderText;
    engine::Ref<engine::TextRenderer> _levelBonusRewardsText;
    engine::Ref<engine::SpriteRenderer> _levelBonusRewardsSR;
    std::optional<LevelModeReward> _showingLevelReward;
    // The picture rendered from an item's icon template; freed when replaced or disabled.
    std::unique_ptr<engine::Sprite> _cachedSprite;

    void UpdateBillboard();
    void ShowPrevReward();
    void ShowNextReward();
    void ShowReward(const std::optional<LevelModeReward>& reward);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRenderedPicture(engine::GameObject* iconTemplate);
    engine::EventTokenList _browse;
};

class LevelReplacer : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> go;
    void VisitFields(engine::FieldVisitor& v) { v.Field("go", go); }

protected:
    void OnEnable() override;
};

class LevelContentLoader : public engine::Script {};

} // namespace Quillrun
