/*
 * Finds the font file and opens it through SDL_ttf on the first request for each pixel size,
 * keeping the result for later requests. The library is started by the first valid Get and shut
 * down with the cache, which owns the fonts it hands out.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetFile.h"

namespace engine {

std::string FontCache::DefaultPath() {
    const std::filesystem::path assets = Engine::assetsDir();
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!assets.empty() && std::filesystem::is_regular_file(assets / FONT_FILE, ec) &&
        AssetFile::IsInside(assets, assets / FONT_FILE)) {
        return (assets / FONT_FILE).string();
    }
    const std::filesystem::path shipped = std::filesystem::path(QUILLRUN_SHIPPED_ASSETS_DIR) / FONT_FILE;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
    return {};
}

FontCache& FontCache::Shared() {
    static FontCache cache;
    return cache;
}

void FontCache::Closer::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

FontCache::~FontCache() {
    // Fonts must be closed while SDL_ttf is still running; left to member destruction, they would
    // close after TTF_Quit.
    fonts_.clear();
    if (initOk_) TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize) {
    if (pixelSize < 1) return nullptr;
    // Starting the library is tried once; after a failure each later call returns null.
    if (!initTried_) {
        initTried_ = true;
        initOk_ = TTF_Init() == 0;
        if (!initOk_) Log::Warning("[Font] TTF_Init failed: {0}; text sizes are estimated", TTF_GetError());
    }
    if (!initOk_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it == fonts_.end()) {
        const std::string file = path_.empty() ? DefaultPath() : path_;
        TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
        if (!font && !fontWarned_) {
            fontWarned_ = true;
            if (file.empty()) {
                Log::Error("[Font] The game's font {0} is missing (looked in the assets folder and in {1}); text "
                           "sizes are estimated",
                           FONT_FILE, QUILLRUN_SHIPPED_ASSETS_DIR);
            } else {
                Log::Error("[Font] Font '{0}' could not be opened: {1}; text sizes are estimated", file,
                           TTF_GetError());
            }
        }
        // A failed open is stored as well, so that size is not tried again until SetPath clears
        // the map.
        it = fonts_.emplace(pixelSize, std::unique_ptr<TTF_Font, Closer>(font)).first;
    }
    return it->second.get();
}

void FontCache::SetPath(std::string path) {
    // This closes the fonts, so pointers obtained from Get earlier are invalid from here on.
    fonts_.clear();
    path_ = std::move(path);
    fontWarned_ = false;
}

} // namespace engine
