#pragma once
// The engine's one font (DejaVu Sans by default), opened once per pixel size and
// shared by text layout and text drawing. Main thread only, so no locks.
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache& Shared();
    ~FontCache();

    // Null when the font is unavailable at this size (logged once); callers estimate.
    TTF_Font* Get(int pixelSize);
    // Switches the font file (drops the opened sizes; a new failure is logged again).
    void SetPath(std::string path);
    const std::string& path() const { return path_; }

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    std::string path_ = DEFAULT_FONT_PATH;
    bool initTried_ = false;
    bool initOk_ = false;
    bool fontWarned_ = false;
    // A null entry remembers a size that failed to open.
    std::map<int, std::unique_ptr<TTF_Font, Closer>> fonts_;
};

} // namespace engine
