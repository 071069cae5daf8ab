#pragma once
// Music sets and sound-effect groups by name, with mute switches for each, over the
// playing backend. The sets and groups come from the settings asset "SoundLibrary":
//
//   { "type": "SoundLibrary", "fields": {
//       "musicSets": [ { "name": "Menu", "clips": [{"asset": "Sounds/Music/Menu"}], "volume": 0.6 } ],
//       "soundGroups": [ { "name": "hit", "clips": [{"asset": "Sounds/hit"}] } ],
//       "soundsFolder": "Sounds" } }
//
// A set plays its clips in turn and starts over (a one-clip set loops). Effects are one-shots
// that overlap; a clip by name is "<soundsFolder>/<name>". Muted effects are not played;
// muted music keeps its place and is only silenced.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"

namespace engine {

// A named list of clips: a music set or a sound-effect group.
struct SoundSet {
    std::string name;
    std::vector<Ref<AudioClip>> clips;
    float volume = 1.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("clips", clips);
        v.Field("volume", volume);
    }
};
using MusicSet = SoundSet;
using SoundGroup = SoundSet;

class SoundLibrary : public DataAsset {
public:
    std::vector<MusicSet> musicSets;
    std::vector<SoundGroup> soundGroups;
    std::string soundsFolder = "Sounds";
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;

    void VisitFields(FieldVisitor& v) {
        v.Field("musicSets", musicSets);
        v.Field("soundGroups", soundGroups);
        v.Field("soundsFolder", soundsFolder);
        v.Field("effectsVolume", effectsVolume);
        v.Field("musicVolume", musicVolume);
    }
};

class SoundManager {
public:
    // Tries the sound device; stays silent (logged) when none opens. The program calls this;
    // tests and headless runs keep the silent backend.
    static bool OpenDevice();
    // Replaces the backend (null: a new silent one).
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // The silent backend when it is the one in use, else null.
    static SilentAudio* silent();

    // The library in use: the resource "SoundLibrary" unless one was set.
    static SoundLibrary* library();
    static void SetLibrary(SoundLibrary* library);

    // --- music ----------------------------------------------------------------------
    // Switches to the named set; the set already playing goes on. False (logged) for an
    // unknown set or one without clips.
    static bool PlayMusic(std::string_view setName);
    static void StopMusic();
    static const std::string& currentMusicSet();
    static void SetMusicMute(bool mute);
    static bool musicMute();

    // --- effects --------------------------------------------------------------------
    // One-shot at the library's effect volume times `volume`; the channel, or -1 when it
    // did not play (muted, no clip).
    static int PlaySfx(AudioClip* clip, float volume = 1.0f);
    // The clip "<soundsFolder>/<name>".
    static int PlaySfx(std::string_view clipName, float volume = 1.0f);
    // A clip of the group at random; null (logged) for an unknown or empty group.
    static AudioClip* GetClipFromGroup(std::string_view groupName);
    static int PlaySfxFromGroup(std::string_view groupName);
    static void StopAllSfx();
    static void SetSfxMute(bool mute);
    static bool sfxMute();

    // Moves a music set on to its next clip when one ends (the frame calls this).
    static void Update();
    // Back to the silent backend with nothing playing and nothing muted (engine start).
    static void Reset();
};

// A sound source on an object: its clip, played on demand or when enabled, and one-shots
// that overlap through the sound manager's effects.
class AudioSource : public Script {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void VisitFields(FieldVisitor& v) {
        v.Field("clip", clip);
        v.Field("volume", volume);
        v.Field("loop", loop);
        v.Field("playOnAwake", playOnAwake);
    }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

private:
    int channel_ = -1;
};

} // namespace engine
