#pragma once
// A sound: the bytes of a WAV file under Resources and its length, read from the file's
// header. The playing backend turns the bytes into its own form on first use, so clips
// load the same with or without a sound device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    std::vector<std::uint8_t> data; // the whole file
    std::string assetPath;
    float length = 0.0f; // seconds
    int frequency = 0;
    int channels = 0;

    // Reads a WAV file's format and length; false (the clip unchanged) when it is not one.
    static bool ReadWaveHeader(const std::vector<std::uint8_t>& bytes, AudioClip& clip);

    // Kept by the backend that plays it (its decoded form).
    std::shared_ptr<void> backendData;
};

} // namespace engine
