#pragma once
// Connects the engine modules to the frame loop and the resource registry, so the core stays ignorant of
// them: tweens advance after the delayed calls, sprites and clips load through Resources, and the render
// device is the one sprites and the UI draw on. The game executable and scene-level tests call it once
// after Engine::Reset (which drops phase handlers).
namespace engine {

class RenderDevice;

void InstallEngineRuntime(RenderDevice* device);

}  // namespace engine
