#pragma once
// Where sounds go: the SDL2_mixer device, or the silent backend that keeps time and
// records what it was asked (no device, headless runs and tests). Effects overlap on
// channels of their own; music plays one clip at a time.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // A channel number, or -1 when the sound cannot play (no free channel, bad clip).
    virtual int PlayEffect(AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopEffect(int channel) = 0;
    virtual void StopAllEffects() = 0;
    virtual bool IsEffectPlaying(int channel) const = 0;
    virtual bool PlayMusic(AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// Plays nothing; a sound "plays" for its clip's length of real time.
class SilentAudio final : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
        bool music;
    };

    const char* name() const override { return "silent"; }
    int PlayEffect(AudioClip& clip, float volume, bool loop) override;
    void StopEffect(int channel) override;
    void StopAllEffects() override { effects_.clear(); }
    bool IsEffectPlaying(int channel) const override;
    bool PlayMusic(AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override { musicEnds_ = -1.0; }
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }

    // Everything asked to play, in order.
    const std::vector<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    float musicVolume() const { return musicVolume_; }

private:
    struct Effect {
        int channel;
        double ends; // < 0: loops until stopped
    };
    static double Now();
    std::vector<Played> played_;
    std::vector<Effect> effects_;
    int nextChannel_ = 1;
    double musicEnds_ = -1.0; // < 0: none; infinity: looping
    float musicVolume_ = 1.0f;
};

// Opens the default device through SDL2_mixer; null (logged) when none opens.
std::unique_ptr<AudioBackend> OpenMixerAudio();

} // namespace engine
