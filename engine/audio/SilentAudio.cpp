/*
 * Simulates playback by storing the time at which each sound would end and comparing it with the
 * real-time clock whenever someone asks.
 */
#include <algorithm>
#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

double SilentAudio::Now() { return Time::realtimeSinceStartupAsDouble(); }

int SilentAudio::PlayEffect(AudioClip& clip, float volume, bool loop) {
    played_.push_back({clip.name, volume, loop, false});
    // Finished effects are dropped here, so the list does not grow with every sound played; loops,
    // marked by a negative end, stay until stopped.
    std::erase_if(effects_, [](const Effect& e) { return e.ends >= 0.0 && e.ends <= Now(); });
    // Numbers are not reused, so stopping an old channel cannot hit a later sound.
    const int channel = nextChannel_++;
    effects_.push_back({channel, loop ? -1.0 : Now() + clip.length});
    return channel;
}

void SilentAudio::StopEffect(int channel) {
    std::erase_if(effects_, [channel](const Effect& e) { return e.channel == channel; });
}

bool SilentAudio::IsEffectPlaying(int channel) const {
    return std::any_of(effects_.begin(), effects_.end(),
                       [&](const Effect& e) { return e.channel == channel && (e.ends < 0.0 || e.ends > Now()); });
}

bool SilentAudio::PlayMusic(AudioClip& clip, float volume, bool loop) {
    played_.push_back({clip.name, volume, loop, true});
    musicVolume_ = volume;
    musicEnds_ = loop ? std::numeric_limits<double>::infinity() : Now() + clip.length;
    return true;
}

bool SilentAudio::IsMusicPlaying() const { return musicEnds_ >= 0.0 && musicEnds_ > Now(); }

} // namespace engine
