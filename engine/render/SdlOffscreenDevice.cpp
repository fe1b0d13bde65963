/*
 * Pairs an in-memory surface with an SDL software renderer and hands both to the shared SDL device
 * code. Create frees the surface when the renderer cannot be made, so a device exists only with
 * both parts.
 */
#include "engine/render/SdlOffscreenDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlOffscreenDevice> SdlOffscreenDevice::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogError("Render: offscreen size {}x{} is not valid", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        LogError("Render: cannot make an offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the device can make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        LogError("Render: cannot make a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreenDevice>(new SdlOffscreenDevice(renderer, surface));
}

SdlOffscreenDevice::SdlOffscreenDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRendererDevice(renderer), m_Surface(surface) {}

SdlOffscreenDevice::~SdlOffscreenDevice() {
    ReleaseRenderer();  // the renderer draws on the surface, so it goes first
    SDL_FreeSurface(m_Surface);
}

void SdlOffscreenDevice::EndFrame() {
    // There is no window to show; presenting makes SDL carry out the draws it still has queued.
    SDL_RenderPresent(Renderer());
}

}  // namespace engine
