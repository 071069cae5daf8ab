// The SDL2_mixer device. Effects use any free channel but the first, which carries the
// music, so one-shots overlap each other and never cut the music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int CHANNELS = 24;
constexpr int MUSIC_CHANNEL = 0;

// Maps 0..1 to the mixer's 0..128, clamping first; the 0.5 rounds to nearest, so 0.7 gives 90
// (from 89.6) and not 89.
int Volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Decodes a clip on its first play and keeps the chunk in backendData, so later plays reuse it.
// Null means decoding failed; nothing is stored then, so the next play tries again.
Mix_Chunk* ChunkOf(AudioClip& clip) {
    if (!clip.backendData) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.data.data(), static_cast<int>(clip.data.size()));
        // The 1 makes the mixer close rw itself, whether or not loading succeeds.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("[Audio] '{0}' cannot be decoded: {1}", clip.assetPath, Mix_GetError());
            return nullptr;
        }
        clip.backendData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    return static_cast<Mix_Chunk*>(clip.backendData.get());
}

class MixerAudio final : public AudioBackend {
public:
    // Playback is halted before the device closes, and the subsystem quit pairs with the init in
    // OpenMixerAudio.
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "SDL2_mixer"; }

    int PlayEffect(AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return -1;
        int channel = -1;
        // Searched by hand because asking the mixer for any free channel (-1) could hand out the
        // music channel.
        for (int c = MUSIC_CHANNEL + 1; c < CHANNELS; ++c) {
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
        }
        if (channel < 0) return -1; // every channel busy: the new one-shot is dropped
        // A channel keeps the volume of its previous sound, so it is set again for each play,
        // before the sound starts.
        Mix_Volume(channel, Volume(volume));
        return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
    void StopEffect(int channel) override {
        // The range check also stops -1, PlayEffect's failure value, which the mixer would take as
        // every channel, music included.
        if (channel > MUSIC_CHANNEL && channel < CHANNELS) Mix_HaltChannel(channel);
    }
    void StopAllEffects() override {
        for (int c = MUSIC_CHANNEL + 1; c < CHANNELS; ++c) Mix_HaltChannel(c);
    }
    bool IsEffectPlaying(int channel) const override {
        return channel > MUSIC_CHANNEL && channel < CHANNELS && Mix_Playing(channel) != 0;
    }
    bool PlayMusic(AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return false;
        Mix_Volume(MUSIC_CHANNEL, Volume(volume));
        // Playing on a busy channel replaces its sound, so the old music needs no separate stop.
        return Mix_PlayChannel(MUSIC_CHANNEL, chunk, loop ? -1 : 0) == MUSIC_CHANNEL;
    }
    void StopMusic() override { Mix_HaltChannel(MUSIC_CHANNEL); }
    bool IsMusicPlaying() const override { return Mix_Playing(MUSIC_CHANNEL) != 0; }
    void SetMusicVolume(float volume) override { Mix_Volume(MUSIC_CHANNEL, Volume(volume)); }
};

} // namespace

std::unique_ptr<AudioBackend> OpenMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("[Audio] No sound device ({0}): sound is silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("[Audio] The sound device did not open ({0}): sound is silent", Mix_GetError());
        // No MixerAudio exists yet to undo the init in its destructor, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer starts with 8 channels; PlayEffect's search up to channel 23 needs all of these.
    Mix_AllocateChannels(CHANNELS);
    return std::make_unique<MixerAudio>();
}

} // namespace engine
