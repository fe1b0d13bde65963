#pragma once
// A UTF-8 label drawn with a TrueType font (by default the shipped DejaVu Sans). Supports alignment,
// word wrap, best fit (the largest size from m_MaxSize down to m_MinSize that fits) and rich-text tags:
// <b>…</b>, <i>…</i> (kept upright), <size=N>…</size>, <color=#rgb|#rrggbb|#rrggbbaa|name>…</color>
// (the value may be quoted). Unknown or unclosed tags show as plain text. The layout is computed when
// the text, its size or its rectangle changes, not every frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutVersion.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// One styled stretch of a rich text, before layout.
struct TextSpan {
    std::string text;
    Color color;
    bool hasColor = false;
    int size = 0;  // 0: the label's own size
    bool bold = false;
};

// Splits rich text into spans. Without `rich`, one span with the whole text.
std::vector<TextSpan> ParseRichText(const std::string& text, bool rich);
// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black, yellow, cyan, magenta,
// grey/gray, orange, purple, brown, lime, clear). False for anything else.
bool ParseUiColor(const std::string& value, Color& out);

class Text : public Graphic {
public:
    enum class FontStyle { Normal = 0, Bold = 1 };
    enum class HorizontalWrap { Wrap = 0, Overflow = 1 };
    enum class VerticalWrap { Truncate = 0, Overflow = 1 };

    Text();

    const std::string& GetText() const { return m_Text; }
    // A new text or size changes the label's natural size, which layouts read.
    void SetText(std::string text) {
        if (text == m_Text) return;
        m_Text = std::move(text);
        NaturalSizeChanged();
    }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) {
        if (size == m_FontSize) return;
        m_FontSize = size;
        NaturalSizeChanged();
    }
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }

    void DrawGraphic(UiDrawContext& context) override;
    // Unwrapped size of the text in canvas units.
    Vec2 GetPreferredSize() override;
    // The text with tags removed (what a reader sees).
    std::string GetPlainText() const;
    // Font size chosen by the latest layout (differs from m_FontSize with best fit).
    int GetLaidOutFontSize() const { return m_Layout.fontSize; }
    int GetLaidOutLineCount() const { return static_cast<int>(m_Layout.lines.size()); }

    std::string m_Text;
    std::string m_Font = "Fonts/DejaVuSans";  // resource path of a .ttf under the assets folder
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    float m_LineSpacing = 1.0f;
    HorizontalWrap m_HorizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap m_VerticalOverflow = VerticalWrap::Truncate;

private:
    struct Run {
        std::string text;
        Color color;
        bool hasColor = false;
        int pixelSize = 0;
        bool bold = false;
        float x = 0, width = 0, height = 0;
    };
    struct Line {
        int firstRun = 0, runCount = 0;
        float width = 0, height = 0, top = 0;
    };
    struct Layout {
        std::vector<Run> runs;
        std::vector<Line> lines;
        float width = 0, height = 0;
        bool widthFits = true;
        int fontSize = 0;
        // What the layout was made for.
        std::string text;
        float boxW = -1, boxH = -1, scale = -1;
        int requestedSize = -1;
        long long settings = -1;
        bool valid = false;
    };

    long long SettingsKey() const;
    FontId FontOn(RenderDevice& device);
    void BuildLayout(RenderDevice& device, Layout& layout, int fontSize, float scale, float maxWidth);
    void EnsureLayout(RenderDevice& device, float boxW, float boxH, float scale);

    Layout m_Layout;
    Layout m_Preferred;
    Layout m_PreferredWrapped;
    RenderDevice* m_FontDevice = nullptr;
    FontId m_FontId = kNoFont;
    std::string m_FontLoaded;
    std::string m_FontFile;
};

}  // namespace engine
