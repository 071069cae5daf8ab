/*
 * Turns pixel images into PNG or JPEG bytes and back with stb, and reads and writes them as files.
 * PixelImage keeps its bottom row first while stb works from the top, so encoding and decoding
 * both flip the rows. Encoders report failure as an empty result, which WriteFile relies on.
 * WriteFile fills a temporary file beside the target and renames it into place, so the target
 * holds either its old contents or the complete new image.
 */
#include "engine/render/ImageCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/AssetFile.h"

// stb's code is compiled here once; its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// A 4 by 3 image must hold exactly 12 pixels. The encoders test this first, because the row copies
// trust width and height; the product is taken in size_t, where it does not overflow an int.
bool Valid(const PixelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// stb writes rows top to bottom.
std::vector<Color32> TopDown(const PixelImage& image) {
    std::vector<Color32> rows(image.pixels.size());
    const auto w = static_cast<std::size_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, row 0 lands in row 2 and row 1 stays.
        std::memcpy(&rows[static_cast<std::size_t>(image.height - 1 - y) * w], &image.pixels[y * w],
                    sizeof(Color32) * w);
    }
    return rows;
}

// stb may deliver the output in several pieces, so each is added to the end of the vector passed
// as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> ImageCodec::EncodePNG(const PixelImage& image) {
    std::vector<std::uint8_t> out;
    if (!Valid(image)) return out;
    const std::vector<Color32> rows = TopDown(image);
    // Four bytes per pixel, so a row spans width * 4 bytes. A failure discards any part already
    // appended.
    if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, rows.data(), image.width * 4)) out.clear();
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJPG(const PixelImage& image, int quality) {
    std::vector<std::uint8_t> out;
    if (!Valid(image)) return out;
    const std::vector<Color32> rows = TopDown(image);
    // JPEG has no alpha, so stb leaves that channel out; a quality of 0 becomes 1 and 150 becomes
    // 100.
    if (!stbi_write_jpg_to_func(Append, &out, image.width, image.height, 4, rows.data(), std::clamp(quality, 1, 100))) {
        out.clear();
    }
    return out;
}

bool ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, PixelImage& image) {
    // stb takes the length as an int, so anything longer is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes
    // per pixel; channels only receives the file's own number.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return false;
    PixelImage decoded;
    decoded.width = w;
    decoded.height = h;
    decoded.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::memcpy(&decoded.pixels[static_cast<std::size_t>(h - 1 - y) * w], data + y * rowBytes, rowBytes);
    }
    stbi_image_free(data);
    // Assigned only at the very end, so on failure the caller's image is unchanged.
    image = std::move(decoded);
    return true;
}

bool ImageCodec::ReadFile(const std::filesystem::path& file, PixelImage& image) {
    const FileRead read = FileRead::Of(file, AssetFile::MAX_BYTES);
    if (!read.ok()) return false;
    const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    return Decode(bytes, image);
}

bool ImageCodec::WriteFile(const std::filesystem::path& file, const PixelImage& image) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The lowered extension decides: shot.JPG becomes a JPEG, while shot.bmp or a name with no
    // extension gets PNG data.
    const std::vector<std::uint8_t> bytes = (ext == ".jpg" || ext == ".jpeg") ? EncodeJPG(image, 90) : EncodePNG(image);
    if (bytes.empty()) {
        Log::Error("[ImageCodec] Nothing to write to '{0}'", file.string());
        return false;
    }
    // Only over a regular file, or a new name in a folder that exists: never
    // through a link, over a device or a folder, and no folders made.
    struct stat target {};
    // lstat looks at a link itself and not at its destination, so a link fails the regular file
    // test.
    if (::lstat(file.c_str(), &target) == 0) {
        if (!S_ISREG(target.st_mode)) {
            Log::Error("[ImageCodec] Could not write '{0}': it is not a regular file", file.string());
            return false;
        }
    } else if (errno != ENOENT) {
        Log::Error("[ImageCodec] Could not write '{0}': {1}", file.string(), std::strerror(errno));
        return false;
    }
    // A bare name such as shot.png has no parent path, so the current folder is checked.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
        Log::Error("[ImageCodec] Could not write '{0}': the folder {1} does not exist", file.string(),
                   folder.string());
        return false;
    }
    // A temporary of its own, made new (never an existing name or a link).
    std::string temp = file.string() + ".XXXXXX";
    // mkstemp writes the chosen name into temp, which the rename needs later. Sharing the target's
    // folder keeps that rename within one file system.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("[ImageCodec] Could not write '{0}': {1}", file.string(), std::strerror(errno));
        return false;
    }
    (void)::fchmod(fd, 0644);
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < bytes.size()) {
        // A write may take only part: after 1000 of 4000 bytes the next one starts at byte 1000.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // Interrupted by a signal before anything was written, so the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    // Kept now, because close may overwrite errno.
    std::string error = ok ? std::string() : std::strerror(errno);
    // Some write errors surface only at close, so this counts as a failure too, but an earlier
    // error keeps its message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // Reached only with the data completely written and the file closed; rename replaces an
    // existing target in one step.
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    // Failures from the first write onward meet here.
    if (!ok) {
        Log::Error("[ImageCodec] Could not write '{0}': {1}", file.string(), error);
        ::unlink(temp.c_str());
    }
    return ok;
}

} // namespace engine
