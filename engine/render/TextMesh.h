#pragma once
// Text in the world (labels over objects, floating numbers). A line is fontSize × characterSize / 100
// world units high times the object's y scale (font pixels at 100 pixels per unit, like sprites), drawn
// upright at the object's position through the device's DrawText. The anchor says which point of the
// text block sits at the object's position; the alignment places each line inside the block.
//
// Template fields: "text", "font" (resource path of a .ttf under the assets folder), "fontSize",
// "characterSize", "color", "bold", "anchor" (0..8: upper left, upper centre, upper right, middle left,
// middle centre, middle right, lower left, lower centre, lower right), "alignment" (0 left, 1 centre,
// 2 right), "sortingOrder", "sortingLayerName".
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
public:
    // Which point of the text block sits at the object's position. (The UI's labels have an enum of
    // the same values; this one is nested so both headers can meet in one file.)
    enum class Anchor {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans";

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const std::string& GetFont() const { return m_Font; }
    void SetFont(std::string resourcePath);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool GetBold() const { return m_Bold; }
    void SetBold(bool bold) { m_Bold = bold; }
    Anchor GetAnchor() const { return m_Anchor; }
    void SetAnchor(Anchor anchor) { m_Anchor = anchor; }
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment) { m_Alignment = alignment; }

    // Height of one line in world units, the object's scale included.
    float LineHeight() const;

    std::optional<Rect> GetWorldBounds() const override;
    void Draw(const RenderContext& context) override;

private:
    friend void RegisterRenderComponents();
    FontId ResolveFont(RenderDevice& device) const;
    // Size of the text block in pixels at `pixelSize`, measured on `device`.
    Vec2 Measure(RenderDevice& device, int pixelSize) const;
    // The block's top-left corner relative to the anchor point, as fractions of its size.
    Vec2 AnchorFraction() const;

    std::string m_Text;
    std::string m_Font = kDefaultFont;
    int m_FontSize = 32;
    float m_CharacterSize = 1;
    Color m_Color;
    bool m_Bold = false;
    Anchor m_Anchor = Anchor::MiddleCenter;
    Alignment m_Alignment = Alignment::Center;

    mutable RenderDevice* m_FontDevice = nullptr;
    mutable std::string m_LoadedFont;
    mutable FontId m_FontId = kNoFont;

    // The last size measured for one use (the bounds, the drawing): a text that stays the same, as
    // most do from frame to frame, is not shaped again.
    struct MeasuredBlock {
        RenderDevice* device = nullptr;
        FontId font = kNoFont;
        int pixelSize = 0;
        bool bold = false;
        std::string text;
        Vec2 size;
    };
    Vec2 MeasureCached(MeasuredBlock& cache, RenderDevice& device, FontId font, int pixelSize) const;
    mutable MeasuredBlock m_BoundsBlock;
    mutable MeasuredBlock m_DrawBlock;
};

}  // namespace engine
