/*
 * Checks when a target gets an indicator on the HUD layer, when that indicator shows, and when it
 * is removed. A target registers as it is enabled, and after a step the panel holds an entry for
 * it, keyed by the instance ID of its transform. The entry and the indicator object are separate:
 * the indicator can be destroyed one frame before its entry goes, which is why tests step twice
 * after destroying a target. Distances are measured from the character at the origin, so a
 * target's x is also its distance.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "run/indicators/OffscreenIndicators.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

// A character at the origin, the main camera over it, and the HUD's indicator layer
// (pivot on its left edge) with a template whose text shows the distance.
class IndicatorsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        player = Make<PlayerController>("Player");
        auto* camera = Make<engine::Camera>("Camera", {0, 0, -10});
        camera->gameObject()->tag = "MainCamera";
        camera->orthographic = true;
        camera->orthographicSize = 18;

        engine::GameObject* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>();
        engine::GameObject* layerGo = engine::GameObject::Create("OffscreenIndicators");
        // The layer stays inactive until its parent, area and template are set, so the panel first
        // wakes with all of them in place.
        layerGo->SetActive(false);
        layerGo->transform()->SetParent(hud->transform(), false);
        auto* area = layerGo->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the layer over the whole canvas.
        // With the pivot on the left edge, local x is 0 there and grows to the right.
        area->SetAnchors({0, 0}, {1, 1});
        area->SetSizeDelta({0, 0});
        area->SetPivot({0, 0.5f});
        panel = layerGo->AddComponent<OffscreenIndicatorPanel>();
        panel->_indicatorParentTF = area;

        indicatorTemplate = engine::GameObject::Create("Indicator");
        indicatorTemplate->SetActive(false);
        indicatorTemplate->AddComponent<engine::RectTransform>();
        auto* indicator = indicatorTemplate->AddComponent<OffscreenIndicator>();
        engine::GameObject* label = engine::GameObject::Create("Distance");
        label->transform()->SetParent(indicatorTemplate->transform(), false);
        indicator->_distText = label->AddComponent<engine::Text>();
        panel->_defaultIndicatorPrefab = indicatorTemplate;
        layerGo->SetActive(true);
        Step();
    }

    // An object at (x, y) that registers itself.
    AddToOffScreenIndicator* Target(float x, float y = 0) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->SetActive(false);
        go->transform()->SetPosition({x, y, 0});
        auto* add = go->AddComponent<AddToOffScreenIndicator>();
        go->SetActive(true);
        return add;
    }
    // Null means either that there is no entry or that the entry's indicator has been destroyed;
    // HasIndicator tells the two apart.
    OffscreenIndicator* IndicatorOf(engine::Transform* t) const {
        auto it = panel->activeIndicators().find(t->GetInstanceID());
        return it == panel->activeIndicators().end() ? nullptr : it->second.second.Get();
    }

    PlayerController* player = nullptr;
    OffscreenIndicatorPanel* panel = nullptr;
    engine::GameObject* indicatorTemplate = nullptr;
};

TEST_F(IndicatorsTest, AnIndicatorShowsOnlyInsideItsDistanceBandWithTheDistanceInMetres) {
    struct Case {
        float x;
        bool showing;
        const char* text;
    };
    // The lower bound lies between 95, hidden, and 96, shown; the upper one lies above 120 and no
    // higher than 150.
    for (const Case& c : {Case{120, true, "120m"}, Case{95, false, "95m"}, Case{150, false, "150m"},
                          Case{96, true, "96m"}, Case{30, false, "30m"}}) {
        AddToOffScreenIndicator* target = Target(c.x);
        Step();
        OffscreenIndicator* indicator = IndicatorOf(target->transform());
        ASSERT_NE(indicator, nullptr) << c.x;
        EXPECT_EQ(indicator->_isShowing, c.showing) << c.x;
        // The text is checked for hidden indicators too: it follows the distance whether or not
        // the indicator shows.
        EXPECT_EQ(indicator->_distText->text, c.text);
        EXPECT_EQ(indicator->transform()->parent(), panel->_indicatorParentTF->transform());
        engine::Destroy(target->gameObject());
        Step(2);
    }
}

TEST_F(IndicatorsTest, ATargetBehindThePivotLosesItsIndicatorAndADestroyedTargetsEntryGoes) {
    // Left of the layer's left edge: clamped to x 0, kept.
    AddToOffScreenIndicator* behind = Target(-60);
    Step();
    ASSERT_NE(IndicatorOf(behind->transform()), nullptr) << "clamped to the left edge, not left of it";
    EXPECT_NEAR(IndicatorOf(behind->transform())->_realPoint.x, 0, 0.01f);

    // A layer whose pivot is its centre: what lies left of the centre is removed.
    panel->_indicatorParentTF->SetPivot({0.5f, 0.5f});
    Step();
    // Passes if the entry has gone or if it is still there with its indicator destroyed.
    EXPECT_FALSE(panel->HasIndicator(behind->transform()) && IndicatorOf(behind->transform()))
        << "destroyed in that frame";
    Step();
    EXPECT_FALSE(panel->HasIndicator(behind->transform())) << "its entry goes in the next";
    panel->_indicatorParentTF->SetPivot({0, 0.5f});

    AddToOffScreenIndicator* ahead = Target(120);
    Step();
    // A Ref is kept because the indicator is destroyed below and a plain pointer could not be
    // asked about it.
    engine::Ref<OffscreenIndicator> shown(IndicatorOf(ahead->transform()));
    ASSERT_TRUE(shown);
    engine::Transform* t = ahead->transform();
    engine::Destroy(ahead->gameObject());
    Step(2);
    EXPECT_TRUE(shown.IsNull());
    // The target behind is still in the scene, so an empty map also shows that putting the pivot
    // back did not register it again.
    EXPECT_TRUE(panel->activeIndicators().empty());
    (void)t;
}

TEST_F(IndicatorsTest, TheSafetyNetRegistersATargetAtItsFirstEnablingOnly) {
    for (const bool safetyNet : {true, false}) {
        AddToOffScreenIndicator* target = Target(120);
        // Target has already enabled the object, so the first registration is done in both cases;
        // the flag matters only for the second enabling below.
        target->_disableSafetyNet = !safetyNet;
        Step();
        ASSERT_TRUE(panel->HasIndicator(target->transform()));
        target->gameObject()->SetActive(false);
        Step();
        EXPECT_FALSE(panel->HasIndicator(target->transform()));
        target->gameObject()->SetActive(true);
        Step();
        EXPECT_EQ(panel->HasIndicator(target->transform()), !safetyNet);
        engine::Destroy(target->gameObject());
        Step(2);
    }
}

TEST_F(IndicatorsTest, ATemplateWithoutAnIndicatorIsRefusedAndWithoutACharacterNothingBreaks) {
    // The expectation is set before the enabling that logs the error.
    ExpectErrorLog("Prefab provided does not have an 'OffscreenIndicator' component");
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->SetActive(false);
    AddToOffScreenIndicator* target = Target(120);
    target->gameObject()->SetActive(false);
    target->_customIndicator = plain;
    // Target has already registered this object once with the default template. Clearing _added
    // makes the next enabling count as a first one, so that the custom template is tried.
    target->_added = false;
    target->gameObject()->SetActive(true);
    Step();
    // Neither the earlier registration nor the refused one may leave an entry.
    EXPECT_FALSE(panel->HasIndicator(target->transform()));

    engine::Destroy(player->gameObject());
    Step();
    // 120 is a distance that shows when there is a character, so the hidden state below comes from
    // its absence and not from the distance band.
    AddToOffScreenIndicator* other = Target(120);
    Step(3);
    ASSERT_NE(IndicatorOf(other->transform()), nullptr);
    EXPECT_FALSE(IndicatorOf(other->transform())->_isShowing) << "no character: no distance";
}

} // namespace
