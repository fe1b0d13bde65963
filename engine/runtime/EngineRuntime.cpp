#include "engine/runtime/EngineRuntime.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MainDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/EngineDemo.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {

// Sprites get their loader with the render components (InstallWorldRenderer); clips have no module of
// their own to register them.
void RegisterClipLoader() {
    Resources::RegisterLoader<AudioClip>("clip",
                                         [](const std::string& path) { return AudioClip::Load(path); },
                                         {".wav", ".ogg"});
}

// Skeletons draw after the world's sprites (order 0) and before the UI (500), through the main camera.
void InstallSkeletonDrawing() {
    Engine::Instance().AddPhaseHandler(
        Phase::Render,
        [](float, float) {
            RenderDevice* device = MainRenderDevice();
            Camera* camera = Camera::main();
            if (!device || !camera || !device->DrawsWorld()) return;
            anim::SkeletonAnimation::DrawAll(
                *device, [camera](Vec2 world) { return camera->WorldToScreenPoint(Vec3(world)).xy(); });
        },
        100);
    // Canvas skeletons are drawn by the UI walk in their place among the UI.
    UiTree::Instance().SetNodeDrawHook([](GameObject* object, RenderDevice& device) {
        if (!device.DrawsWorld()) return;
        auto* graphic = object->GetComponent<anim::SkeletonGraphic>();
        if (graphic && graphic->enabled()) graphic->Draw(device);
    });
}

}  // namespace

void DispatchApplicationEvents(const Input& input) {
    Engine& world = Engine::Instance();
    if (input.FocusLost()) world.SetApplicationFocus(false);
    if (input.FocusGained()) world.SetApplicationFocus(true);
    if (input.WentToBackground()) world.SetApplicationPaused(true);
    if (input.CameToForeground()) world.SetApplicationPaused(false);
}

void InstallEngineRuntime(RenderDevice* device) {
    SetMainRenderDevice(device);
    Sprite::SetDevice(device);
    RegisterClipLoader();
    anim::RegisterSkeletonComponents();
    LoadPhysicsSettings(DefaultPhysicsSettingsPath());
    RegisterPhysicsComponents();
    InstallWorldRenderer();
    InstallUiRenderer();
    RegisterDemoComponents();
    InstallSkeletonDrawing();
    // After the frame's input has been read (the game reads it at order -1000), before the UI sees it.
    Engine::Instance().AddPhaseHandler(
        Phase::Input, [](float, float) { DispatchApplicationEvents(Input::Instance()); }, -900);
    Engine::Instance().AddPhaseHandler(Phase::AfterDelayedCalls, [](float dt, float unscaledDt) {
        TweenManager::Instance().Update(dt, unscaledDt);
    });
}

bool CaptureFrameToPng(RenderDevice& device, const std::string& path) {
    if (!device.DrawsWorld()) {
        device.SetDrawsWorld(true);
        Engine::Instance().RenderOnly();
        device.SetDrawsWorld(false);
    }
    return device.CaptureToPng(path);
}

}  // namespace engine
