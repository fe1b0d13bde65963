#pragma once
// Everything the window and offscreen devices share: drawing through an SDL_Renderer, the texture
// table, fonts and the bounded cache of rendered text. Subclasses own the renderer's target.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/BandedPixels.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TransformedImageCache.h"

struct SDL_Renderer;
struct SDL_Surface;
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
    // Rotated or scaled images kept by a device that draws them through the cache (0 otherwise).
    size_t CachedImageCount() const { return m_Placed ? m_Placed->Count() : 0; }

protected:
    // Takes ownership of the renderer.
    explicit SdlRendererDevice(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return m_Renderer; }
    // Points the renderer at the texture or surface the frame is drawn into.
    virtual void BindFrameTarget() {}
    // Destroys textures and the renderer; subclasses call it before freeing what the renderer draws on.
    void ReleaseRenderer();
    // Rotated and scaled draws (textures, textured quads) go through kept images blended 1:1 straight
    // into FrameSurface(): for the software renderer, which otherwise rotates or scales the image anew,
    // through scratch surfaces, on every draw.
    void SetCachesPlacedImages(bool caches);
    // The 32-bit surface the renderer draws the frame into, when the device may write to it directly;
    // nullptr otherwise (the draws then go through the renderer as they come).
    virtual SDL_Surface* FrameSurface() { return nullptr; }
    // The pixels blended or filled straight into FrameSurface() are collected and done on `helpers`
    // threads besides this one, each on its own bands of the frame, while deferring is on; the frame is
    // the same as when they are done one by one. 0 helpers: done at once, as they come.
    void SetPixelHelpers(int helpers);
    void SetDefersPixels(bool defers) {
        if (!defers) RunPixels();
        m_Defers = defers && m_Bands;
    }
    // Does the collected pixel work; the renderer's own drawing and reading the frame wait for it.
    void RunPixels();
    // Stops collecting and has the helper threads do what was collected while the caller goes on; the
    // frame is complete after the next RunPixels. False when there are no helpers (nothing is pending).
    bool StartPixels() {
        m_Defers = false;
        if (!m_Bands || m_Bands->Helpers() == 0) {
            RunPixels();
            return false;
        }
        m_Bands->Start();
        return true;
    }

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
        std::vector<std::uint32_t> pixels;  // kept too when the device blends into its frame itself
    };

    TextureId AddTexture(SDL_Texture* texture, Size2i size, bool placeholder);
    TextureId AddPlaceholder();
    const CachedText* TextLine(FontId font, int pixelSize, std::string_view line, bool bold);
    void ApplyClip();
    void ApplyDrawColor(Color color);
    bool Skipped() const { return m_ClipEmpty; }
    void FillQuad(const Vec2 (&corners)[4], Color color);
    // Draws through the kept image, making it when missing; false when the draw cannot be kept.
    bool DrawPlaced(const PlacedImage& image, Color tint);
    // DrawPlaced for a draw of `source` into the frame PlacedFrame() gave.
    bool DrawPlacedInto(SDL_Surface* frame, const PlacedImage& image, Color tint, SDL_Texture* source,
                        Size2i sourceSize);
    // The frame kept images are blended into, nullptr when the draw cannot go through them.
    SDL_Surface* PlacedFrame();
    bool MakePlaced(const PlacedImage& image, const RoundedPlacement& rounded, SDL_Texture* source,
                    Size2i sourceSize, std::vector<std::uint32_t>& pixels);
    // Draws textured quads through kept images; false (nothing drawn) when they are not all quads.
    bool FillQuadsPlaced(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                         SDL_Texture* source, Size2i sourceSize);
    bool OutsideTarget(float x0, float y0, float x1, float y1) const;
    // Untextured triangles filled straight into the frame; false when there is no frame to fill.
    bool FillUntexturedIntoFrame(std::span<const Vertex> vertices, std::span<const int> indices);
    // The clip as whole pixels inside the frame.
    PixelRect FrameClip(const SDL_Surface* frame) const;
    // FrameSurface() when it is one this device can blend into (32 bits, colour in the low 24).
    SDL_Surface* BlendableFrame();
    // Blends the image onto the frame at (x, y) inside the clip, after what the renderer has queued.
    bool BlendIntoFrame(SDL_Surface* frame, const std::uint32_t* pixels, int w, int h, int x, int y, Color tint);

    SDL_Renderer* m_Renderer = nullptr;
    FontLibrary m_Fonts;
    // A window may draw its frame on another thread while the game measures text: the fonts are used
    // by one at a time.
    std::mutex m_FontMutex;
    std::unordered_map<TextureId, TextureEntry> m_Textures;
    TextureId m_NextTexture = 1;
    std::list<CachedText> m_TextCache;  // front = most recently used
    std::unordered_map<std::string, std::list<CachedText>::iterator> m_TextIndex;
    std::vector<Rect> m_ClipStack;
    bool m_ClipEmpty = false;
    BlendMode m_Blend = BlendMode::Alpha;
    // Before the cache, which hands the images it lets go to them and so must go first.
    std::unique_ptr<BandedPixelQueue> m_Bands;
    bool m_Defers = false;
    // Kept images let go while collected work may still read them; freed once it is done.
    std::vector<std::vector<std::uint32_t>> m_Retired;
    std::unique_ptr<TransformedImageCache<std::vector<std::uint32_t>>> m_Placed;
    std::vector<QuadImage> m_Quads;  // scratch of FillQuadsPlaced
    // The image the quad before in the same batch was drawn with, which nothing can have let go since
    // (nullptr outside a batch): the quads of a batch (particles of one size, say) often share one.
    const TransformedImageCache<std::vector<std::uint32_t>>::Entry* m_BatchPlaced = nullptr;
    Size2i m_FrameSize;              // the target's size, read at BeginFrame
};

}  // namespace engine
