#include "engine/runtime/EngineRuntime.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/MainDevice.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

void RegisterAssetLoaders() {
    Resources::RegisterLoader<Sprite>("sprite", [](const std::string& path) {
        // Sprites are immutable once loaded; the registry stores them without const.
        return std::const_pointer_cast<Sprite>(Sprite::Load(path));
    });
    Resources::RegisterLoader<AudioClip>("clip", [](const std::string& path) { return AudioClip::Load(path); });
}

}  // namespace

void InstallEngineRuntime(RenderDevice* device) {
    SetMainRenderDevice(device);
    Sprite::SetDevice(device);
    RegisterAssetLoaders();
    anim::RegisterSkeletonComponents();
    LoadPhysicsSettings(DefaultPhysicsSettingsPath());
    RegisterPhysicsComponents();
    Engine::Instance().AddPhaseHandler(Phase::AfterDelayedCalls, [](float dt, float unscaledDt) {
        TweenManager::Instance().Update(dt, unscaledDt);
    });
}

}  // namespace engine
