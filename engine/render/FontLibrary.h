#pragma once
// TrueType fonts opened per pixel size, shared by the devices that measure or draw text. Needs no video
// device, so the null device measures text exactly as the real ones do.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The same path twice yields the same id. A missing file is logged once and yields kNoFont.
    FontId Load(const std::string& path);
    // The opened face for a size, or nullptr for an unknown font or when the file cannot be opened.
    TTF_Font* Face(FontId font, int pixelSize, bool bold);
    // Width of the widest line and height of all lines. Without a face: an estimate of half the pixel
    // size per character and 1.2 pixel sizes per line.
    Vec2 Measure(FontId font, int pixelSize, std::string_view utf8, bool bold);
    // Distance between the tops of two lines.
    int LineSkip(FontId font, int pixelSize, bool bold);

    // Splits at '\n'; an empty text is one empty line.
    static std::vector<std::string_view> SplitLines(std::string_view utf8);
    static int CountCodePoints(std::string_view utf8);

private:
    struct FontFiles {
        std::string regular;
        std::string bold;  // empty: synthesised from the regular face
    };
    bool m_TtfReady = false;
    std::vector<FontFiles> m_Fonts;  // index = id - 1
    std::map<std::tuple<FontId, int, bool>, TTF_Font*> m_Faces;
};

}  // namespace engine
