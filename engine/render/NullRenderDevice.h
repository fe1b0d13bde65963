#pragma once
// A device that draws nothing and counts what it was asked to do, for logic tests and runs without any
// pixels. Textures and fonts are still read for their sizes, so layout behaves as on a real device.
#include <unordered_map>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct NullRenderCounts {
    int frames = 0;  // EndFrame calls
    int textures = 0;
    int rects = 0;  // filled and outlined
    int lines = 0;
    int polygons = 0;
    int triangleBatches = 0;
    int texts = 0;
    int clipPushes = 0;
    int clipPops = 0;
};

class NullRenderDevice : public RenderDevice {
public:
    explicit NullRenderDevice(int width = 1280, int height = 720);

    RenderMode Mode() const override { return RenderMode::Null; }
    void BeginFrame(Color clear) override;
    void EndFrame() override { ++m_Counts.frames; }
    Size2i Size() const override { return m_Size; }

    // Default arguments repeat the interface's, so calls through the concrete type read the same.
    void DrawTexture(TextureId, Rect, Rect, float = 0, Vec2 = {0.5f, 0.5f}, bool = false, bool = false,
                     Color = Color::White()) override {
        ++m_Counts.textures;
    }
    void FillRect(Rect, Color) override { ++m_Counts.rects; }
    void DrawRectOutline(Rect, Color, float = 1) override { ++m_Counts.rects; }
    void DrawLine(Vec2, Vec2, Color, float = 1) override { ++m_Counts.lines; }
    void DrawPolygon(std::span<const Vec2>, Color, float = 1, bool = true) override { ++m_Counts.polygons; }
    void FillTriangles(std::span<const Vertex>, std::span<const int> = {}, TextureId = kNoTexture) override {
        ++m_Counts.triangleBatches;
    }
    void DrawText(FontId, int, std::string_view, Vec2, Color, bool = false) override { ++m_Counts.texts; }
    Vec2 MeasureText(FontId font, int pixelSize, std::string_view utf8, bool bold = false) override;

    void PushClipRect(Rect) override;
    void PopClipRect() override;
    void SetBlendMode(BlendMode) override {}

    // There are no pixels: both answer false.
    bool CaptureToPng(const std::string& path) override;
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) override;

    TextureId LoadTexture(const std::string& path) override;
    TextureId CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override { m_Textures.erase(texture); }
    Size2i TextureSize(TextureId texture) const override;
    bool IsPlaceholder(TextureId texture) const override;
    FontId LoadFont(const std::string& path) override { return m_Fonts.Load(path); }

    const NullRenderCounts& Counts() const { return m_Counts; }
    int ClipDepth() const { return m_ClipDepth; }

private:
    struct TextureInfo {
        Size2i size;
        bool placeholder = false;
    };
    TextureId Add(Size2i size, bool placeholder);

    Size2i m_Size;
    NullRenderCounts m_Counts;
    int m_ClipDepth = 0;
    FontLibrary m_Fonts;
    std::unordered_map<TextureId, TextureInfo> m_Textures;
    TextureId m_NextTexture = 1;
};

}  // namespace engine
