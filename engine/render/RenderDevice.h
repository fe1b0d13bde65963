#pragma once
// The device-level drawing interface. Screen coordinates are pixels with the origin at the top-left
// corner and y pointing down. Game code draws only through this interface and never sees SDL.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual RenderMode Mode() const = 0;
    // False for a device that shows nothing and whose draws nobody counts, or one that draws only the
    // frames it is told to (a headless run writing a screenshot): the world renderer, the skeletons and
    // the UI then skip their drawing (the UI is still laid out, for hit tests and for code that reads
    // positions). Default: draws.
    bool DrawsWorld() const { return m_DrawsWorld; }
    void SetDrawsWorld(bool draws) { m_DrawsWorld = draws; }

    // Starts a frame: clears the whole target with `clear` and resets the clip stack and blend mode.
    virtual void BeginFrame(Color clear) = 0;
    // Ends the frame and shows it (window) or keeps it (offscreen) as "the last frame".
    virtual void EndFrame() = 0;
    // Size of the drawing target in pixels.
    virtual Size2i Size() const = 0;

    // Draws the `srcPixels` part of a texture (w or h 0 means the whole texture) into `dstScreen`,
    // rotated clockwise by `rotationDeg` around `pivot`, given as a fraction of the destination
    // rectangle ({0.5, 0.5} is its centre). `tint` multiplies the texture's colours and alpha.
    virtual void DrawTexture(TextureId texture, Rect srcPixels, Rect dstScreen, float rotationDeg = 0,
                             Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                             Color tint = Color::White()) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    // An outline `width` pixels thick drawn inside the rectangle.
    virtual void DrawRectOutline(Rect rect, Color color, float width = 1) = 0;
    virtual void DrawLine(Vec2 a, Vec2 b, Color color, float width = 1) = 0;
    // Connects the points with lines of `color`; closes the shape when `closed`.
    virtual void DrawPolygon(std::span<const Vec2> points, Color color, float width = 1,
                             bool closed = true) = 0;
    // Triangles with per-vertex colours, textured when `texture` is set (uv 0..1). With no indices every
    // three vertices form a triangle; otherwise every three indices do. Out-of-range indices drop the
    // whole call with a log line.
    virtual void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices = {},
                               TextureId texture = kNoTexture) = 0;

    // One or more lines of UTF-8 text ('\n' starts a new line) with its top-left corner at `topLeft`.
    virtual void DrawText(FontId font, int pixelSize, std::string_view utf8, Vec2 topLeft, Color color,
                          bool bold = false) = 0;
    // Width of the widest line and height of all lines, in pixels.
    virtual Vec2 MeasureText(FontId font, int pixelSize, std::string_view utf8, bool bold = false) = 0;

    // Clip rectangles nest: a pushed rectangle is intersected with the current one. Pop restores the
    // previous clip; popping an empty stack is logged and ignored.
    virtual void PushClipRect(Rect rect) = 0;
    virtual void PopClipRect() = 0;
    virtual void SetBlendMode(BlendMode mode) = 0;

    // Writes the frame finished by the latest EndFrame as a PNG, making its folder when missing; false
    // (logged) when it could not. Meant for between EndFrame and the next BeginFrame: during a frame
    // it reads what has been drawn so far.
    virtual bool CaptureToPng(const std::string& path) = 0;
    // The same frame as tightly packed RGBA bytes, top row first. False when there are no pixels.
    virtual bool ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) = 0;

    // A PNG (or any format SDL_image reads). A missing or broken image yields a placeholder texture
    // (checkered magenta and grey with an outline) and one logged line, never kNoTexture.
    virtual TextureId LoadTexture(const std::string& path) = 0;
    // A texture from tightly packed RGBA bytes (w * h * 4 of them), e.g. a downloaded or captured image.
    virtual TextureId CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // Size in pixels; {0, 0} for an unknown id.
    virtual Size2i TextureSize(TextureId texture) const = 0;
    // True when the id came from a failed load and shows the placeholder.
    virtual bool IsPlaceholder(TextureId texture) const = 0;

    // A TrueType font. A missing font is logged and yields kNoFont; text in kNoFont draws nothing and
    // measures by an estimate. When "<name>-Bold.ttf" sits beside "<name>.ttf" it is used for bold text.
    virtual FontId LoadFont(const std::string& path) = 0;

private:
    bool m_DrawsWorld = true;
};

// Makes the device of the given kind. A window that cannot be opened falls back to an offscreen device
// and an offscreen device that cannot be made falls back to a null one, each with a logged line.
std::unique_ptr<RenderDevice> CreateRenderDevice(RenderMode mode, int width, int height,
                                                 const std::string& title);

}  // namespace engine
