#include "foundation/files/TextureUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/files/FileUtils.h"

namespace Tolvane {

using engine::Log;
using engine::PlayerPrefs;
using engine::Texture2D;

namespace {

// The preference store's text-array form: items joined by a newline.
constexpr char LIST_SEPARATOR = '\n';

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string_view caller) {
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto error = engine::DurableFile::Write(path, view)) {
        Log::Error("{0} - could not write {1}: {2}", caller, path, *error);
        return false;
    }
    return true;
}

// Ok: the bytes; Missing: none without a log; anything else: none, logged.
std::optional<std::string> ReadBytes(const std::string& path, std::string_view caller) {
    auto read = engine::DurableFile::Read(path);
    if (read.status == engine::DurableFile::ReadStatus::Ok) return std::move(read.bytes);
    if (read.status != engine::DurableFile::ReadStatus::Missing) {
        Log::Error("{0} - could not read {1}: {2}", caller, path, read.error.empty() ? "not a file" : read.error);
    }
    return std::nullopt;
}

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGB24 ? 3 : 4; }

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(LIST_SEPARATOR, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

} // namespace

bool TextureUtils::Save(const Texture2D& texture, const std::string& filePath) {
    if (filePath.empty()) {
        Log::Error("TextureUtils:Save - filePath cannot be empty");
        return false;
    }
    std::string lower = Lower(filePath);
    bool jpg = lower.ends_with(".jpg") || lower.ends_with("jpeg");
    std::vector<std::uint8_t> bytes = jpg ? texture.EncodeToJPG() : texture.EncodeToPNG();
    if (bytes.empty()) {
        Log::Error("TextureUtils:Save - could not encode the texture for {0}", filePath);
        return false;
    }
    return WriteBytes(filePath, bytes, "TextureUtils:Save");
}

bool TextureUtils::SaveToPersistentDataPath(const Texture2D& texture, const std::string& filename) {
    if (filename.empty()) {
        Log::Error("TextureUtils:SaveInPersistentDataPath - filename cannot be empty");
        return false;
    }
    auto path = FileUtils::PersistentDataPath(filename, "TextureUtils:SaveInPersistentDataPath");
    return path && Save(texture, *path);
}

bool TextureUtils::SaveAsPlayerPrefs(const Texture2D& texture, const std::string& filename, const std::string& key) {
    if (filename.empty()) {
        Log::Error("TextureUtils:SaveAsPlayerPrefs - filename cannot be empty");
        return false;
    }
    // A name that may not be stored is refused before the key is touched.
    if (!FileUtils::PersistentDataPath(filename, "TextureUtils:SaveAsPlayerPrefs")) return false;
    PlayerPrefs::SetString(key, filename);
    return SaveToPersistentDataPath(texture, PlayerPrefs::GetString(key));
}

bool TextureUtils::SaveAsPlayerPrefs(const std::vector<const Texture2D*>& textures, const std::string& fileName,
                                     const std::string& key) {
    if (fileName.empty()) {
        Log::Error("TextureUtils:SaveAsPlayerPrefs - filename cannot be empty");
        return false;
    }
    if (!FileUtils::PersistentDataPath(fileName, "TextureUtils:SaveAsPlayerPrefs")) return false;
    // A name without an extension numbers its files all the same (shot: shot000, shot001).
    std::size_t dot = fileName.rfind('.');
    std::size_t slash = fileName.find_last_of("/\\");
    if (dot != std::string::npos && slash != std::string::npos && dot < slash) dot = std::string::npos;
    std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    std::vector<std::string> names;
    bool ok = true;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%03zu", i);
        names.push_back(stem + number + extension);
        ok = (textures[i] && SaveToPersistentDataPath(*textures[i], names.back())) && ok;
    }
    if (names.empty()) {
        PlayerPrefs::DeleteKey(key);
        return ok;
    }
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i ? std::string(1, LIST_SEPARATOR) : "") + names[i];
    PlayerPrefs::SetString(key, joined);
    return ok;
}

std::string TextureUtils::GetPlayerPrefsTexturePath(const std::string& key) {
    if (key.empty()) {
        Log::Error("TextureUtils:GetPlayerPrefsTexturePath - key cannot be empty");
        return {};
    }
    if (!PlayerPrefs::HasKey(key)) {
        Log::Error("TextureUtils:GetPlayerPrefsTexturePath - key not found");
        return {};
    }
    return FileUtils::PersistentDataPath(PlayerPrefs::GetString(key), "TextureUtils:GetPlayerPrefsTexturePath")
        .value_or(std::string());
}

std::unique_ptr<Texture2D> TextureUtils::LoadTexture(const std::string& filePath) {
    if (filePath.empty()) {
        Log::Error("TextureUtils:LoadImage - filePath cannot be empty");
        return nullptr;
    }
    auto bytes = ReadBytes(filePath, "TextureUtils:LoadImage");
    if (!bytes) return nullptr;
    auto texture = std::make_unique<Texture2D>(2, 2);
    if (!texture->LoadImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()))) {
        Log::Error("TextureUtils:LoadImage - {0} holds no PNG or JPG image", filePath);
        return nullptr;
    }
    return texture;
}

std::unique_ptr<Texture2D> TextureUtils::LoadFromPersistentDataPath(const std::string& filename) {
    if (filename.empty()) {
        Log::Error("FileUtils:LoadPersistentDataImage - filename cannot be empty");
        return nullptr;
    }
    auto path = FileUtils::PersistentDataPath(filename, "FileUtils:LoadPersistentDataImage");
    return path ? LoadTexture(*path) : nullptr;
}

std::unique_ptr<Texture2D> TextureUtils::LoadTextureFromPlayerPrefs(const std::string& key) {
    if (key.empty()) {
        Log::Error("FileUtils:LoadPlayerPrefsImage - key cannot be empty");
        return nullptr;
    }
    if (!PlayerPrefs::HasKey(key)) {
        Log::Error("FileUtils:LoadPlayerPrefsImage - key not found");
        return nullptr;
    }
    return LoadFromPersistentDataPath(PlayerPrefs::GetString(key));
}

std::vector<std::unique_ptr<Texture2D>> TextureUtils::LoadTexturesFromPlayerPrefs(const std::string& key) {
    std::vector<std::unique_ptr<Texture2D>> out;
    if (key.empty()) {
        Log::Error("FileUtils:LoadPlayerPrefsImage - key cannot be empty");
        return out;
    }
    if (!PlayerPrefs::HasKey(key)) {
        Log::Error("FileUtils:LoadPlayerPrefsImage - key not found");
        return out;
    }
    for (const std::string& name : SplitList(PlayerPrefs::GetString(key)))
        out.push_back(LoadFromPersistentDataPath(name));
    return out;
}

std::unique_ptr<Texture2D> TextureUtils::LoadTextureFromBytes(const std::vector<std::uint8_t>& bytes) {
    auto texture = std::make_unique<Texture2D>(2, 2);
    if (!texture->LoadImage(bytes)) {
        Log::Error("TextureUtils:LoadTextureFromBytes - the bytes hold no PNG or JPG image");
        return nullptr;
    }
    return texture;
}

bool TextureUtils::SaveAsBytes(const Texture2D& texture, const std::string& filePath) {
    if (filePath.empty()) {
        Log::Error("FileUtils:SaveImageAsBytes - filePath cannot be empty");
        return false;
    }
    const auto& pixels = texture.GetPixels32();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const auto& p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    return WriteBytes(filePath, bytes, "FileUtils:SaveImageAsBytes");
}

bool TextureUtils::SaveAsBytesToPersistentDataPath(const Texture2D& texture, const std::string& fileName) {
    if (fileName.empty()) {
        Log::Error("FileUtils:SavePersistentDataImageAsBytes - filename cannot be empty");
        return false;
    }
    auto path = FileUtils::PersistentDataPath(fileName, "FileUtils:SavePersistentDataImageAsBytes");
    return path && SaveAsBytes(texture, *path);
}

bool TextureUtils::SaveAsBytesToPlayerPrefs(const Texture2D& texture, const std::string& fileName,
                                            const std::string& key) {
    if (fileName.empty()) {
        Log::Error("FileUtils:SavePlayerPrefsImageAsBytes - filename cannot be empty");
        return false;
    }
    if (!FileUtils::PersistentDataPath(fileName, "FileUtils:SavePlayerPrefsImageAsBytes")) return false;
    PlayerPrefs::SetString(key, fileName);
    return SaveAsBytesToPersistentDataPath(texture, PlayerPrefs::GetString(key));
}

std::unique_ptr<Texture2D> TextureUtils::LoadImageFromBytes(const std::string& filePath, TextureFormat format,
                                                            int width, int height) {
    if (filePath.empty()) {
        Log::Error("FileUtils:LoadImageFromBytes - filePath cannot be empty");
        return nullptr;
    }
    auto bytes = ReadBytes(filePath, "FileUtils:LoadImageFromBytes");
    if (!bytes) return nullptr;
    int bpp = BytesPerPixel(format);
    if (width <= 0 || height <= 0 ||
        bytes->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp) {
        Log::Error("FileUtils:LoadImageFromBytes - {0} does not hold {1} x {2} pixels", filePath, width, height);
        return nullptr;
    }
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes->data());
    for (std::size_t i = 0; i < pixels.size(); ++i, b += bpp) {
        switch (format) {
        case TextureFormat::RGBA32: pixels[i] = engine::Color32(b[0], b[1], b[2], b[3]); break;
        case TextureFormat::ARGB32: pixels[i] = engine::Color32(b[1], b[2], b[3], b[0]); break;
        case TextureFormat::RGB24: pixels[i] = engine::Color32(b[0], b[1], b[2], 255); break;
        }
    }
    auto texture = std::make_unique<Texture2D>(width, height);
    texture->SetPixels32(std::move(pixels));
    return texture;
}

std::unique_ptr<Texture2D> TextureUtils::LoadPersistentDataImageFromBytes(const std::string& filename,
                                                                          TextureFormat format, int width, int height) {
    if (filename.empty()) {
        Log::Error("FileUtils:LoadPersistentDataImageFromBytes - filename cannot be empty");
        return nullptr;
    }
    auto path = FileUtils::PersistentDataPath(filename, "FileUtils:LoadPersistentDataImageFromBytes");
    return path ? LoadImageFromBytes(*path, format, width, height) : nullptr;
}

std::unique_ptr<Texture2D> TextureUtils::LoadPlayerPrefsImageFromBytes(const std::string& key, TextureFormat format,
                                                                       int width, int height) {
    if (key.empty()) {
        Log::Error("FileUtils:LoadPlayerPrefsImageFromBytes - key cannot be empty");
        return nullptr;
    }
    if (!PlayerPrefs::HasKey(key)) {
        Log::Error("FileUtils:LoadPlayerPrefsImageFromBytes - key not found");
        return nullptr;
    }
    return LoadPersistentDataImageFromBytes(PlayerPrefs::GetString(key), format, width, height);
}

std::unique_ptr<engine::Sprite> TextureUtils::LoadSprite(const std::string& filePath) {
    auto texture = LoadTexture(filePath);
    if (!texture) return nullptr;
    return engine::Sprite::Create(std::move(texture), engine::Vector2(0.5f, 0.5f));
}

std::unique_ptr<Texture2D> TextureUtils::ToTexture2D(engine::RenderTexture& renderTexture, bool isTransParent) {
    int w = renderTexture.width();
    int h = renderTexture.height();
    auto texture = std::make_unique<Texture2D>(w, h);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(&renderTexture);
    bool read = texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    engine::RenderTexture::SetActive(previous);
    if (!read) Log::Warning("TextureUtils:ToTexture2D - the render texture could not be read");
    if (!isTransParent) {
        // No alpha channel: every pixel is opaque.
        std::vector<engine::Color32> pixels = texture->GetPixels32();
        for (auto& p : pixels) p.a = 255;
        texture->SetPixels32(std::move(pixels));
    }
    texture->Apply();
    return texture;
}

} // namespace Tolvane
