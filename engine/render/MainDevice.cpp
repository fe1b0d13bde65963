/*
 * Holds one process-wide pointer to the drawing device, without owning it.
 */
#include "engine/render/MainDevice.h"

namespace engine {
namespace {
RenderDevice* g_MainDevice = nullptr;
}

void SetMainRenderDevice(RenderDevice* device) { g_MainDevice = device; }
RenderDevice* MainRenderDevice() { return g_MainDevice; }

}  // namespace engine
