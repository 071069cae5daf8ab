/*
 * Teaches Resources to turn a .wav file into an AudioClip. The loader is registered during static
 * initialisation; it reads the file, has ReadWaveHeader walk the chunks for format and length, and
 * returns a clip only when both steps succeed. No samples are decoded here: the raw bytes go into
 * the clip as read.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/AssetFile.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {
// Little-endian, as RIFF stores numbers: bytes 44 AC 00 00 give 44100. The top byte is widened to
// unsigned before its shift, since 128 or more shifted by 24 does not fit an int. The caller must
// keep at + 3 inside the buffer.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

[[maybe_unused]] const bool loaderAdded = [] {
    Resources::AddLoader("wav", [](const std::filesystem::path& file, const std::string& path) {
        const FileRead read = FileRead::Of(file, AssetFile::MAX_BYTES);
        if (!read.ok()) {
            Log::Error("[AudioClip] Resources/{0}.wav: cannot be read: {1}", path, read.error);
            return std::unique_ptr<Object>();
        }
        std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
        auto clip = std::make_unique<AudioClip>();
        if (!AudioClip::ReadWaveHeader(bytes, *clip)) {
            Log::Error("[AudioClip] Resources/{0}.wav: not a PCM WAV file", path);
            return std::unique_ptr<Object>();
        }
        clip->data = std::move(bytes);
        clip->assetPath = path;
        clip->name = file.stem().string();
        return std::unique_ptr<Object>(std::move(clip));
    });
    return true;
}();
} // namespace

bool AudioClip::ReadWaveHeader(const std::vector<std::uint8_t>& b, AudioClip& clip) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    int rate = 0, channels = 0, bits = 0;
    std::uint32_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    // Chunks: id, size, body (padded to an even size); sizes are checked against the file.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap.
        if (size > b.size() - body) {
            if (std::memcmp(b.data() + at, "data", 4) != 0) return false;
            dataBytes = static_cast<std::uint32_t>(b.size() - body); // a cut file plays what it has
            haveData = true;
            break;
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            dataBytes = size;
            haveData = true;
        }
        // A 5-byte chunk takes up 6 bytes; without the pad byte the next id would be read one byte
        // early.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData || rate <= 0 || channels <= 0 || bits <= 0) return false;
    clip.frequency = rate;
    clip.channels = channels;
    // 176400 data bytes at 44100 Hz, 2 channels and 16 bits give 176400 / (44100 * 2 * 2) = 1
    // second.
    clip.length = static_cast<float>(static_cast<double>(dataBytes) / (rate * channels * (bits / 8.0)));
    return true;
}

} // namespace engine
