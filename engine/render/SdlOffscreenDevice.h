#pragma once
// Draws into an in-memory surface with SDL's software renderer. Needs no window and no video driver, so
// a headless run can still write screenshots; the surface keeps the last frame until the next one.
#include <memory>

#include "engine/render/SdlRendererDevice.h"

struct SDL_Surface;

namespace engine {

class SdlOffscreenDevice : public SdlRendererDevice {
public:
    // nullptr (with a logged line) when the surface or the renderer cannot be made.
    static std::unique_ptr<SdlOffscreenDevice> Create(int width, int height);
    ~SdlOffscreenDevice() override;

    RenderMode Mode() const override { return RenderMode::Offscreen; }
    void EndFrame() override;

private:
    SdlOffscreenDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Surface* m_Surface;
};

}  // namespace engine
