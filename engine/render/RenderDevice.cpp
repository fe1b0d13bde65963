/*
 * Picks a device by a chain of attempts, where an empty result from Create falls through to the
 * next block.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SdlOffscreenDevice.h"
#include "engine/render/SdlWindowDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> CreateRenderDevice(RenderMode mode, int width, int height,
                                                 const std::string& title) {
    if (mode == RenderMode::Window) {
        if (auto window = SdlWindowDevice::Create(width, height, title)) return window;
        LogWarning("Render: no window; drawing offscreen instead");
        // Without this change the offscreen test below would fail and a lost window would go
        // straight to the null device.
        mode = RenderMode::Offscreen;
    }
    if (mode == RenderMode::Offscreen) {
        if (auto offscreen = SdlOffscreenDevice::Create(width, height)) return offscreen;
        LogWarning("Render: no offscreen surface; nothing will be drawn");
    }
    // Also reached directly for a mode that is neither Window nor Offscreen.
    return std::make_unique<NullRenderDevice>(width, height);
}

}  // namespace engine
