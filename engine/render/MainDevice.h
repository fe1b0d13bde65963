#pragma once
// The device the running game draws on. The executable (or a test) sets it once; render components and
// the UI draw through it. Null until set: drawing code checks and skips.
#include "engine/render/RenderDevice.h"

namespace engine {

void SetMainRenderDevice(RenderDevice* device);
RenderDevice* MainRenderDevice();

}  // namespace engine
