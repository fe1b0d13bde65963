#pragma once
// An SDL window with an SDL renderer. An accelerated renderer draws frames into a target texture that is
// copied to the window on EndFrame, so the last frame can still be read back after it was shown; the
// software renderer draws straight into the window surface, which keeps it.
//
// A frame's draw calls are recorded and made only at EndFrame, and then only when they differ from the
// frame on show: a menu that sits still costs no drawing and no presenting. A change of the window's size,
// an expose and one frame a second are drawn in any case, so the window heals from whatever the system did
// to it.
//
// With the software renderer a frame that must be drawn is played back on a thread of its own while the
// game simulates the next one; it is shown once its pixels are done. Whatever else reaches the renderer
// (a draw outside a frame, loading a texture, reading the frame back, a window event, shutting down)
// first waits for that draw.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    TextureId LoadTexture(const std::string& path) override;
    TextureId CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) override;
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
    // Frames drawn has its own thread while the game goes on (the software renderer); false: each is
    // drawn at EndFrame.
    bool DrawsAside() const { return m_Drawer.joinable(); }
    // A frame handed to the drawing thread has not been shown yet.
    bool FramePending() const { return m_ShowPending; }
    // The caches as the frame handed aside left them.
    size_t CachedTextCount() const {
        WaitForDrawer();
        return SdlRendererDevice::CachedTextCount();
    }
    size_t CachedImageCount() const {
        WaitForDrawer();
        return SdlRendererDevice::CachedImageCount();
    }

protected:
    void BindFrameTarget() override;
    // The software renderer draws into the window's surface, which the device may write to as well.
    SDL_Surface* FrameSurface() override;

private:
    // Registered before the renderer's own watch, so a window event waits for a pending draw before SDL
    // changes the renderer for it.
    struct EventHook {
        SdlWindowDevice* device = nullptr;
    };
    SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool software, std::unique_ptr<EventHook> hook);
    bool EnsureTarget();
    bool OnDrawer() const { return std::this_thread::get_id() == m_DrawerId; }
    // The calls come from playing a frame back, here or on the drawing thread, not from the game.
    bool Replaying() const { return m_Replaying || OnDrawer(); }
    bool Recording() const { return m_InFrame && !Replaying(); }
    void Present();
    // Plays m_Shown back into the renderer; on the drawing thread when there is one.
    void DrawShownFrame();
    void HandToDrawer();
    void DrawerLoop();
    // Returns once the drawing thread has no frame in hand.
    void WaitForDrawer() const;
    // Waits for the pixels of the frame drawn last and shows it, when that is still to do.
    void ShowPendingFrame();
    void DestroyTextures(std::vector<TextureId>& textures);
    static int OnWindowEvent(void* hook, SDL_Event* event);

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
    bool m_ShowPending = false;  // the last frame is being drawn aside or its pixels finished by the helpers
    // The window's size, read once a frame and again after a change of size.
    mutable bool m_SizeKnown = false;
    mutable Size2i m_KnownSize;
    bool m_MustRedraw = true;  // set from the event watch: the window was exposed or resized
    int m_FramesSinceDrawn = 0;
    long m_DrawnFrames = 0;
    long m_KeptFrames = 0;
    std::vector<TextureId> m_DestroyAfterFrame;  // destroyed while a frame was being recorded
    std::vector<TextureId> m_DestroyAfterDraw;   // ... which the drawing thread may still draw

    std::unique_ptr<EventHook> m_Hook;
    // The drawing thread and what it draws with: the surface and size are taken on the game's thread,
    // which alone talks to the window.
    std::thread m_Drawer;
    std::thread::id m_DrawerId;
    mutable std::mutex m_DrawMutex;
    mutable std::condition_variable m_DrawWake, m_DrawDone;
    bool m_DrawQueued = false;  // guarded by m_DrawMutex
    bool m_DrawStop = false;    // guarded by m_DrawMutex
    SDL_Surface* m_DrawSurface = nullptr;
    Size2i m_DrawSize;
    bool m_SurfaceReset = true;  // the renderer lets go of the window surface on a change of size
};

}  // namespace engine
