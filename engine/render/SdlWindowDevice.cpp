#include "engine/render/SdlWindowDevice.h"

#include <SDL.h>

#include <cstring>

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
    bool software = WantsSoftwareRenderer();
    SDL_Renderer* renderer = MakeRenderer(window, software);
    if (!renderer) {
        LogError("Render: cannot make a renderer for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    LogInfo("Render: window {}x{} on video driver {} ({} renderer)", width, height,
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?",
            software ? "software" : "accelerated");
    return std::unique_ptr<SdlWindowDevice>(new SdlWindowDevice(window, renderer, software));
}

// The software renderer draws into the window surface, which keeps the last frame after it was shown,
// so it needs no target texture (one full-frame copy less per frame).
SdlWindowDevice::SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool software)
    : SdlRendererDevice(renderer), m_Window(window), m_Software(software), m_Capture(!software) {}

SdlWindowDevice::~SdlWindowDevice() {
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

void SdlWindowDevice::EndFrame() {
    if (m_Target) {
        SDL_SetRenderTarget(Renderer(), nullptr);
        SDL_RenderSetClipRect(Renderer(), nullptr);
        SDL_SetTextureBlendMode(m_Target, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(Renderer(), m_Target, nullptr, nullptr);
    }
    SDL_RenderPresent(Renderer());
}

}  // namespace engine
