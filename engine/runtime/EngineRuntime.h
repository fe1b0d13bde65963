#pragma once
// Connects the engine modules to the frame loop and the resource registry, so the core stays ignorant of
// them: tweens advance after the delayed calls, sprites and clips load through Resources, and the render
// device is the one sprites and the UI draw on, and the window's focus and minimise edges reach the
// components' application hooks. The game executable and scene-level tests call it once
// after Engine::Reset (which drops phase handlers).
#include <string>

namespace engine {

class RenderDevice;
class Input;

void InstallEngineRuntime(RenderDevice* device);

// Writes what the device shows as a PNG. A device that skips drawing its frames (DrawsWorld false)
// draws the current state once for it first, so a headless run pays for the frames it writes only.
bool CaptureFrameToPng(RenderDevice& device, const std::string& path);

// Turns the frame's window edges into the components' application hooks: focus lost or gained calls
// OnApplicationFocus, minimised or restored calls OnApplicationPause. InstallEngineRuntime runs it every
// frame in the input phase, right after the frame's input was read.
void DispatchApplicationEvents(const Input& input);

}  // namespace engine
