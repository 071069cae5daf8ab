/*
 * Plays music and effects through one current backend, which starts out silent and can be swapped
 * for a device at run time. Volumes are scaled by the sound library, loaded on first need, and the
 * shared state sits behind S(). Engine events drive the rest: the end of a frame moves the current
 * music set on to its next clip, initialisation resets the state, and shutdown stops the sound and
 * lets the library go. A device has to be opened after initialisation, because that reset puts a
 * silent backend back.
 */
#include "engine/audio/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Random.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    Ref<SoundLibrary> library;
    bool libraryLooked = false;
    std::string musicSet;
    std::size_t musicIndex = 0;
    bool musicMute = false;
    bool sfxMute = false;
};
// Built on first use, so it is ready even for callers that run during static initialisation. Its
// backend is never null: UseBackend replaces null with a silent one.
State& S() {
    static State state;
    return state;
}

const MusicSet* FindSet(std::string_view name) {
    SoundLibrary* lib = SoundManager::library();
    if (!lib) return nullptr;
    for (const MusicSet& set : lib->musicSets) {
        if (set.name == name) return &set;
    }
    return nullptr;
}

float MusicVolume(const MusicSet& set) {
    SoundLibrary* lib = SoundManager::library();
    return S().musicMute ? 0.0f : set.volume * (lib ? lib->musicVolume : 1.0f);
}

// Plays the set's clip at musicIndex (skipping missing ones); false when it has none.
bool StartSetClip(const MusicSet& set) {
    for (std::size_t tries = 0; tries < set.clips.size(); ++tries) {
        // With 3 clips, index 2 and clip 2 missing, the next try is (2 + 1) % 3 = 0. The index
        // then moves to the clip found, so Update goes on from there.
        const std::size_t i = (S().musicIndex + tries) % set.clips.size();
        if (AudioClip* clip = set.clips[i].Get()) {
            S().musicIndex = i;
            // A lone clip loops in the backend; clips of a longer set play once, and Update starts
            // the next when one ends.
            return S().backend->PlayMusic(*clip, MusicVolume(set), set.clips.size() == 1);
        }
    }
    return false;
}

[[maybe_unused]] const bool hooked = [] {
    Engine::hooks().endOfFrame.Subscribe([] { SoundManager::Update(); }).Detach();
    Engine::initialized().Subscribe([] { SoundManager::Reset(); }).Detach();
    Engine::shuttingDown()
        .Subscribe([] {
            SoundManager::backend().StopMusic();
            SoundManager::backend().StopAllEffects();
            S().musicSet.clear();
            S().library.Reset();
            S().libraryLooked = false;
        })
        .Detach();
    return true;
}();

} // namespace

bool SoundManager::OpenDevice() {
    std::unique_ptr<AudioBackend> device = OpenMixerAudio();
    if (!device) return false;
    UseBackend(std::move(device));
    return true;
}

void SoundManager::UseBackend(std::unique_ptr<AudioBackend> backend) {
    S().backend->StopMusic();
    S().backend->StopAllEffects();
    S().backend = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    // The name is taken out before the restart and stays cleared if PlayMusic cannot find the set.
    // A set that was playing begins again at its first clip on the new backend.
    const std::string set = std::exchange(S().musicSet, {});
    if (!set.empty()) PlayMusic(set);
}

AudioBackend& SoundManager::backend() { return *S().backend; }
SilentAudio* SoundManager::silent() { return dynamic_cast<SilentAudio*>(S().backend.get()); }

SoundLibrary* SoundManager::library() {
    State& s = S();
    if (!s.library && !s.libraryLooked) {
        // Set before loading, so a missing asset is looked for and warned about once, not on every
        // sound.
        s.libraryLooked = true;
        s.library = Resources::Load<SoundLibrary>("SoundLibrary");
        if (!s.library) Log::Warning("[SoundManager] No \"SoundLibrary\" asset: no music sets or sound groups");
    }
    return s.library.Get();
}

void SoundManager::SetLibrary(SoundLibrary* library) {
    S().library = library;
    // Counts as looked even for null, so passing null means playing without a library rather than
    // loading the asset.
    S().libraryLooked = true;
}

bool SoundManager::PlayMusic(std::string_view setName) {
    State& s = S();
    // Asking again for the set that is already playing leaves it running instead of restarting it.
    if (s.musicSet == setName && s.backend->IsMusicPlaying()) return true;
    const MusicSet* set = FindSet(setName);
    if (!set || set->clips.empty()) {
        Log::Warning("[SoundManager] PlayMusic - no music set '{0}'", setName);
        return false;
    }
    s.musicSet = std::string(setName);
    s.musicIndex = 0;
    return StartSetClip(*set);
}

void SoundManager::StopMusic() {
    S().backend->StopMusic();
    // Update would start the set's next clip if the name were left in place.
    S().musicSet.clear();
}

const std::string& SoundManager::currentMusicSet() { return S().musicSet; }

void SoundManager::SetMusicMute(bool mute) {
    S().musicMute = mute;
    // Muted music keeps running at volume 0, so unmuting picks it up further on instead of
    // starting over.
    if (const MusicSet* set = FindSet(S().musicSet)) S().backend->SetMusicVolume(MusicVolume(*set));
}

bool SoundManager::musicMute() { return S().musicMute; }

int SoundManager::PlaySfx(AudioClip* clip, float volume) {
    // A null clip is accepted quietly, which lets PlaySfxFromGroup pass on a failed lookup that
    // has already been logged.
    if (!clip || S().sfxMute) return -1;
    SoundLibrary* lib = library();
    return S().backend->PlayEffect(*clip, volume * (lib ? lib->effectsVolume : 1.0f), false);
}

int SoundManager::PlaySfx(std::string_view clipName, float volume) {
    SoundLibrary* lib = library();
    const std::string folder = lib ? lib->soundsFolder : std::string("Sounds");
    AudioClip* clip =
        Resources::Load<AudioClip>(folder.empty() ? std::string(clipName) : folder + "/" + std::string(clipName));
    if (!clip) {
        Log::Warning("[SoundManager] PlaySfx - no sound clip '{0}'", clipName);
        return -1;
    }
    return PlaySfx(clip, volume);
}

AudioClip* SoundManager::GetClipFromGroup(std::string_view groupName) {
    if (SoundLibrary* lib = library()) {
        for (const SoundGroup& group : lib->soundGroups) {
            if (group.name != groupName) continue;
            std::vector<AudioClip*> clips;
            for (const auto& ref : group.clips) {
                // Empty references are left out first, so the draw is only among clips that can
                // play.
                if (ref) clips.push_back(ref.Get());
            }
            if (clips.empty()) break;
            // Which clip of a group plays is cosmetic: it draws from a generator of its own,
            // so the world (drawn from the shared one) does not depend on what played.
            static SeededRandom choice(Random::CosmeticSeed());
            return clips[static_cast<std::size_t>(choice.Next(0, static_cast<int>(clips.size())))];
        }
    }
    Log::Warning("[SoundManager] GetClipFromGroup - no sound group '{0}' with clips", groupName);
    return nullptr;
}

int SoundManager::PlaySfxFromGroup(std::string_view groupName) {
    float volume = 1.0f;
    if (SoundLibrary* lib = library()) {
        for (const SoundGroup& group : lib->soundGroups) {
            if (group.name == groupName) volume = group.volume;
        }
    }
    return PlaySfx(GetClipFromGroup(groupName), volume);
}

void SoundManager::StopAllSfx() { S().backend->StopAllEffects(); }

void SoundManager::SetSfxMute(bool mute) {
    S().sfxMute = mute;
    // Effects are cut off, not turned down like music: unmuting does not bring them back, even
    // looping ones.
    if (mute) S().backend->StopAllEffects();
}

bool SoundManager::sfxMute() { return S().sfxMute; }

void SoundManager::Update() {
    State& s = S();
    // An empty name means no music is wanted; otherwise silence means the last clip has ended.
    if (s.musicSet.empty() || s.backend->IsMusicPlaying()) return;
    const MusicSet* set = FindSet(s.musicSet);
    if (!set || set->clips.empty()) return;
    // Wraps around: after clip 2 of 3 comes (2 + 1) % 3 = 0.
    s.musicIndex = (s.musicIndex + 1) % set->clips.size();
    StartSetClip(*set);
}

void SoundManager::Reset() {
    State& s = S();
    s.backend->StopMusic();
    s.backend->StopAllEffects();
    // A backend that is already silent is kept and only its record cleared, so a pointer from
    // silent() stays valid across a reset.
    if (!silent()) s.backend = std::make_unique<SilentAudio>();
    if (SilentAudio* quiet = silent()) quiet->ClearPlayed();
    s.library.Reset();
    s.libraryLooked = false;
    s.musicSet.clear();
    s.musicIndex = 0;
    s.musicMute = false;
    s.sfxMute = false;
}

// --- AudioSource -----------------------------------------------------------------------

void AudioSource::OnEnable() {
    // Runs on each enable, so a source that is switched off and on again starts its sound anew.
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    // Stopping first keeps a source to one sound of its own; with effects muted it stays stopped.
    Stop();
    AudioClip* c = clip.Get();
    if (!c || SoundManager::sfxMute()) return;
    SoundLibrary* lib = SoundManager::library();
    // The volume is fixed at this moment; changing the field later affects the next Play only.
    channel_ = SoundManager::backend().PlayEffect(*c, volume * (lib ? lib->effectsVolume : 1.0f), loop);
}

void AudioSource::Stop() {
    if (channel_ >= 0) SoundManager::backend().StopEffect(channel_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const { return channel_ >= 0 && SoundManager::backend().IsEffectPlaying(channel_); }

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    // The channel is not stored, so one-shots overlap, and Stop and isPlaying do not cover them. A
    // volume of 0.5 and a scale of 0.5 pass on 0.25, before the library's own factor.
    SoundManager::PlaySfx(oneShot, volume * volumeScale);
}

} // namespace engine

ENGINE_REGISTER_TYPE(engine::SoundLibrary, "SoundLibrary", engine::DataAsset)
ENGINE_REGISTER_TYPE(engine::AudioSource, "AudioSource", engine::Script)
