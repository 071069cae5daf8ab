#pragma once
// TutorialPanel: the overlay through which tutorial tasks speak to the player: a
// darkening mask that can act as a full-screen button (child 0, so an object lifted
// to child 1 is drawn above it), a pointing hand with its clips, an instruction text
// and a talking character. One panel is kept, made from the "TutorialPanel" template
// under the tutorial canvas on first use and destroyed when a tutorial ends.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/math/Color.h"
#include "engine/motion/Animation.h"
#include "engine/render/TextAnchor.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class TutorialPanel : public Panel {
public:
    static constexpr const char* RESOURCES_PREFAB_PATH = "TutorialPanel";
    static constexpr int DEFAULT_MASK_ALPHA = 168;

    engine::Ref<engine::GameObject> _backgroundMaskGO;
    engine::Ref<engine::GameObject> _handGO;
    engine::Ref<engine::GameObject> _characterGO;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::RectTransform> _handHolderRF;
    engine::Ref<engine::Animation> _handAnimation;
    engine::Ref<engine::RectTransform> _textRF;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Text> _characterText;
    engine::Ref<engine::Animation> _characterAnim;
    std::string _defaultHandAnimationClipName;

    // The kept panel, made on first use; null (logged) without a canvas.
    static TutorialPanel* current();
    // A panel under the target's own canvas when that is not the kept panel's.
    static TutorialPanel* GetCurrent(engine::Transform* target);
    static void DestroyInstance();
    static bool hasInstance() { return _instance.Get() != nullptr; }

    void Init() override;
    void Toggle(bool show) override;

    void ToggleBackgroundMask(bool shown, int alpha = -1);
    engine::Button* GetBackgroundButton() const;
    void ToggleHand(bool shown);
    void SetHandPosition(engine::Vector3 worldPosition);
    engine::Vector3 GetHandLocalPosition() const;
    void SetHandTransform(engine::Vector3 localPosition, engine::Vector3 localEuler, engine::Vector3 localScale);
    void SetHandAnimation(const std::string& clipName);
    void SetTextPosition(engine::Vector3 worldPosition);
    engine::Vector3 GetTextLocalPosition() const;
    void SetTextTransform(engine::Vector3 localPosition, engine::Vector3 localEuler, engine::Vector2 size);
    void SetText(const std::string& term);
    void SetText(const std::string& term, engine::Color color, int fontSize, engine::TextAnchor alignment);
    void ToggleCharacter(bool shown, const std::string& term = {}, const std::string& animationName = {});
    void Reset(bool hideMask);
    using Panel::Reset;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnDisable() override;

private:
    void StretchOverParent();
    engine::RoutineHandle handRoutine_;
    engine::RoutineHandle characterRoutine_;
    static inline engine::Ref<TutorialPanel> _instance;
    static inline engine::Ref<engine::Canvas> _cachedCanvas;
};

} // namespace Tolvane::UI
