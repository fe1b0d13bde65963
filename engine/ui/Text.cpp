/*
 * Lays out and draws a label of styled text. ParseRichText turns tags into spans, BuildLayout cuts
 * the spans into words, spaces and breaks and packs them into lines of runs, and DrawGraphic
 * aligns those lines in the screen rectangle and draws them. Layouts are kept together with the
 * inputs they were made for and rebuilt when a stored input differs: one serves drawing at screen
 * scale, two serve GetPreferredSize at scale 1. FontOn remembers a single device and font id, so
 * it has to be asked again whenever the device may have changed.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/MainDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    Color color;
};
// Names are in lower case because ParseUiColor lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"clear", {0, 0, 0, 0}},
};

// Returns -1 for a character that isn't a hex digit. The cast to unsigned char matters: tolower is
// undefined for negative values, which bytes of UTF-8 text can have.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Strips one pair of matching quotes. A lone quote or a mismatched pair is returned unchanged.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// A preferred size can be asked for outside a draw, when there is no context to take a device
// from.
RenderDevice& MeasuringDevice() {
    RenderDevice* main = MainRenderDevice();
    return main ? *main : Sprite::Device();
}

// The styles open at one point of the text. Colours and sizes are stacks, so a closing tag brings
// back the enclosing value; bold and italic are counters, so in "<b>a<b>b</b>c</b>" the "c" is
// still bold.
struct StyleState {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
};

// Applies one tag; false when it is not a tag we know (it is then shown as text).
bool ApplyTag(const std::string& tag, StyleState& st) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "i") return ++st.italic, true;
    // A closing tag with nothing open returns false and so appears as text. This also keeps the
    // counters from going negative and the stacks from being popped when empty.
    if (tag == "/b") return st.bold > 0 ? (--st.bold, true) : false;
    if (tag == "/i") return st.italic > 0 ? (--st.italic, true) : false;
    if (tag == "/color") return !st.colors.empty() ? (st.colors.pop_back(), true) : false;
    if (tag == "/size") return !st.sizes.empty() ? (st.sizes.pop_back(), true) : false;
    if (tag.rfind("color=", 0) == 0) {
        Color c;
        if (!ParseUiColor(Unquote(tag.substr(6)), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        std::string v = Unquote(tag.substr(5));
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        // The whole value must be a number from 1 to 1000: "20" passes, while "20px" stops at "p"
        // and is refused.
        if (v.empty() || *end != '\0' || n <= 0 || n > 1000) return false;
        st.sizes.push_back(static_cast<int>(n));
        return true;
    }
    return false;
}

// Appends to the last span when the style is equal, so tags that change nothing visible don't
// split the text. Italic isn't part of a span: "a<i>b</i>c" ends up as the single span "abc".
void PushText(std::vector<TextSpan>& spans, const StyleState& st, const std::string& text) {
    if (text.empty()) return;
    TextSpan span;
    span.hasColor = !st.colors.empty();
    if (span.hasColor) span.color = st.colors.back();
    span.size = st.sizes.empty() ? 0 : st.sizes.back();
    span.bold = st.bold > 0;
    if (!spans.empty()) {
        TextSpan& last = spans.back();
        if (last.hasColor == span.hasColor && (!span.hasColor || last.color == span.color) &&
            last.size == span.size && last.bold == span.bold) {
            last.text += text;
            return;
        }
    }
    span.text = text;
    spans.push_back(std::move(span));
}

// Words, runs of spaces and line breaks: the units line breaking works with.
enum class PieceKind { Word, Space, Break };
// Works on single bytes. That is fine for UTF-8, where the bytes of a multi-byte character never
// equal a space, tab or newline, so no character is cut in two.
PieceKind KindOf(char c) {
    return c == '\n' ? PieceKind::Break : (c == ' ' || c == '\t') ? PieceKind::Space : PieceKind::Word;
}

}  // namespace

// `out` is written only on success.
bool ParseUiColor(const std::string& value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        std::string hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        // All digits are checked first, so the -1 of HexDigit never gets into the sums below.
        for (char c : hex) {
            if (HexDigit(c) < 0) return false;
        }
        float ch[4] = {1, 1, 1, 1};
        bool shortForm = hex.size() <= 4;
        size_t channels = shortForm ? hex.size() : hex.size() / 2;
        for (size_t i = 0; i < channels; ++i) {
            // A short digit is doubled by the factor 17: "f" becomes 255 and "8" becomes 136, the
            // same as "88". So "#f80" gives 1, 0.533, 0, and alpha keeps its preset 1.
            int v = shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
            ch[i] = v / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::string lower;
    for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kNamedColors) {
        if (lower == named.name) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<TextSpan> ParseRichText(const std::string& text, bool rich) {
    std::vector<TextSpan> spans;
    StyleState st;
    if (!rich) {
        PushText(spans, st, text);
        return spans;
    }
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                // ApplyTag changes `st`, but the text collected so far belongs to the style before
                // the tag, so that style is copied first.
                StyleState before = st;
                if (ApplyTag(tag, st)) {
                    PushText(spans, before, pending);
                    pending.clear();
                    i = close + 1;
                    continue;
                }
            }
        }
        // A "<" that starts no known tag is taken as one plain character and the scan goes on
        // right behind it. In "1 < 2 <b>x</b>" the first "<" reaches to the ">" of the real tag
        // and is refused, yet "<b>" is still found afterwards.
        pending += text[i++];
    }
    PushText(spans, st, pending);
    return spans;
}

Text::Text() {
    // m_Color belongs to the base class, so it can't be set in a member initializer list.
    m_Color = {0.196f, 0.196f, 0.196f, 1};
}

std::string Text::GetPlainText() const {
    std::string plain;
    for (const auto& span : ParseRichText(m_Text, m_RichText)) plain += span.text;
    return plain;
}

// Packs the layout settings into one number, each in its own group of digits. The defaults (sizes
// 10 and 40, rich text on, spacing 1) give 80324100. Alignment and vertical overflow are left out
// because DrawGraphic reads them on each call.
long long Text::SettingsKey() const {
    long long key = m_BestFit ? 1 : 0;
    key = key * 1000 + m_MinSize;
    key = key * 1000 + m_MaxSize;
    key = key * 2 + (m_RichText ? 1 : 0);
    key = key * 2 + static_cast<int>(m_HorizontalOverflow);
    key = key * 2 + static_cast<int>(m_FontStyle);
    key = key * 1000 + static_cast<long long>(std::lround(m_LineSpacing * 100));
    return key;
}

FontId Text::FontOn(RenderDevice& device) {
    // Asking again is cheap for a known font; a missing one is asked once per device and font path.
    bool fontChanged = m_FontLoaded != m_Font;
    if (fontChanged) {
        m_FontLoaded = m_Font;
        m_FontFile = JoinPath(AssetsPath(), m_Font + ".ttf");
    }
    if (fontChanged || m_FontDevice != &device || m_FontId != kNoFont) {
        m_FontDevice = &device;
        m_FontId = device.LoadFont(m_FontFile);
    }
    return m_FontId;
}

// Fills `layout` from scratch but leaves the fields that record its inputs to the caller. A
// `maxWidth` of 0 or less turns wrapping off.
void Text::BuildLayout(RenderDevice& device, Layout& layout, int fontSize, float scale, float maxWidth) {
    FontId font = FontOn(device);
    layout.runs.clear();
    layout.lines.clear();
    layout.fontSize = fontSize;
    layout.widthFits = true;
    bool wrap = m_HorizontalOverflow == HorizontalWrap::Wrap && maxWidth > 0;
    bool baseBold = m_FontStyle == FontStyle::Bold;
    int basePx = std::max(1, static_cast<int>(std::lround(fontSize * scale)));

    Line line;
    float x = 0;
    bool wrappedStart = false;
    auto lineHeightOf = [&](int px, bool bold) { return device.MeasureText(font, px, "Ag", bold).y; };
    auto finishLine = [&](bool wrapped) {
        // A line without runs, such as one between two newlines, still takes the height of the
        // base font.
        if (line.height <= 0) line.height = lineHeightOf(basePx, baseBold);
        line.runCount = static_cast<int>(layout.runs.size()) - line.firstRun;
        layout.lines.push_back(line);
        line = Line{};
        line.firstRun = static_cast<int>(layout.runs.size());
        x = 0;
        wrappedStart = wrapped;
    };
    for (const TextSpan& span : ParseRichText(m_Text, m_RichText)) {
        // Sizes from tags shrink and grow with best fit: <size=28> in a label of size 14 tried at
        // 20 gives 28 * 20 / 14 = 40 pixels at scale 1. The product starts with the float `scale`,
        // so nothing is lost to integer division.
        int px = span.size > 0 ? std::max(1, static_cast<int>(std::lround(span.size * scale * fontSize /
                                                                          std::max(1, m_FontSize))))
                               : basePx;
        bool bold = baseBold || span.bold;
        size_t i = 0;
        while (i < span.text.size()) {
            PieceKind kind = KindOf(span.text[i]);
            size_t j = i + 1;
            while (kind != PieceKind::Break && j < span.text.size() && KindOf(span.text[j]) == kind) ++j;
            std::string piece = span.text.substr(i, j - i);
            i = j;
            if (kind == PieceKind::Break) {
                finishLine(false);
                continue;
            }
            if (kind == PieceKind::Space && x == 0 && wrappedStart) continue;
            float w = device.MeasureText(font, px, piece, bold).x;
            // The x > 0 test keeps a word wider than the box from opening line after line. Words
            // are never split: such a word stays whole on its line and clears widthFits, which
            // makes best fit try a smaller size.
            if (wrap && kind == PieceKind::Word && x > 0 && x + w > maxWidth) finishLine(true);
            if (wrap && w > maxWidth) layout.widthFits = false;
            // Only a run of the current line may be extended; without the firstRun test, text
            // would be added to the line above.
            Run* last =
                layout.runs.size() > static_cast<size_t>(line.firstRun) ? &layout.runs.back() : nullptr;
            if (last && last->pixelSize == px && last->bold == bold && last->hasColor == span.hasColor &&
                (!span.hasColor || last->color == span.color)) {
                last->text += piece;
                last->width += w;
            } else {
                Run run;
                run.text = std::move(piece);
                run.color = span.color;
                run.hasColor = span.hasColor;
                run.pixelSize = px;
                run.bold = bold;
                run.x = x;
                run.width = w;
                run.height = lineHeightOf(px, bold);
                line.height = std::max(line.height, run.height);
                layout.runs.push_back(std::move(run));
            }
            x += w;
            // Spaces move x but not the line width, so trailing ones don't disturb alignment. With
            // maxWidth 100, a word of 60, a space of 5 and another word of 60, the second word
            // wraps (65 + 60 > 100) and the first line is 60 wide.
            if (kind == PieceKind::Word) line.width = x;
        }
    }
    // Closes the last line, so there is at least one line even for empty text, and a trailing
    // newline adds an empty one.
    finishLine(false);
    float top = 0;
    layout.width = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        Line& l = layout.lines[i];
        // Spacing goes in front of each line but the first: two lines of height 20 at spacing 1.5
        // have tops 0 and 30 and a total height of 50.
        if (i > 0) top += (l.height * m_LineSpacing - l.height);
        l.top = top;
        top += l.height;
        layout.width = std::max(layout.width, l.width);
    }
    layout.height = top;
}

void Text::EnsureLayout(RenderDevice& device, float boxW, float boxH, float scale) {
    Layout& l = m_Layout;
    long long settings = SettingsKey();
    if (l.valid && l.text == m_Text && l.boxW == boxW && l.boxH == boxH && l.scale == scale &&
        l.requestedSize == m_FontSize && l.settings == settings) {
        return;
    }
    if (m_BestFit) {
        // Tries sizes downwards and builds a full layout for each, so limits of 10 and 40 can cost
        // 31 builds; the cache test above spares that on unchanged frames. With horizontal
        // overflow widthFits stays true and only the height decides.
        int size = std::max(m_MinSize, m_MaxSize);
        for (; size > m_MinSize; --size) {
            BuildLayout(device, l, size, scale, boxW);
            if (l.widthFits && l.height <= boxH) break;
        }
        // Reached at the minimum only when no larger size fitted. After a break the size is larger
        // and `l` already holds the right layout.
        if (size == m_MinSize) BuildLayout(device, l, size, scale, boxW);
    } else {
        BuildLayout(device, l, m_FontSize, scale, boxW);
    }
    l.text = m_Text;
    l.boxW = boxW;
    l.boxH = boxH;
    l.scale = scale;
    l.requestedSize = m_FontSize;
    l.settings = settings;
    l.valid = true;
}

// Measures at scale 1 with m_FontSize, even when best fit is on. The width returned is always the
// unwrapped one; only the height follows the current width, so text 200 wide that wraps to two
// lines of 20 in a width of 120 gives 200 by 40.
Vec2 Text::GetPreferredSize() {
    RenderDevice& device = MeasuringDevice();
    long long settings = SettingsKey();
    // The two cached layouts are separate from m_Layout, so measuring doesn't throw away the
    // layout used for drawing.
    auto ensure = [&](Layout& l, float width) {
        if (l.valid && l.text == m_Text && l.requestedSize == m_FontSize && l.settings == settings &&
            l.boxW == width) {
            return;
        }
        BuildLayout(device, l, m_FontSize, 1.0f, width);
        l.text = m_Text;
        l.requestedSize = m_FontSize;
        l.settings = settings;
        l.boxW = width;
        l.valid = true;
    };
    ensure(m_Preferred, 0);
    // Wrapped text grows downwards: its preferred height is the height at its current width.
    float width = GetRectTransform()->GetSize().x;
    if (m_HorizontalOverflow == HorizontalWrap::Overflow || width <= 0 || width >= m_Preferred.width) {
        return {m_Preferred.width, m_Preferred.height};
    }
    ensure(m_PreferredWrapped, width);
    return {m_Preferred.width, m_PreferredWrapped.height};
}

void Text::DrawGraphic(UiDrawContext& context) {
    if (m_Text.empty()) return;
    RectTransform* rt = GetRectTransform();
    Rect box = rt->GetScreenRect();
    float scale = std::fabs(GetTransform()->GetLossyScale().y);
    if (scale <= 0) return;
    EnsureLayout(context.device, box.w, box.h, scale);
    // Asked again because EnsureLayout may return early without touching the font, and measuring
    // may have used another device in between.
    FontId font = FontOn(context.device);
    int align = static_cast<int>(m_Alignment);
    // The anchor values form a grid of three columns and three rows: MiddleRight is 5, so 5 % 3 =
    // 2 gives the factor 1 and 5 / 3 = 1 gives 0.5.
    float hFactor = (align % 3) * 0.5f;
    float vFactor = (align / 3) * 0.5f;
    float startY = box.y + (box.h - m_Layout.height) * vFactor;
    // Text that is too tall starts at the top edge whatever the alignment, so truncation cuts
    // lines from the end only.
    if (m_VerticalOverflow == VerticalWrap::Truncate && m_Layout.height > box.h) startY = box.y;
    for (size_t li = 0; li < m_Layout.lines.size(); ++li) {
        const Line& line = m_Layout.lines[li];
        // Half a pixel of slack absorbs rounding. In a box 50 high, lines of 20 end at 20, 40 and
        // 60, so the third is dropped; the first line is drawn even if it doesn't fit.
        bool outside = line.top + line.height > box.h + 0.5f;
        if (m_VerticalOverflow == VerticalWrap::Truncate && li > 0 && outside) break;
        float lineX = box.x + (box.w - line.width) * hFactor;
        for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const Run& run = m_Layout.runs[r];
            Color own = EffectiveColor();
            // A tag's colour replaces the label's own but is still multiplied by the tint and by
            // the label's effective alpha, so coloured words fade along with the rest.
            Color c = run.hasColor ? Color{run.color.r * GetTint().r, run.color.g * GetTint().g,
                                           run.color.b * GetTint().b, run.color.a * own.a}
                                   : own;
            c.a *= context.alpha;
            if (c.a <= 0) continue;
            Vec2 topLeft{lineX + run.x, startY + line.top + (line.height - run.height)};
            context.device.DrawText(font, run.pixelSize, run.text, topLeft, c, run.bold);
        }
    }
}

}  // namespace engine
