/*
 * Gives UI tests a known starting state and a canvas to hang panels on, with helpers for panels,
 * labels, a fully wired dialog and a back key press. SetUp resets the shared static state and
 * creates the canvas; a test then adds its panels under root and calls StartRegistry after them.
 * What the helpers create hangs below root, so TearDown removes it by destroying the canvas alone.
 * Objects are attached and filled while inactive where a component needs its fields set before it
 * wakes.
 */
#pragma once
// A small canvas with a panel registry and a dialog panel built in code, as the
// main scene authors them: every layout with its labels, a mask, and the
// registry's back key switched on.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Widgets.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeServices.h"
#include "services/analytics/GameAnalytics.h"
#include "services/settings/SettingManager.h"
#include "services/state/StateSettings.h"
#include "services/state/StateManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/Message.h"
#include "ui/MessagePanel.h"
#include "ui/PanelManager.h"

namespace uitest {

using namespace engine;
using namespace Tolvane::UI;

class UiFrameFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseDefaultSettings<Tolvane::SettingSettings>();
        UseDefaultSettings<Tolvane::AnalyticsSettings>();
        UseDefaultSettings<Tolvane::StateSettings>();
        // Panels are kept in static state that outlives a test, so it is cleared at both ends of
        // one.
        Panel::Clear();
        MessageManager::ResetForTests();
        Tolvane::StateManagement::StateManager::ResetForTests();
        NativeServices::ResetForTests();
        UISystem::SetScreenSize({480.0f, 800.0f});
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        // The handle tells TearDown whether the canvas still exists, which the plain pointer
        // cannot.
        rootRef = root;
    }
    void TearDown() override {
        // A scene change may have taken the canvas with it already.
        if (GameObject* canvas = rootRef.Get()) DestroyNow(*canvas);
        Panel::Clear();
        EngineFixture::TearDown();
    }
    // Takes a reference, so the caller checks for null first, as TearDown does.
    static void DestroyNow(GameObject& g) { engine::DestroyImmediate(&g); }

    // The active state is applied last. With active false, a component the caller adds next lands
    // on an inactive object and can have its fields set before it wakes. The parent must not be
    // null.
    GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        g->AddComponent<RectTransform>();
        g->SetActive(active);
        return g;
    }
    Ref<Text> Label(const std::string& name, GameObject* parent) {
        return Ref<Text>(Child(name, parent)->AddComponent<Text>());
    }
    // Inactive by default, so a test can fill the panel's fields through the returned pointer
    // before it is shown.
    template <class T> T* AddPanel(const std::string& name, bool hideOnBack = true, bool active = false) {
        T* p = Child(name, root, active)->AddComponent<T>();
        p->SetHideOnBackClick(hideOnBack);
        return p;
    }

    // The dialog panel with all six layouts, inactive, under the canvas.
    MessagePanel* BuildMessagePanel(bool hideOnBack = true) {
        // The panel and the six layout roots below are inactive, while the labels in them are
        // active themselves. Switching on one root is therefore enough to show its whole layout.
        auto* mp = AddPanel<MessagePanel>("MessagePanel", hideOnBack);
        GameObject* g = mp->gameObject();
        mp->_maskGO = Child("Mask", g, false);
        GameObject* n = Child("Notice", g, false);
        mp->_noticePanelGO = n;
        mp->_noticeTitleLabel = Label("Title", n);
        mp->_noticeContentLabel = Label("Content", n);
        mp->_noticeConfirmButtonLabel = Label("OkLabel", n);
        GameObject* c = Child("Confirm", g, false);
        mp->_confirmPanelGO = c;
        mp->_confirmTitleLabel = Label("Title", c);
        mp->_confirmContentLabel = Label("Content", c);
        mp->_confirmExtraContentLabel = Label("Extra", c);
        mp->_confirmConfirmButtonLabel = Label("OkLabel", c);
        mp->_confirmCancelButtonLabel = Label("CancelLabel", c);
        mp->_confirmConfirmButtonImage = Child("OkButton", c)->AddComponent<Image>();
        // A definite colour that a test can compare with after a dialog has been shown.
        mp->_confirmConfirmButtonImage->color = Color(0.2f, 0.6f, 0.3f, 1);
        GameObject* d = Child("Decision", g, false);
        mp->_decisionPanelGO = d;
        mp->_decisionTitleLabel = Label("Title", d);
        mp->_decisionContentLabel = Label("Content", d);
        mp->_decisionExtraContentLabel = Label("Extra", d);
        mp->_decisionFirstChoiceButtonLabel = Label("FirstLabel", d);
        mp->_decisionSecondChoiceButtonLabel = Label("SecondLabel", d);
        mp->_decisionCancelButtonLabel = Label("CancelLabel", d);
        mp->_decisionFirstChoiceButtonImage = Child("FirstButton", d)->AddComponent<Image>();
        GameObject* p = Child("ConfirmPurchase", g, false);
        mp->_confirmPurchasePanelGO = p;
        mp->_confirmPurchaseTitleLabel = Label("Title", p);
        mp->_confirmPurchaseDescriptionLabel = Label("Description", p);
        mp->_confirmPurchaseButtonGO = Child("BuyButton", p);
        GameObject* r = Child("Reward", g, false);
        mp->_rewardPanelGO = r;
        mp->_rewardTitleLabel = Label("Title", r);
        mp->_rewardContentLabel = Label("Content", r);
        mp->_rewardCoinIconGO = Child("Coin", r);
        // The amount hangs below its icon, so hiding the icon hides the number too; the gem pair
        // is built the same way.
        mp->_rewardCoinLabel = Label("Amount", mp->_rewardCoinIconGO.Get());
        mp->_rewardGemIconGO = Child("Gem", r);
        mp->_rewardGemLabel = Label("Amount", mp->_rewardGemIconGO.Get());
        GameObject* i = Child("Input", g, false);
        mp->_inputStringPanelGO = i;
        mp->_inputTitleLabel = Label("Title", i);
        mp->_inputContentLabel = Label("Content", i);
        mp->_inputConfirmButtonLabel = Label("EnterLabel", i);
        // This object is active itself but sits under the inactive input layout, so the field gets
        // its text and placeholder before it can wake.
        GameObject* fieldGo = Child("Field", i);
        fieldGo->AddComponent<Image>();
        auto* field = fieldGo->AddComponent<InputField>();
        field->textComponent = Label("Text", fieldGo);
        field->placeholder = Ref<Graphic>(Label("Placeholder", fieldGo).Get());
        mp->_inputField = field;
        return mp;
    }

    // Adds the registry last, so it registers the panels already built.
    PanelManager* StartRegistry(LastBackClickAction action = LastBackClickAction::QuitGame) {
        // The canvas is already active, so the two settings below arrive after the component has
        // been attached and apply to the back presses that follow.
        manager = root->AddComponent<PanelManager>();
        manager->_allowEscapeKey = true;
        manager->_lastBackClickAction = action;
        return manager;
    }

    // One press and release of the back key, a frame each.
    void PressBack() {
        // Two frames of game time pass here, which a test that measures durations has to count.
        Input::InjectKeyDown(KeyCode::Escape);
        Step();
        Input::InjectKeyUp(KeyCode::Escape);
        Step();
    }

    static MessagePtr Make(MessageFormat format, std::string title) {
        auto m = std::make_shared<Message>();
        m->format = format;
        m->title = std::move(title);
        return m;
    }

    // Keeps its value after the canvas is destroyed, so ask rootRef once a scene may have changed.
    GameObject* root = nullptr;
    Ref<GameObject> rootRef;
    // Null until StartRegistry; the canvas owns the component.
    PanelManager* manager = nullptr;
};

} // namespace uitest
