#pragma once
// Everything the window and offscreen devices share: drawing through an SDL_Renderer, the texture
// table, fonts and the bounded cache of rendered text. Subclasses own the renderer's target.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRendererDevice : public RenderDevice {
public:
    // Upper bound of rendered text lines kept as textures; the least recently drawn goes first.
    static constexpr size_t kTextCacheCapacity = 256;

    ~SdlRendererDevice() override;

    void BeginFrame(Color clear) override;
    Size2i Size() const override;

    // Default arguments repeat the interface's, so calls through the concrete type read the same.
    void DrawTexture(TextureId texture, Rect srcPixels, Rect dstScreen, float rotationDeg = 0,
                     Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                     Color tint = Color::White()) override;
    void FillRect(Rect rect, Color color) override;
    void DrawRectOutline(Rect rect, Color color, float width = 1) override;
    void DrawLine(Vec2 a, Vec2 b, Color color, float width = 1) override;
    void DrawPolygon(std::span<const Vec2> points, Color color, float width = 1, bool closed = true) override;
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices = {},
                       TextureId texture = kNoTexture) override;
    void DrawText(FontId font, int pixelSize, std::string_view utf8, Vec2 topLeft, Color color,
                  bool bold = false) override;
    Vec2 MeasureText(FontId font, int pixelSize, std::string_view utf8, bool bold = false) override;

    void PushClipRect(Rect rect) override;
    void PopClipRect() override;
    void SetBlendMode(BlendMode mode) override;

    bool CaptureToPng(const std::string& path) override;
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) override;

    TextureId LoadTexture(const std::string& path) override;
    TextureId CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override;
    Size2i TextureSize(TextureId texture) const override;
    bool IsPlaceholder(TextureId texture) const override;
    FontId LoadFont(const std::string& path) override;

    size_t CachedTextCount() const { return m_TextCache.size(); }

protected:
    // Takes ownership of the renderer.
    explicit SdlRendererDevice(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return m_Renderer; }
    // Points the renderer at the texture or surface the frame is drawn into.
    virtual void BindFrameTarget() {}
    // Destroys textures and the renderer; subclasses call it before freeing what the renderer draws on.
    void ReleaseRenderer();

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        Size2i size;
        bool placeholder = false;
    };
    struct CachedText {
        std::string key;
        SDL_Texture* texture = nullptr;
        Size2i size;
    };

    TextureId AddTexture(SDL_Texture* texture, Size2i size, bool placeholder);
    TextureId AddPlaceholder();
    const CachedText* TextLine(FontId font, int pixelSize, std::string_view line, bool bold);
    void ApplyClip();
    void ApplyDrawColor(Color color);
    bool Skipped() const { return m_ClipEmpty; }
    void FillQuad(const Vec2 (&corners)[4], Color color);

    SDL_Renderer* m_Renderer = nullptr;
    FontLibrary m_Fonts;
    std::unordered_map<TextureId, TextureEntry> m_Textures;
    TextureId m_NextTexture = 1;
    std::list<CachedText> m_TextCache;  // front = most recently used
    std::unordered_map<std::string, std::list<CachedText>::iterator> m_TextIndex;
    std::vector<Rect> m_ClipStack;
    bool m_ClipEmpty = false;
    BlendMode m_Blend = BlendMode::Alpha;
};

}  // namespace engine
