// Clip-player helpers: real-time playback as a routine, previews that leave
// the state as it was, relative paths and the one-shot layer component.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "foundation/animation/AnimationUtils.h"
#include "tests/support/EngineFixture.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationState;
using engine::GameObject;
using engine::LogLevel;
using engine::WrapMode;
using Tolvane::AnimationUtils;

namespace animutils {

// Has no behaviour of its own; the tests need a script on a live object to start routines from.
class Host : public engine::Script {};

} // namespace animutils

ENGINE_REGISTER_TYPE(animutils::Host, "Tests.AnimUtilsHost", engine::Script)

namespace animutils {

// Each test gets a character with two clips that nothing plays until the test asks, and a separate
// host object for the routines. Keeping the host apart lets a test destroy the Animation while the
// routine that watches it goes on running.
class AnimationUtilsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A maximum of 0 means no cap on the frame delta, so the stepped time counts in full.
        engine::Time::SetMaximumDeltaTime(0.0f);
        // Slide moves x from 0 to 10 over one second, so a test can read the clip's progress from
        // the position: x = 5 is halfway.
        WriteResource("Animations/Slide.anim", R"({"name": "Slide", "length": 1.0,
            "curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [1, 10]]}]})");
        // Spin drives y rather than x, so the two clips can be posed together without disturbing
        // each other's result.
        WriteResource("Animations/Spin.anim", R"({"name": "Spin", "length": 1.0, "wrapMode": "Loop",
            "curves": [{"path": "", "property": "position.y", "keys": [[0, 0], [1, 10]]}]})");
        slide = engine::Resources::Load<AnimationClip>("Animations/Slide");
        spin = engine::Resources::Load<AnimationClip>("Animations/Spin");
        // ASSERT leaves SetUp here, before the null clips could be added; the collected errors say
        // why the load failed.
        ASSERT_TRUE(slide && spin) << Errors();
        go = GameObject::Create("Character");
        anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(slide);
        anim->AddClip(spin);
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    float X() const { return go->transform()->localPosition().x; }

    AnimationClip* slide = nullptr;
    AnimationClip* spin = nullptr;
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    Host* host = nullptr;
};

TEST_F(AnimationUtilsTest, RealTimePlayFinishesWhateverTheTimeScaleAndCallsBackOnce) {
    // Scale 0 is the hardest case: game time stands still, so progress can only come from real
    // time.
    for (float scale : {0.0f, 1.0f, 0.25f}) {
        engine::Time::SetTimeScale(scale);
        // The passes share one character, which the previous pass left at x = 10; without this
        // reset the pose checks could pass on old data.
        anim->Stop();
        go->transform()->SetLocalPosition({0, 0, 0});
        int done = 0;
        auto handle = host->StartRoutine(AnimationUtils::Play(anim, "Slide", false, [&] { ++done; }));
        Step(5, 0.1);
        // One 0.1 s frame is worth 1.0 in x, so a tolerance of 0.6 still catches playback that is
        // a whole frame ahead or behind.
        EXPECT_NEAR(X(), 5.0f, 0.6f) << scale; // posed from real time, not game time
        EXPECT_EQ(done, 0) << scale;
        int frames = 0;
        // The limit of 30 frames turns a callback that never comes into a failed check instead of
        // an endless loop.
        while (done == 0 && frames < 30) {
            Step(1, 0.1);
            ++frames;
        }
        EXPECT_EQ(done, 1) << scale;
        EXPECT_NEAR(X(), 10.0f, 1e-3f) << scale;
        // With the 5 steps above this allows at most 13 steps, or 1.3 s, for a clip of one second.
        EXPECT_LE(frames, 8) << scale; // about one second of real time, not more
        // Further frames would expose a second callback. They also give the routine time to end
        // before done, which its callback refers to, goes out of scope.
        Step(3, 0.1);
        EXPECT_EQ(done, 1) << scale;
        EXPECT_FALSE(handle.IsRunning()) << scale;
    }
}

TEST_F(AnimationUtilsTest, LoopingClipInRealTimeNeverCompletesWhileItsAnimationLives) {
    int done = 0;
    host->StartRoutine(AnimationUtils::Play(anim, "Spin", false, [&] { ++done; }));
    // Four seconds take the looping clip through its length several times, and none of the wraps
    // may count as an end.
    Step(40, 0.1);
    EXPECT_EQ(done, 0);
    float y = go->transform()->localPosition().y;
    EXPECT_GE(y, 0.0f);
    EXPECT_LT(y, 10.0f);
    // Destroying the Animation is what ends the wait. The callback still runs, once, so a caller
    // waiting for it is not left hanging.
    engine::Destroy(anim);
    Step(3, 0.1);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationUtilsTest, ScaledPlayEndsAtOnceWithoutCallingBack) {
    int done = 0;
    auto handle = host->StartRoutine(AnimationUtils::Play(anim, "Slide", true, [&] { ++done; }));
    // With the time scale in use the routine only starts the clip and is over by the time
    // StartRoutine returns; the Animation plays on by itself.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    // 90 frames of 1/60 s make 1.5 s, well past the end of the clip, so a late callback would have
    // shown up.
    Step(90, 1.0 / 60.0);
    EXPECT_EQ(done, 0);
}

TEST_F(AnimationUtilsTest, PlayOfAMissingStateWarnsAndEndsAtOnce) {
    for (bool useTimeScale : {true, false}) {
        // Otherwise the warning from the first pass would satisfy the check in the second.
        log().Clear();
        int done = 0;
        auto handle = host->StartRoutine(AnimationUtils::Play(anim, "Jump", useTimeScale, [&] { ++done; }));
        EXPECT_FALSE(handle.IsRunning()) << useTimeScale;
        EXPECT_TRUE(
            log().Contains(LogLevel::Warning, "Could not get animation state 'Jump', off of animation 'Character'"))
            << useTimeScale;
        EXPECT_EQ(log().Count(LogLevel::Error), 0) << Errors();
        // Real-time callers wait for the callback, so it comes at once; scaled play never calls it.
        EXPECT_EQ(done, useTimeScale ? 0 : 1);
    }
}

TEST_F(AnimationUtilsTest, PreviewByNamePosesAndLeavesTheStateAsItWas) {
    AnimationState* state = anim->GetState("Slide");
    // These settings differ from those of normal playback, so a preview that forgets to put one
    // back is noticed.
    state->wrapMode = WrapMode::PingPong;
    state->weight = 0.25f;
    state->layer = 3;
    state->enabled = false;
    // The clip lasts one second, so 0.5 is its middle whether read as seconds or as a fraction.
    // The full x = 5 is expected even though the state is disabled with a weight of 0.25.
    AnimationUtils::SampleAndPreviewAnimation(anim, "Slide", 0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_EQ(state->wrapMode, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(state->weight, 0.25f);
    EXPECT_EQ(state->layer, 3);
    EXPECT_FALSE(state->enabled);

    log().Clear();
    AnimationUtils::SampleAndPreviewAnimation(anim, "Jump", 0.5f);
    EXPECT_TRUE(
        log().Contains(LogLevel::Warning, "Could not get animation state 'Jump', off of animation 'Character'"));
    EXPECT_EQ(state->layer, 3);
}

TEST_F(AnimationUtilsTest, PreviewOfAllStatesEnablesThem) {
    // Weights as a played state has them; the preview changes only times and enabled flags.
    anim->GetState("Slide")->weight = 1.0f;
    AnimationUtils::SampleAndPreviewAnimation(anim, 0.5f);
    // Nothing has been played, so Slide is still disabled, and the call without forcing must leave
    // it so.
    EXPECT_FALSE(anim->GetState("Slide")->enabled); // only enabled states without forcing
    AnimationUtils::SampleAndPreviewAnimation(anim, 0.5f, true);
    EXPECT_TRUE(anim->GetState("Slide")->enabled);
    EXPECT_TRUE(anim->GetState("Spin")->enabled);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetState("Spin")->time, 0.5f);
}

TEST_F(AnimationUtilsTest, RelativePathsLookupsAndClipRemoval) {
    GameObject* arm = GameObject::Create("Arm");
    GameObject* hand = GameObject::Create("Hand");
    arm->transform()->SetParent(go->transform());
    hand->transform()->SetParent(arm->transform());
    GameObject* stranger = GameObject::Create("Stranger");
    // The lookup climbs from the hand through the arm to the character that holds the Animation.
    EXPECT_EQ(AnimationUtils::GetManagingAnimation(hand->transform()), anim);
    EXPECT_EQ(AnimationUtils::GetAnimationRelativePath(hand->transform()), "Arm/Hand");
    EXPECT_EQ(AnimationUtils::GetAnimationRelativePath(go->transform(), go->transform()), "");
    // The given root is not among the ancestors, so the path runs up to the topmost object and
    // includes its name. With the object as its own root, as above, the path is empty.
    EXPECT_EQ(AnimationUtils::GetAnimationRelativePath(go->transform(), stranger->transform()), "Character");
    // No Animation is found above this object, so there is nothing to be relative to and the
    // result is empty.
    EXPECT_EQ(AnimationUtils::GetAnimationRelativePath(stranger->transform()), "");
    EXPECT_EQ(AnimationUtils::GetAnimationStateSafely(nullptr, "Slide"), nullptr);
    EXPECT_EQ(AnimationUtils::GetAnimationStateSafely(anim, "slide"), nullptr); // names are exact
    auto clip = AnimationUtils::CreateNewLegacyClip("Fresh");
    EXPECT_EQ(clip->name, "Fresh");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    AnimationUtils::RemoveAllAnimationClips(anim);
    EXPECT_EQ(anim->GetClipCount(), 0);
}

TEST_F(AnimationUtilsTest, AnimationLayerSetsTheLayerOnceOrStays) {
    auto* layer = go->AddComponent<Tolvane::AnimationLayer>();
    EXPECT_EQ(anim->GetState("Slide")->layer, 0);
    (void)layer;
    GameObject* template_ = GameObject::Create("Template");
    // On an active object the component would start as soon as it is added, before _clip and
    // _layer are filled in.
    template_->SetActive(false);
    template_->AddComponent<Animation>()->AddClip(slide);
    auto* pending = template_->AddComponent<Tolvane::AnimationLayer>();
    pending->_clip = slide;
    pending->_layer = 7;
    template_->SetActive(true); // created now, with its clip set
    Step();
    EXPECT_EQ(template_->GetComponent<Animation>()->GetState("Slide")->layer, 7);
    // After setting the layer the component removes itself, since its work is done.
    EXPECT_EQ(template_->GetComponent<Tolvane::AnimationLayer>(), nullptr);

    GameObject* bare = GameObject::Create("Bare");
    // With no Animation and no clip there is nothing to set, and the component stays where it is.
    bare->AddComponent<Tolvane::AnimationLayer>();
    Step();
    EXPECT_NE(bare->GetComponent<Tolvane::AnimationLayer>(), nullptr);
    EXPECT_NE(go->GetComponent<Tolvane::AnimationLayer>(), nullptr); // no clip: it stays
}

} // namespace animutils
