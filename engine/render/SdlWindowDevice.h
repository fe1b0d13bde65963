#pragma once
// An SDL window with an SDL renderer. An accelerated renderer draws frames into a target texture that is
// copied to the window on EndFrame, so the last frame can still be read back after it was shown; the
// software renderer draws straight into the window surface, which keeps it.
#include <memory>
#include <string>

#include "engine/render/SdlRendererDevice.h"

struct SDL_Window;

namespace engine {

class SdlWindowDevice : public SdlRendererDevice {
public:
    // nullptr (with a logged line) when no window or renderer can be made. The software renderer
    // without vsync is used when SDL_RENDER_DRIVER=software, the video driver is "dummy", or the only
    // OpenGL is a CPU rasterizer; the frame pacer then keeps the frame rate.
    static std::unique_ptr<SdlWindowDevice> Create(int width, int height, const std::string& title);
    ~SdlWindowDevice() override;

    RenderMode Mode() const override { return RenderMode::Window; }
    void EndFrame() override;
    bool IsSoftware() const { return m_Software; }

protected:
    void BindFrameTarget() override;

private:
    SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool software);
    bool EnsureTarget();

    SDL_Window* m_Window;
    SDL_Texture* m_Target = nullptr;  // nullptr: the renderer cannot draw into textures, draw directly
    int m_TargetW = 0, m_TargetH = 0;
    bool m_Software;
    bool m_Capture;  // draw into m_Target; false for the software renderer or once the texture failed
};

}  // namespace engine
