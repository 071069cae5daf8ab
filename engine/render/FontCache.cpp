#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

FontCache& FontCache::Shared() {
    static FontCache cache;
    return cache;
}

void FontCache::Closer::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

FontCache::~FontCache() {
    fonts_.clear();
    if (initOk_) TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize) {
    if (pixelSize < 1) return nullptr;
    if (!initTried_) {
        initTried_ = true;
        initOk_ = TTF_Init() == 0;
        if (!initOk_) Log::Warning("[Font] TTF_Init failed: {0}; text sizes are estimated", TTF_GetError());
    }
    if (!initOk_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
        if (!font && !fontWarned_) {
            fontWarned_ = true;
            Log::Warning("[Font] Font '{0}' could not be opened: {1}; text sizes are estimated", path_, TTF_GetError());
        }
        it = fonts_.emplace(pixelSize, std::unique_ptr<TTF_Font, Closer>(font)).first;
    }
    return it->second.get();
}

void FontCache::SetPath(std::string path) {
    fonts_.clear();
    path_ = std::move(path);
    fontWarned_ = false;
}

} // namespace engine
