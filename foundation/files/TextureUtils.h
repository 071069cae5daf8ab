#pragma once
// Textures to and from files: PNG or JPG by the file name, or the raw pixel
// bytes; optionally in the persistent data folder with the file name kept under
// a preference key. Every texture made here belongs to the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Tolvane {

// Layouts of raw pixel files. A texture is written in its own layout (RGBA32).
enum class TextureFormat { RGBA32 = 0, ARGB32 = 1, RGB24 = 2 };

class TextureUtils {
public:
    static bool Save(const engine::Texture2D& texture, const std::string& filePath);
    static bool SaveToPersistentDataPath(const engine::Texture2D& texture, const std::string& filename);
    static bool SaveAsPlayerPrefs(const engine::Texture2D& texture, const std::string& filename,
                                  const std::string& key);
    // Texture i goes to stem + i in three digits + extension (shot.png: shot000.png, ...).
    static bool SaveAsPlayerPrefs(const std::vector<const engine::Texture2D*>& textures, const std::string& fileName,
                                  const std::string& key);
    static std::string GetPlayerPrefsTexturePath(const std::string& key);

    // Null for a missing file (no log) and for bytes that do not decode (logged).
    static std::unique_ptr<engine::Texture2D> LoadTexture(const std::string& filePath);
    static std::unique_ptr<engine::Texture2D> LoadFromPersistentDataPath(const std::string& filename);
    static std::unique_ptr<engine::Texture2D> LoadTextureFromPlayerPrefs(const std::string& key);
    // One entry per stored name, null where the file is missing.
    static std::vector<std::unique_ptr<engine::Texture2D>> LoadTexturesFromPlayerPrefs(const std::string& key);
    static std::unique_ptr<engine::Texture2D> LoadTextureFromBytes(const std::vector<std::uint8_t>& bytes);

    static bool SaveAsBytes(const engine::Texture2D& texture, const std::string& filePath);
    static bool SaveAsBytesToPersistentDataPath(const engine::Texture2D& texture, const std::string& fileName);
    static bool SaveAsBytesToPlayerPrefs(const engine::Texture2D& texture, const std::string& fileName,
                                         const std::string& key);
    // The pixels are filled but not applied; a file of the wrong size is refused (logged).
    static std::unique_ptr<engine::Texture2D> LoadImageFromBytes(const std::string& filePath, TextureFormat format,
                                                                 int width, int height);
    static std::unique_ptr<engine::Texture2D>
    LoadPersistentDataImageFromBytes(const std::string& filename, TextureFormat format, int width, int height);
    static std::unique_ptr<engine::Texture2D>
    LoadPlayerPrefsImageFromBytes(const std::string& key, TextureFormat format, int width, int height);

    // A sprite over the whole texture, pivot at the centre.
    static std::unique_ptr<engine::Sprite> LoadSprite(const std::string& filePath);
    // Reads the render texture back; the previous drawing target is active again afterwards.
    static std::unique_ptr<engine::Texture2D> ToTexture2D(engine::RenderTexture& renderTexture,
                                                          bool isTransParent = false);
};

} // namespace Tolvane
