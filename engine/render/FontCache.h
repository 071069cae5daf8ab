#pragma once
// The engine's one font, opened once per pixel size and shared by text layout and
// text drawing. By default it is DejaVu Sans, shipped with the game as
// assets/Fonts/DejaVuSans.ttf (its licence beside it): the assets folder in use
// is looked in first, then the copy of the build. Main thread only, so no locks.
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static constexpr const char* FONT_FILE = "Fonts/DejaVuSans.ttf";
    // The default font's file, or empty when neither place has it.
    static std::string DefaultPath();

    static FontCache& Shared();
    ~FontCache();

    // Null when the font is unavailable at this size (logged once); callers estimate.
    TTF_Font* Get(int pixelSize);
    // Switches the font file (drops the opened sizes; a new failure is logged again);
    // empty: the default.
    void SetPath(std::string path);
    const std::string& path() const { return path_; }

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    std::string path_;
    bool initTried_ = false;
    bool initOk_ = false;
    bool fontWarned_ = false;
    // A null entry remembers a size that failed to open.
    std::map<int, std::unique_ptr<TTF_Font, Closer>> fonts_;
};

} // namespace engine
