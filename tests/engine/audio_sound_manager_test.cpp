// Music sets, effect groups and mute switches over the silent backend, the shipped sound
// library, and the SDL2_mixer device on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::SoundManager;

namespace {

// A PCM WAV of `seconds` of silence (8 kHz, mono, 16-bit).
std::string Wave(double seconds) {
    // The sample count is cut to a whole number before it is doubled, so the data chunk never ends
    // in half a 16-bit sample. Wave(0.25) gives 2000 samples and 4000 bytes.
    const std::uint32_t rate = 8000;
    const std::uint32_t bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string w;
    // Writes the low byte first by shifting, so the file comes out little-endian, as WAV needs,
    // whatever the byte order of the host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<char>(v & 0xFF));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of
    // the data chunk's header, which make 36, and then the samples.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one mono 16-bit frame takes 2 bytes, so 8000 frames give 16000. The block
    // size of 2 written next has to agree with it.
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    w.append(bytes, '\0');
    return w;
}

class SoundManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteResource("Sounds/Music/A.wav", Wave(1.0));
        WriteResource("Sounds/Music/B.wav", Wave(0.5));
        WriteResource("Sounds/Music/Loop.wav", Wave(0.25));
        WriteResource("Sounds/hit.wav", Wave(0.2));
        WriteResource("Sounds/hit2.wav", Wave(0.2));
        WriteResource("Sounds/Ding2.wav", Wave(0.3));
        // Menu has no volume of its own while Game has 0.8, so the tests can tell the library's
        // 0.5 alone from the product of the two. Game's single clip is there for the looping case,
        // and the group without clips for the null result.
        WriteResource("SoundLibrary.json", R"({ "type": "SoundLibrary", "fields": {
            "musicVolume": 0.5,
            "musicSets": [ { "name": "Menu", "clips": [{"asset": "Sounds/Music/A"}, {"asset": "Sounds/Music/B"}] },
                           { "name": "Game", "clips": [{"asset": "Sounds/Music/Loop"}], "volume": 0.8 } ],
            "soundGroups": [ { "name": "hit", "clips": [{"asset": "Sounds/hit"}, {"asset": "Sounds/hit2"}] },
                             { "name": "empty", "clips": [] } ] } })");
        silent = SoundManager::silent();
        // A fatal failure in SetUp keeps the test body from running, so no test gets as far as
        // using a null backend.
        ASSERT_NE(silent, nullptr);
    }
    // Walks the record from the newest entry back and passes over effects, so an effect played
    // after the music does not hide it. Gives an empty string when no music has been played.
    std::string LastMusic() const {
        for (auto it = silent->played().rbegin(); it != silent->played().rend(); ++it) {
            if (it->music) return it->clip;
        }
        return {};
    }
    // Fetched once in SetUp. A test that swaps the backend has to ask SoundManager::silent()
    // again, since it gives null while the mixer device is in use.
    engine::SilentAudio* silent = nullptr;
};

TEST_F(SoundManagerTest, MusicSetPlaysItsClipsInTurnAndASwitchToTheSameSetGoesOn) {
    ASSERT_TRUE(SoundManager::PlayMusic("Menu"));
    EXPECT_EQ(LastMusic(), "A");
    EXPECT_EQ(silent->musicVolume(), 0.5f);
    // 30 frames are 0.5 s, so clip A is halfway through when the same set is asked for again.
    Step(30, 1.0 / 60.0);
    EXPECT_TRUE(SoundManager::PlayMusic("Menu")); // already playing: not restarted
    // A restart would have added a second entry to the record.
    EXPECT_EQ(silent->played().size(), 1u);
    // Together with the 30 frames before, this makes 61 frames or about 1.017 s, just past the end
    // of A. One frame less would land on the boundary, where rounding could decide the result.
    Step(31, 1.0 / 60.0); // A (1 s) has ended
    EXPECT_EQ(LastMusic(), "B");
    Step(31, 1.0 / 60.0); // B (0.5 s) has ended: back to the first
    EXPECT_EQ(LastMusic(), "A");

    ASSERT_TRUE(SoundManager::PlayMusic("Game"));
    EXPECT_EQ(SoundManager::currentMusicSet(), "Game");
    EXPECT_TRUE(silent->played().back().loop); // a one-clip set loops
    // The library's 0.5 times the set's 0.8. The product is compared with a tolerance because 0.8
    // has no exact binary form.
    EXPECT_FLOAT_EQ(silent->musicVolume(), 0.4f);
    // An unknown set is refused with false and leaves the current one in place, as the next check
    // shows.
    EXPECT_FALSE(SoundManager::PlayMusic("Credits"));
    EXPECT_EQ(SoundManager::currentMusicSet(), "Game");
}

TEST_F(SoundManagerTest, MuteSwitchesSilenceMusicInPlaceAndDropEffects) {
    SoundManager::PlayMusic("Game");
    SoundManager::SetMusicMute(true);
    EXPECT_EQ(silent->musicVolume(), 0.0f);
    EXPECT_EQ(SoundManager::currentMusicSet(), "Game");
    // The mute has to outlive a change of set: Menu starts at volume 0, and its own 0.5 comes back
    // on unmuting without another PlayMusic.
    SoundManager::PlayMusic("Menu"); // switching while muted starts silent
    EXPECT_EQ(silent->musicVolume(), 0.0f);
    SoundManager::SetMusicMute(false);
    EXPECT_EQ(silent->musicVolume(), 0.5f);

    SoundManager::SetSfxMute(true);
    // Counted before the muted calls, to show that a muted effect leaves no entry in the backend's
    // record, besides giving -1 in place of a handle.
    const std::size_t before = silent->played().size();
    EXPECT_EQ(SoundManager::PlaySfx("Ding2"), -1);
    EXPECT_EQ(SoundManager::PlaySfxFromGroup("hit"), -1);
    EXPECT_EQ(silent->played().size(), before);
    SoundManager::SetSfxMute(false);
    EXPECT_GT(SoundManager::PlaySfx("Ding2"), 0);
}

TEST_F(SoundManagerTest, OneShotsOverlapAndGroupsHandOutTheirOwnClips) {
    const int first = SoundManager::PlaySfx("Ding2");
    const int second = SoundManager::PlaySfx("Ding2");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(silent->IsEffectPlaying(first));
    EXPECT_TRUE(silent->IsEffectPlaying(second));
    // 20 frames are about 0.33 s, longer than the 0.3 s of Ding2.
    Step(20, 1.0 / 60.0);
    EXPECT_FALSE(silent->IsEffectPlaying(first));

    // Repeated because the group may hand out either clip. Each result is checked to belong to the
    // group, but the test does not demand that both turn up.
    for (int i = 0; i < 20; ++i) {
        AudioClip* clip = SoundManager::GetClipFromGroup("hit");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->name == "hit" || clip->name == "hit2") << clip->name;
    }
    // A group without clips and a group that does not exist both give null, so callers have to
    // check the result. The unknown name also leaves a warning.
    EXPECT_EQ(SoundManager::GetClipFromGroup("empty"), nullptr);
    EXPECT_EQ(SoundManager::GetClipFromGroup("nothing"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no sound group 'nothing'"));
    EXPECT_EQ(SoundManager::PlaySfx("Missing"), -1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no sound clip 'Missing'"));
}

TEST_F(SoundManagerTest, WaveFilesGiveTheirLengthAndOtherFilesAreRefused) {
    ExpectErrorLog("[AudioClip] Resources/Sounds/bad.wav: not a PCM WAV file");
    AudioClip* clip = engine::Resources::Load<AudioClip>("Sounds/Music/B");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.5f, 1e-6);
    EXPECT_EQ(clip->frequency, 8000);
    WriteResource("Sounds/bad.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/bad"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Sounds/bad.wav: not a PCM WAV file"));
    std::string cut = Wave(1.0);
    // The full file is 44 + 16000 bytes and half of it is 8022. Less the header, 7978 bytes or
    // 3989 samples remain, about 0.4986 s, hence the wider tolerance below. The header still
    // claims 16000 bytes, so the length has to come from the data present.
    cut.resize(cut.size() / 2); // a cut file keeps what it has
    WriteResource("Sounds/cut.wav", cut);
    AudioClip* partial = engine::Resources::Load<AudioClip>("Sounds/cut");
    ASSERT_NE(partial, nullptr);
    EXPECT_NEAR(partial->length, 0.5f, 0.01f);
}

TEST_F(SoundManagerTest, AudioSourcePlaysItsClipOnEnableAndStopsWhenDisabled) {
    engine::GameObject* go = engine::GameObject::Create("Speaker");
    // Switched off while the component is set up, so that clip, loop and playOnAwake are all in
    // place when SetActive(true) enables it.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = engine::Resources::Load<AudioClip>("Sounds/Ding2");
    source->loop = true;
    source->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // One second is more than three times the clip's 0.3 s, so only looping can keep the source
    // playing this long.
    Step(60, 1.0 / 60.0);
    EXPECT_TRUE(source->isPlaying()); // looping
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

// The sound data the game ships: every set and group the game names resolves to clips.
TEST_F(SoundManagerTest, ShippedLibraryHasTheSetsGroupsAndNamedClipsTheGameUses) {
    // The fixture's library also has Menu, Game and hit, so what was loaded from it has to go
    // before the shipped names are looked up. Otherwise they could resolve to the test's own
    // clips.
    engine::Resources::Clear();
    engine::Resources::SetRoot(std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Resources");
    SoundManager::Reset();
    for (const char* set : {"Menu", "Game"}) EXPECT_TRUE(SoundManager::PlayMusic(set)) << set;
    for (const char* group : {"button", "hit", "hurt", "explosion", "laugh", "powerup", "coin", "jump", "laser"}) {
        AudioClip* clip = SoundManager::GetClipFromGroup(group);
        ASSERT_NE(clip, nullptr) << group;
        EXPECT_GT(clip->length, 0.0f) << group;
    }
    for (const char* name : {"Ding2", "BUTTON_Light_Switch_03_stereo"})
        EXPECT_GT(SoundManager::PlaySfx(name), 0) << name;
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "")) << Errors();
}

TEST_F(SoundManagerTest, MixerDevicePlaysOverlappingEffectsOnTheDummyDriver) {
    // SDL reads this variable when it opens its audio, so it has to be set before OpenDevice. The
    // last argument replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SoundManager::OpenDevice()) GTEST_SKIP() << "no SDL audio driver";
    EXPECT_STREQ(SoundManager::backend().name(), "SDL2_mixer");
    EXPECT_EQ(SoundManager::silent(), nullptr);
    const int a = SoundManager::PlaySfx("Ding2");
    const int b = SoundManager::PlaySfx("Ding2");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(SoundManager::PlayMusic("Game"));
    EXPECT_TRUE(SoundManager::backend().IsMusicPlaying());
    // Passing null brings the silent backend back, so silent() is valid again.
    SoundManager::UseBackend(nullptr);
    EXPECT_NE(SoundManager::silent(), nullptr);
    EXPECT_EQ(SoundManager::currentMusicSet(), "Game"); // the set goes on, now silent
}

} // namespace
