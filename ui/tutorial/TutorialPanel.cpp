/*
 * Keeps one shared tutorial panel, created under a suitable canvas when first asked for, and
 * controls its mask, hand, text and character. Init stretches the panel and hides these parts, and
 * callers then switch on what a step needs. A part that is not assigned makes the calls for it do
 * nothing. Hand and character clips run as TimeManager routines, whose handles are kept so that a
 * new clip or a disabled panel stops the old one.
 */
#include "ui/tutorial/TutorialPanel.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/animation/AnimationUtils.h"
#include "foundation/scene/GameObjectUtils.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/TimeManager.h"
#include "ui/PanelManager.h"
#include "ui/tutorial/Tutorial.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::TutorialPanel, "Tolvane.UI.TutorialPanel", Tolvane::UI::Panel)

namespace Tolvane::UI {

using engine::GameObject;
using engine::Vector3;

void TutorialPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_backgroundMaskGO", _backgroundMaskGO);
    v.Field("_handGO", _handGO);
    v.Field("_characterGO", _characterGO);
    v.Field("_backgroundImage", _backgroundImage);
    v.Field("_handHolderRF", _handHolderRF);
    v.Field("_handAnimation", _handAnimation);
    v.Field("_textRF", _textRF);
    v.Field("_contentText", _contentText);
    v.Field("_characterText", _characterText);
    v.Field("_characterAnim", _characterAnim);
}

namespace {

// Null for an empty path, a missing object or an object without a Canvas, so current() can simply
// try its next choice.
engine::Canvas* CanvasAt(const std::string& path) {
    GameObject* go = path.empty() ? nullptr : GameObjectUtils::GetObjectByPath(path);
    return go ? go->GetComponent<engine::Canvas>() : nullptr;
}

TutorialPanel* MakeUnder(engine::Canvas* canvas) {
    GameObject* made = GameObjectUtils::AddChild(canvas->gameObject(), TutorialPanel::RESOURCES_PREFAB_PATH);
    if (!made) return nullptr;
    made->name = "TutorialPanel";
    TutorialPanel* panel = made->GetComponent<TutorialPanel>();
    if (!panel) {
        engine::Log::Error("TutorialPanel:current - The template has no TutorialPanel on its root");
        // Without its component the new object is of no use, so it is removed rather than left
        // under the canvas.
        engine::Destroy(made);
        return nullptr;
    }
    // Set up at once, so its default hand clip is known and its parts start hidden.
    panel->Init();
    return panel;
}

} // namespace

TutorialPanel* TutorialPanel::current() {
    // A panel marked for destruction can still be reached until the frame ends, so it is passed
    // over and a new one is made.
    if (TutorialPanel* kept = _instance.Get(); kept && !kept->isBeingDestroyed()) return kept;
    // The canvas is chosen in order: the configured path, the canvas above the PanelManager, an
    // object at the path "Canvas", then whichever canvas the scene search returns.
    engine::Canvas* canvas = CanvasAt(TutorialSettings::current().canvasPath);
    if (!canvas)
        if (PanelManager* pm = PanelManager::instance()) canvas = pm->GetComponentInParent<engine::Canvas>(true);
    if (!canvas) canvas = CanvasAt("Canvas");
    if (!canvas) canvas = engine::FindObjectOfType<engine::Canvas>();
    if (!canvas) {
        engine::Log::Error("TutorialPanel:current - Cannot find Canvas");
        return nullptr;
    }
    TutorialPanel* panel = MakeUnder(canvas);
    // If making the panel failed, this stores null and the next call tries again.
    _instance = panel;
    _cachedCanvas = canvas;
    return panel;
}

TutorialPanel* TutorialPanel::GetCurrent(engine::Transform* target) {
    TutorialPanel* kept = current();
    if (!target || !kept) return kept;
    engine::Canvas* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>(true);
    // A target under another canvas gets a new panel there. It is not stored as the shared
    // instance, so the caller has to hold on to it, and DestroyInstance does not reach it.
    if (canvas && canvas != _cachedCanvas.Get()) return MakeUnder(canvas);
    return kept;
}

void TutorialPanel::DestroyInstance() {
    if (TutorialPanel* kept = _instance.Get()) engine::Destroy(kept->gameObject());
    // Cleared at once, because the object itself lives until the end of the frame.
    _instance.Reset();
}

void TutorialPanel::Init() {
    Panel::Init();
    // Read before any task can choose another clip, since Reset returns the hand to this one.
    if (engine::Animation* a = _handAnimation.Get(); a && a->clip.Get()) _defaultHandAnimationClipName = a->clip->name;
    StretchOverParent();
    ToggleBackgroundMask(false);
    ToggleHand(false);
    SetText(std::string(), engine::Color::black(), 60, engine::TextAnchor::MiddleLeft);
    ToggleCharacter(false);
}

void TutorialPanel::StretchOverParent() {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) {
        engine::Log::Error("'{0}' : Unable to set rectTransform size, our transform is not a rect transform",
                           gameObject()->name);
        return;
    }
    rt->SetLocalScale({1, 1, 1});
    // The anchors come first because position, size and offsets are measured from them. Anchored
    // to opposite corners with zero offsets, the panel has its parent's size: 1920 by 1080 in a
    // parent of 1920 by 1080.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

// Showing stretches the panel again, in case its rect was changed since. Hiding switches off mask,
// hand and character, while the text is left to Reset and SetText.
void TutorialPanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (show) {
        StretchOverParent();
    } else {
        ToggleBackgroundMask(false);
        ToggleHand(false);
        ToggleCharacter(false);
    }
}

// TimeManager runs these routines, not this component, so disabling the panel would not end them
// by itself.
void TutorialPanel::OnDisable() {
    TimeManager::Stop(handRoutine_);
    TimeManager::Stop(characterRoutine_);
    handRoutine_ = {};
    characterRoutine_ = {};
}

void TutorialPanel::ToggleBackgroundMask(bool shown, int alpha) {
    engine::Image* image = _backgroundImage.Get();
    if (!image) return;
    if (GameObject* mask = _backgroundMaskGO.Get()) mask->SetActive(shown);
    // Alpha counts from 0 to 255 and is scaled to 0 to 1, so 51 gives 0.2; -1 stands for the
    // default. Hiding leaves the colour alone.
    if (shown) image->color = engine::Color(0, 0, 0, static_cast<float>(alpha == -1 ? DEFAULT_MASK_ALPHA : alpha) / 255.0f);
}

// Null when the image is unassigned or has no Button, so callers must check before subscribing.
engine::Button* TutorialPanel::GetBackgroundButton() const {
    engine::Image* image = _backgroundImage.Get();
    return image ? image->GetComponent<engine::Button>() : nullptr;
}

void TutorialPanel::ToggleHand(bool shown) {
    if (GameObject* hand = _handGO.Get()) hand->SetActive(shown);
}

void TutorialPanel::SetHandPosition(Vector3 worldPosition) {
    if (engine::RectTransform* h = _handHolderRF.Get()) h->SetPosition(worldPosition);
}

Vector3 TutorialPanel::GetHandLocalPosition() const {
    engine::RectTransform* h = _handHolderRF.Get();
    return h ? h->localPosition() : Vector3{};
}

void TutorialPanel::SetHandTransform(Vector3 localPosition, Vector3 localEuler, Vector3 localScale) {
    engine::RectTransform* h = _handHolderRF.Get();
    if (!h) return;
    h->SetLocalPosition(localPosition);
    h->SetLocalEulerAngles(localEuler);
    h->SetLocalScale(localScale);
    // As last sibling the hand is drawn over the panel's other children, including a lifted
    // target. Text placed afterwards goes above the hand.
    h->SetAsLastSibling();
}

void TutorialPanel::SetHandAnimation(const std::string& clipName) {
    // Returns before the stop below, so an empty name leaves the running clip alone.
    if (clipName.empty()) return;
    engine::Animation* anim = _handAnimation.Get();
    if (!anim) return;
    // The old routine is stopped first, so two clips never drive the hand at once.
    TimeManager::Stop(handRoutine_);
    handRoutine_ = TimeManager::Start(AnimationUtils::Play(anim, clipName, false));
}

void TutorialPanel::SetTextPosition(Vector3 worldPosition) {
    if (engine::RectTransform* t = _textRF.Get()) t->SetPosition(worldPosition);
}

Vector3 TutorialPanel::GetTextLocalPosition() const {
    engine::RectTransform* t = _textRF.Get();
    return t ? t->localPosition() : Vector3{};
}

void TutorialPanel::SetTextTransform(Vector3 localPosition, Vector3 localEuler, engine::Vector2 size) {
    engine::RectTransform* t = _textRF.Get();
    if (!t) return;
    // Needed after an empty SetText, which switches this object off; SetText with a term does not
    // switch it on again.
    t->gameObject()->SetActive(true);
    t->SetLocalPosition(localPosition);
    t->SetLocalEulerAngles(localEuler);
    t->SetSizeDelta(size);
    t->SetAsLastSibling();
}

void TutorialPanel::SetText(const std::string& term) {
    if (engine::Text* text = _contentText.Get()) text->text = LocalizeUtils::Get(TermCategory::Tutorial, term);
}

void TutorialPanel::SetText(const std::string& term, engine::Color color, int fontSize, engine::TextAnchor alignment) {
    engine::Text* text = _contentText.Get();
    // An empty term means no text: the old words are cleared and the text object goes off.
    if (term.empty()) {
        if (text) text->text.clear();
        if (engine::RectTransform* t = _textRF.Get()) t->gameObject()->SetActive(false);
        return;
    }
    if (!text) return;
    SetText(term);
    text->color = color;
    text->fontSize = fontSize;
    text->alignment = alignment;
}

void TutorialPanel::ToggleCharacter(bool shown, const std::string& term, const std::string& animationName) {
    GameObject* character = _characterGO.Get();
    if (!character) return;
    character->SetActive(shown);
    if (!shown) return;
    if (engine::Text* speech = _characterText.Get()) speech->text = LocalizeUtils::Get(TermCategory::Tutorial, term);
    if (engine::Animation* anim = _characterAnim.Get()) {
        // Takes the named clip if the Animation knows it, otherwise its default clip. With
        // neither, the name is empty, and the earlier routine is stopped without a new one
        // starting.
        const std::string clip = anim->GetState(animationName) ? animationName
                                 : anim->clip.Get()              ? anim->clip->name
                                                                 : std::string();
        TimeManager::Stop(characterRoutine_);
        if (!clip.empty()) characterRoutine_ = TimeManager::Start(AnimationUtils::Play(anim, clip, false));
    }
}

// Clears what the last task left. With hideMask false the mask stays as it is, and the character
// is not touched in either case.
void TutorialPanel::Reset(bool hideMask) {
    if (hideMask) ToggleBackgroundMask(false);
    ToggleHand(false);
    // Goes back to the default clip, so a clip chosen by one task does not carry over to the next.
    if (!_defaultHandAnimationClipName.empty()) SetHandAnimation(_defaultHandAnimationClipName);
    if (engine::Text* text = _contentText.Get()) text->text.clear();
}

} // namespace Tolvane::UI
