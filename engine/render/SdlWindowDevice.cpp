#include "engine/render/SdlWindowDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool WantsSoftwareRenderer() {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const char* video = SDL_GetCurrentVideoDriver();
    return (driver && std::strcmp(driver, "software") == 0) || (video && std::strcmp(video, "dummy") == 0);
}

// An OpenGL renderer that runs on a CPU rasterizer (a virtual display, no GPU driver) costs several
// cores; SDL's own software renderer draws the same frames on one core for a fraction of that.
bool IsCpuRasterizer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(text, cpu)) return true;
    return false;
}

SDL_Renderer* MakeRenderer(SDL_Window* window, bool& software) {
    if (!software) {
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer && !IsCpuRasterizer(renderer)) return renderer;
        if (renderer) {
            LogInfo("Render: the accelerated renderer runs on the CPU; using the software one");
            SDL_DestroyRenderer(renderer);
        } else {
            LogWarning("Render: no accelerated renderer ({}); using the software one", SDL_GetError());
        }
        software = true;
    }
    // The window surface is presented as it is, without an extra OpenGL upload.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlWindowDevice> SdlWindowDevice::Create(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("Render: cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        LogError("Render: cannot open a {}x{} window: {}", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto hook = std::make_unique<EventHook>();
    SDL_AddEventWatch(&SdlWindowDevice::OnWindowEvent, hook.get());
    bool software = WantsSoftwareRenderer();
    SDL_Renderer* renderer = MakeRenderer(window, software);
    if (!renderer) {
        LogError("Render: cannot make a renderer for the window: {}", SDL_GetError());
        SDL_DelEventWatch(&SdlWindowDevice::OnWindowEvent, hook.get());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    LogInfo("Render: window {}x{} on video driver {} ({} renderer)", width, height,
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?",
            software ? "software" : "accelerated");
    return std::unique_ptr<SdlWindowDevice>(new SdlWindowDevice(window, renderer, software, std::move(hook)));
}

// The software renderer draws into the window surface, which keeps the last frame after it was shown,
// so it needs no target texture (one full-frame copy less per frame).
// It also draws aside: the renderer is then used by one thread at a time, the drawing thread while it
// holds a frame and the game's otherwise.
SdlWindowDevice::SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool software,
                                 std::unique_ptr<EventHook> hook)
    : SdlRendererDevice(renderer), m_Window(window), m_Software(software), m_Capture(!software),
      m_Hook(std::move(hook)) {
    SetCachesPlacedImages(software);
    if (software) {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        SetPixelHelpers(std::clamp(cores - 1, 0, kPixelHelpers));
        m_Drawer = std::thread([this] { DrawerLoop(); });
        m_DrawerId = m_Drawer.get_id();
    }
    m_Hook->device = this;
}

SdlWindowDevice::~SdlWindowDevice() {
    ShowPendingFrame();
    if (m_Drawer.joinable()) {
        {
            std::lock_guard lock(m_DrawMutex);
            m_DrawStop = true;
        }
        m_DrawWake.notify_one();
        m_Drawer.join();
    }
    SDL_DelEventWatch(&SdlWindowDevice::OnWindowEvent, m_Hook.get());
    if (m_Target) SDL_DestroyTexture(m_Target);
    ReleaseRenderer();
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowDevice::EnsureTarget() {
    if (!m_Capture) return false;
    SDL_SetRenderTarget(Renderer(), nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    if (m_Target && w == m_TargetW && h == m_TargetH) return true;
    if (m_Target) SDL_DestroyTexture(m_Target);
    m_Target = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m_TargetW = w;
    m_TargetH = h;
    if (!m_Target) {
        LogWarning("Render: no target texture ({}); frames are drawn directly to the window", SDL_GetError());
        m_Capture = false;
    }
    return m_Target != nullptr;
}

void SdlWindowDevice::BindFrameTarget() {
    if (SDL_GetRenderTarget(Renderer()) == m_Target && m_Target) return;
    if (EnsureTarget()) SDL_SetRenderTarget(Renderer(), m_Target);
}

SDL_Surface* SdlWindowDevice::FrameSurface() {
    if (!m_Software || m_Target) return nullptr;
    // The window's surface is asked for on the game's thread only: a window event may mark it for
    // making anew there at any time.
    if (OnDrawer()) return m_DrawSurface;
    return SDL_GetWindowSurface(m_Window);
}

int SdlWindowDevice::OnWindowEvent(void* hook, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    SdlWindowDevice* device = static_cast<EventHook*>(hook)->device;
    if (!device || SDL_GetWindowFromID(event->window.windowID) != device->m_Window) return 0;
    // SDL's own watch, called next, changes the renderer for the event.
    device->WaitForDrawer();
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            device->m_SurfaceReset = true;
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            device->m_MustRedraw = true;
            device->m_SizeKnown = false;
            break;
        default:
            break;
    }
    return 0;
}

void SdlWindowDevice::BeginFrame(Color clear) {
    if (Replaying()) return SdlRendererDevice::BeginFrame(clear);
    // The last frame is shown once the next has been simulated: it is drawn or its pixels finished meanwhile.
    ShowPendingFrame();
    m_SizeKnown = false;
    m_Frame.Clear();
    m_InFrame = true;
    m_Frame.BeginFrame(clear);
}

void SdlWindowDevice::EndFrame() {
    ShowPendingFrame();
    if (!m_InFrame) {
        // A frame that was never begun: show what is there, as before recording existed.
        Present();
        return;
    }
    m_InFrame = false;
    const Size2i size = Size();
    const bool same = !m_MustRedraw && m_Frame == m_Shown && size.w == m_ShownSize.w && size.h == m_ShownSize.h &&
                      m_FramesSinceDrawn + 1 < kRedrawEveryFrames;
    if (same) {
        ++m_FramesSinceDrawn;
        ++m_KeptFrames;
    } else {
        m_MustRedraw = false;
        m_Shown.Swap(m_Frame);
        m_ShownSize = size;
        m_FramesSinceDrawn = 0;
        ++m_DrawnFrames;
        if (DrawsAside()) {
            // The frame may still draw the textures let go while it was recorded.
            m_DestroyAfterDraw.swap(m_DestroyAfterFrame);
            HandToDrawer();
            m_ShowPending = true;
        } else {
            DrawShownFrame();
        }
    }
    DestroyTextures(m_DestroyAfterFrame);
}

void SdlWindowDevice::DrawShownFrame() {
    SetDefersPixels(true);
    if (DrawsAside()) {
        // On the drawing thread: the frame is done when this returns.
        m_Shown.Replay(*this);
        RunPixels();
        return;
    }
    m_Replaying = true;
    m_Shown.Replay(*this);
    m_Replaying = false;
    // What the frame blends after the renderer's last own draw is finished by the helper threads
    // while the game goes on; the frame is shown when they are done.
    if (StartPixels()) m_ShowPending = true;
    else Present();
}

void SdlWindowDevice::HandToDrawer() {
    m_DrawSurface = FrameSurface();
    m_DrawSize = Size();
    if (m_SurfaceReset) {
        // The renderer takes the window's new surface up at its next draw: have that happen here,
        // where the window may be asked for it.
        m_SurfaceReset = false;
        SdlRendererDevice::BeginFrame(Color::Black());
        SDL_RenderFlush(Renderer());
    }
    {
        std::lock_guard lock(m_DrawMutex);
        m_DrawQueued = true;
    }
    m_DrawWake.notify_one();
}

void SdlWindowDevice::DrawerLoop() {
    std::unique_lock lock(m_DrawMutex);
    for (;;) {
        m_DrawWake.wait(lock, [this] { return m_DrawQueued || m_DrawStop; });
        if (m_DrawStop) return;
        lock.unlock();
        DrawShownFrame();
        lock.lock();
        m_DrawQueued = false;
        m_DrawDone.notify_all();
    }
}

void SdlWindowDevice::WaitForDrawer() const {
    if (!m_Drawer.joinable() || OnDrawer()) return;
    std::unique_lock lock(m_DrawMutex);
    m_DrawDone.wait(lock, [this] { return !m_DrawQueued; });
}

void SdlWindowDevice::DestroyTextures(std::vector<TextureId>& textures) {
    for (TextureId texture : textures) SdlRendererDevice::DestroyTexture(texture);
    textures.clear();
}

Size2i SdlWindowDevice::Size() const {
    if (OnDrawer()) return m_DrawSize;
    if (!m_SizeKnown) {
        WaitForDrawer();  // the renderer answers from the surface it draws into
        m_KnownSize = SdlRendererDevice::Size();
        m_SizeKnown = true;
    }
    return m_KnownSize;
}

void SdlWindowDevice::ShowPendingFrame() {
    if (!m_ShowPending) return;
    m_ShowPending = false;
    WaitForDrawer();
    RunPixels();
    Present();
    DestroyTextures(m_DestroyAfterDraw);
}

bool SdlWindowDevice::ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) {
    ShowPendingFrame();
    return SdlRendererDevice::ReadLastFrame(rgba, size);
}

TextureId SdlWindowDevice::LoadTexture(const std::string& path) {
    WaitForDrawer();
    return SdlRendererDevice::LoadTexture(path);
}

TextureId SdlWindowDevice::CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) {
    WaitForDrawer();
    return SdlRendererDevice::CreateTexture(size, rgba);
}

void SdlWindowDevice::Present() {
    if (m_Target) {
        SDL_SetRenderTarget(Renderer(), nullptr);
        SDL_RenderSetClipRect(Renderer(), nullptr);
        SDL_SetTextureBlendMode(m_Target, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(Renderer(), m_Target, nullptr, nullptr);
    }
    SDL_RenderPresent(Renderer());
}

// Each call is recorded while a frame is open and made on the renderer when the frame is played back
// (or when no frame is open, as a caller drawing outside frames expects).

void SdlWindowDevice::DrawTexture(TextureId texture, Rect srcPixels, Rect dstScreen, float rotationDeg, Vec2 pivot,
                                  bool flipX, bool flipY, Color tint) {
    if (Recording()) return m_Frame.DrawTexture(texture, srcPixels, dstScreen, rotationDeg, pivot, flipX, flipY, tint);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::DrawTexture(texture, srcPixels, dstScreen, rotationDeg, pivot, flipX, flipY, tint);
}

void SdlWindowDevice::FillRect(Rect rect, Color color) {
    if (Recording()) return m_Frame.FillRect(rect, color);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::FillRect(rect, color);
}

void SdlWindowDevice::DrawRectOutline(Rect rect, Color color, float width) {
    if (Recording()) return m_Frame.DrawRectOutline(rect, color, width);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::DrawRectOutline(rect, color, width);
}

void SdlWindowDevice::DrawLine(Vec2 a, Vec2 b, Color color, float width) {
    if (Recording()) return m_Frame.DrawLine(a, b, color, width);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::DrawLine(a, b, color, width);
}

void SdlWindowDevice::DrawPolygon(std::span<const Vec2> points, Color color, float width, bool closed) {
    if (Recording()) return m_Frame.DrawPolygon(points, color, width, closed);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::DrawPolygon(points, color, width, closed);
}

void SdlWindowDevice::FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                    TextureId texture) {
    if (Recording()) return m_Frame.FillTriangles(vertices, indices, texture);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::FillTriangles(vertices, indices, texture);
}

void SdlWindowDevice::DrawText(FontId font, int pixelSize, std::string_view utf8, Vec2 topLeft, Color color,
                               bool bold) {
    if (Recording()) return m_Frame.DrawText(font, pixelSize, utf8, topLeft, color, bold);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::DrawText(font, pixelSize, utf8, topLeft, color, bold);
}

void SdlWindowDevice::PushClipRect(Rect rect) {
    if (Recording()) return m_Frame.PushClipRect(rect);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::PushClipRect(rect);
}

void SdlWindowDevice::PopClipRect() {
    if (Recording()) return m_Frame.PopClipRect();
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::PopClipRect();
}

void SdlWindowDevice::SetBlendMode(BlendMode mode) {
    if (Recording()) return m_Frame.SetBlendMode(mode);
    if (!Replaying()) ShowPendingFrame();
    SdlRendererDevice::SetBlendMode(mode);
}

void SdlWindowDevice::DestroyTexture(TextureId texture) {
    if (m_InFrame) {
        m_DestroyAfterFrame.push_back(texture);
        return;
    }
    // The frame on show may name the texture; the next frame is drawn, since an id is never handed out
    // twice and a recording naming it can no longer be equal.
    ShowPendingFrame();
    SdlRendererDevice::DestroyTexture(texture);
}

}  // namespace engine
