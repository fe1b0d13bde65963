#pragma once
// An SDL window with an SDL renderer. An accelerated renderer draws frames into a target texture that is
// copied to the window on EndFrame, so the last frame can still be read back after it was shown; the
// software renderer draws straight into the window surface, which keeps it.
//
// A frame's draw calls are recorded and made only at EndFrame, and then only when they differ from the
// frame on show: a menu that sits still costs no drawing and no presenting. A change of the window's size,
// an expose and one frame a second are drawn in any case, so the window heals from whatever the system did
// to it.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/SdlRendererDevice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlWindowDevice : public SdlRendererDevice {
public:
    // nullptr (with a logged line) when no window or renderer can be made. The software renderer
    // without vsync is used when SDL_RENDER_DRIVER=software, the video driver is "dummy", or the only
    // OpenGL is a CPU rasterizer; the frame pacer then keeps the frame rate.
    static std::unique_ptr<SdlWindowDevice> Create(int width, int height, const std::string& title);
    ~SdlWindowDevice() override;

    // Frames drawn at least this often even when unchanged.
    static constexpr int kRedrawEveryFrames = 30;
    // Threads besides the game's that blend a software frame's pixels, each on its own bands.
    static constexpr int kPixelHelpers = 3;

    RenderMode Mode() const override { return RenderMode::Window; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    bool IsSoftware() const { return m_Software; }
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) override;
    // Asked for every point a camera maps; read from the window once a frame and on a change of size.
    Size2i Size() const override;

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
    void PushClipRect(Rect rect) override;
    void PopClipRect() override;
    void SetBlendMode(BlendMode mode) override;
    // A texture that a frame being recorded may still draw goes once the frame is drawn.
    void DestroyTexture(TextureId texture) override;

    // Frames drawn and shown, and frames kept because they were equal to the one on show.
    long DrawnFrames() const { return m_DrawnFrames; }
    long KeptFrames() const { return m_KeptFrames; }

protected:
    void BindFrameTarget() override;
    // The software renderer draws into the window's surface, which the device may write to as well.
    SDL_Surface* FrameSurface() override;

private:
    SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool software);
    bool EnsureTarget();
    bool Recording() const { return m_InFrame && !m_Replaying; }
    void Present();
    // Waits for the pixels of the frame drawn last and shows it, when that is still to do.
    void ShowPendingFrame();
    static int OnWindowEvent(void* self, SDL_Event* event);

    SDL_Window* m_Window;
    SDL_Texture* m_Target = nullptr;  // nullptr: the renderer cannot draw into textures, draw directly
    int m_TargetW = 0, m_TargetH = 0;
    bool m_Software;
    bool m_Capture;  // draw into m_Target; false for the software renderer or once the texture failed

    FrameRecording m_Frame;  // the frame being recorded
    FrameRecording m_Shown;  // the frame on show
    Size2i m_ShownSize;
    bool m_InFrame = false;
    bool m_Replaying = false;
    bool m_ShowPending = false;  // the last frame's pixels are being finished by the helper threads
    // The window's size, read once a frame and again after a change of size.
    mutable bool m_SizeKnown = false;
    mutable Size2i m_KnownSize;
    bool m_MustRedraw = true;  // set from the event watch: the window was exposed or resized
    int m_FramesSinceDrawn = 0;
    long m_DrawnFrames = 0;
    long m_KeptFrames = 0;
    std::vector<TextureId> m_DestroyAfterFrame;
};

}  // namespace engine
