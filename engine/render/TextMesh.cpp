/*
 * Measures, places and draws a block of text at an object's position. Draw derives a whole pixel
 * size from LineHeight and the context's scale, then resolves the font, measures the block,
 * anchors it and aligns each line within it. GetWorldBounds has no context, so it measures at a
 * fixed reference size on another device and converts back to world units. Font and measurements
 * are kept in mutable members that the const methods refresh when their inputs change.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/MainDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr float kFontPixelsPerUnit = 100;

// Calls f(line, index) for each '\n'-separated line; returns the number of lines.
template <typename F>
int ForEachLine(std::string_view text, F&& f) {
    // Empty text still yields one empty line, and "a\n" yields "a" and an empty line, so the
    // returned count is at least 1 and can be divided by.
    int index = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), index++);
        if (end == std::string_view::npos) return index;
        start = end + 1;
    }
}

RenderDevice& MeasuringDevice() {
    RenderDevice* device = MainRenderDevice();
    return device ? *device : Sprite::Device();
}

}  // namespace

void TextMesh::SetFont(std::string resourcePath) {
    m_Font = std::move(resourcePath);
}

float TextMesh::LineHeight() const {
    const Transform* transform = GetTransform();
    // The absolute value keeps the height positive on a mirrored object. Font size 32, character
    // size 1 and y scale 2 give 0.64 units.
    float scale = transform ? std::fabs(transform->GetLossyScale().y) : 1.0f;
    return m_FontSize * m_CharacterSize / kFontPixelsPerUnit * scale;
}

FontId TextMesh::ResolveFont(RenderDevice& device) const {
    if (m_FontDevice == &device && m_LoadedFont == m_Font) return m_FontId;
    // The device and path are recorded before loading, so a failure is remembered too: a bad path
    // is not logged again until the font or device differs from the last call.
    m_FontDevice = &device;
    m_LoadedFont = m_Font;
    m_FontId = kNoFont;
    if (m_Font.empty()) return m_FontId;
    if (!Resources::IsSafePath(m_Font)) {
        LogError("TextMesh on '{}': font path '{}' is not a resource path", GetName(), m_Font);
        return m_FontId;
    }
    m_FontId = device.LoadFont(JoinPath(AssetsPath(), m_Font + ".ttf"));
    return m_FontId;
}

Vec2 TextMesh::Measure(RenderDevice& device, int pixelSize) const {
    return MeasureCached(m_BoundsBlock, device, ResolveFont(device), pixelSize);
}

// Every input passed to MeasureText must be part of this comparison, or a stale size would be
// returned. Bounds and drawing use separate blocks because their pixel sizes usually differ and
// would keep evicting each other.
Vec2 TextMesh::MeasureCached(MeasuredBlock& cache, RenderDevice& device, FontId font, int pixelSize) const {
    if (cache.device != &device || cache.font != font || cache.pixelSize != pixelSize || cache.bold != m_Bold ||
        cache.text != m_Text) {
        cache.device = &device;
        cache.font = font;
        cache.pixelSize = pixelSize;
        cache.bold = m_Bold;
        cache.text = m_Text;
        cache.size = device.MeasureText(font, pixelSize, m_Text, m_Bold);
    }
    return cache.size;
}

Vec2 TextMesh::AnchorFraction() const {
    int index = static_cast<int>(m_Anchor);
    if (index < 0 || index > 8) index = static_cast<int>(Anchor::MiddleCenter);
    // MiddleRight is 5: column 2 and row 1, so (1, 0.5). Rows count downwards from the top.
    return {(index % 3) * 0.5f, (index / 3) * 0.5f};
}

std::optional<Rect> TextMesh::GetWorldBounds() const {
    if (m_Text.empty() || !GetTransform()) return std::nullopt;
    float lineHeight = LineHeight();
    if (lineHeight <= 0) return std::nullopt;
    // At least 1, because the next step divides by it. With a line height of 0.64 and 32 pixels, a
    // block 100 pixels wide covers 2 units.
    int referencePx = std::max(1, static_cast<int>(std::lround(m_FontSize * m_CharacterSize)));
    Vec2 px = Measure(MeasuringDevice(), referencePx);
    float unitsPerPixel = lineHeight / referencePx;
    float w = px.x * unitsPerPixel, h = px.y * unitsPerPixel;
    Vec2 anchor = AnchorFraction();
    Vec3 p = GetTransform()->GetPosition();
    // World y points up, so the top lies above the anchor point; Draw subtracts instead because
    // screen y points down.
    float left = p.x - anchor.x * w, top = p.y + anchor.y * h;
    return Rect{left, top - h, w, h};
}

void TextMesh::Draw(const RenderContext& context) {
    if (m_Text.empty()) return;
    Vec3 position = GetTransform()->GetPosition();
    int pixelSize = static_cast<int>(std::lround(LineHeight() * context.PixelsPerUnit(position.z)));
    if (pixelSize < 1) return;
    RenderDevice& device = context.device;
    FontId font = ResolveFont(device);
    Vec2 block = MeasureCached(m_DrawBlock, device, font, pixelSize);
    Vec2 anchor = AnchorFraction();
    Vec2 origin = context.ToScreen(position);
    Vec2 topLeft{origin.x - anchor.x * block.x, origin.y - anchor.y * block.y};
    int alignment = static_cast<int>(m_Alignment);
    float align = (alignment < 0 || alignment > 2 ? 1 : alignment) * 0.5f;
    int lines = ForEachLine(m_Text, [](std::string_view, int) {});
    float lineStep = block.y / static_cast<float>(lines);
    ForEachLine(m_Text, [&](std::string_view line, int index) {
        // An empty line draws nothing but has used up its index, so the lines after it keep their
        // spacing.
        if (line.empty()) return;
        // A single line is the block itself.
        float lineWidth = lines == 1 ? block.x : device.MeasureText(font, pixelSize, line, m_Bold).x;
        // In a block 100 pixels wide, a right-aligned line of 60 starts 40 pixels in.
        Vec2 at{topLeft.x + (block.x - lineWidth) * align, topLeft.y + lineStep * static_cast<float>(index)};
        device.DrawText(font, pixelSize, line, at, m_Color, m_Bold);
    });
}

}  // namespace engine
