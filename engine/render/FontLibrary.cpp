/*
 * Hands out font ids for file paths and opens each font face the first time a given size and
 * weight is asked for. Load only registers the files; Face opens and caches, and Measure and
 * LineSkip go through Face, falling back to estimates when it gives nullptr. The library owns the
 * opened faces until its destructor runs, so callers must not close them or use them afterwards.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// For "fonts/Main.ttf" this looks for "fonts/Main-Bold.ttf". The error_code overload reports a
// failed lookup as false instead of throwing, and the empty result tells Face to embolden the
// regular file.
std::string BoldSibling(const std::string& path) {
    std::filesystem::path p(path);
    std::filesystem::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
    std::error_code ec;
    return std::filesystem::is_regular_file(bold, ec) ? bold.string() : std::string();
}

}  // namespace

FontLibrary::FontLibrary() {
    m_TtfReady = TTF_Init() == 0;
    if (!m_TtfReady) LogError("Fonts: TTF_Init failed: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Faces must be closed before TTF_Quit, and the map may hold nullptr for files that failed to
    // open.
    for (auto& [key, face] : m_Faces) {
        if (face) TTF_CloseFont(face);
    }
    if (m_TtfReady) TTF_Quit();
}

FontId FontLibrary::Load(const std::string& path) {
    for (size_t i = 0; i < m_Fonts.size(); ++i) {
        // Entries are never removed or reordered, so an id stays valid for the library's lifetime.
        if (m_Fonts[i].regular == path) return static_cast<FontId>(i + 1);
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        LogError("Fonts: font file not found: {}", path);
        return kNoFont;
    }
    m_Fonts.push_back({path, BoldSibling(path)});
    return static_cast<FontId>(m_Fonts.size());
}

TTF_Font* FontLibrary::Face(FontId font, int pixelSize, bool bold) {
    // The range test must come before m_Fonts[font - 1] is read.
    if (!m_TtfReady || font == kNoFont || font > m_Fonts.size() || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(font, pixelSize, bold);
    auto found = m_Faces.find(key);
    if (found != m_Faces.end()) return found->second;

    const FontFiles& files = m_Fonts[font - 1];
    bool synthesise = bold && files.bold.empty();
    const std::string& file = (bold && !synthesise) ? files.bold : files.regular;
    TTF_Font* face = TTF_OpenFont(file.c_str(), pixelSize);
    if (!face) {
        LogError("Fonts: cannot open {} at {} px: {}", file, pixelSize, TTF_GetError());
    } else if (synthesise) {
        // The style is set on the face itself. Since the key includes the weight, the regular face
        // of the same size is a separate object and stays plain.
        TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    }
    m_Faces[key] = face;  // a failure is remembered so it is logged once
    return face;
}

int FontLibrary::LineSkip(FontId font, int pixelSize, bool bold) {
    TTF_Font* face = Face(font, pixelSize, bold);
    if (face) return TTF_FontLineSkip(face);
    return static_cast<int>(std::lround(pixelSize * 1.2f));
}

Vec2 FontLibrary::Measure(FontId font, int pixelSize, std::string_view utf8, bool bold) {
    TTF_Font* face = Face(font, pixelSize, bold);
    auto lines = SplitLines(utf8);
    float widest = 0;
    for (std::string_view line : lines) {
        int w = 0, h = 0;
        if (face) {
            // TTF_SizeUTF8 needs a terminated string, which a view into a longer text is not.
            std::string text(line);
            if (!text.empty()) TTF_SizeUTF8(face, text.c_str(), &w, &h);
        } else {
            // Without a face, four characters at 20 px count as 40 px wide.
            w = static_cast<int>(std::lround(CountCodePoints(line) * pixelSize * 0.5f));
        }
        widest = std::max(widest, static_cast<float>(w));
    }
    return {widest, static_cast<float>(LineSkip(font, pixelSize, bold) * static_cast<int>(lines.size()))};
}

// The views point into the caller's text, which must outlive them. A trailing newline yields a
// last empty line, so "a\n" measures two lines high.
std::vector<std::string_view> FontLibrary::SplitLines(std::string_view utf8) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(utf8.substr(start));
            return lines;
        }
        lines.push_back(utf8.substr(start, end - start));
        start = end + 1;
    }
}

int FontLibrary::CountCodePoints(std::string_view utf8) {
    int count = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the previous code point
    }
    return count;
}

}  // namespace engine
