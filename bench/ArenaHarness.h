#pragma once
// The developer arena ("TestArena") running headless in this process: the engine runtime on a null or
// offscreen device, the game's components registered as the game executable registers them, the scene
// loaded and stepped frame by frame with a manual clock. The benchmark and the determinism test share it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GameComponents.h"
#include "arena/ArenaDirector.h"
#include "enemies/ZombieController.h"
#include "content/GameUtils.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/tween/TweenManager.h"
#include "weapons/GunSideObjects.h"

namespace arena {

class ArenaHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr uint32_t kSeed = 1;

    explicit ArenaHarness(const std::string& assetsDir, const std::string& dataDir)
        : ArenaHarness(assetsDir, dataDir, HeadlessDevice()) {}
    // On a device of the caller's (a window, say), which draws what it is given.
    ArenaHarness(const std::string& assetsDir, const std::string& dataDir, std::unique_ptr<engine::RenderDevice> device)
        : m_Device(std::move(device)) {
        engine::Engine::Instance().Reset();
        engine::Resources::ClearCache();
        engine::Input::Instance().Reset();
        engine::Time::SetTimeScale(1);
        engine::SetAssetsPath(assetsDir);
        engine::SetDataPath(dataDir);
        engine::InstallEngineRuntime(m_Device.get());
        RegisterGameComponents();
        GameUtils::SeedRandom(kSeed);
        CartoucheController::SeedSpinRandom(kSeed);
        InstallFrameBoundaries();
        ZombieController::InstallTemplateLoader();  // as the game's boot: a room's enemies are readied at load
    }
    ~ArenaHarness() {
        engine::ObjectPool::Instance().Clear();
        engine::TweenManager::Instance().KillAll();
        engine::Engine::Instance().Reset();
        engine::Resources::ClearCache();
    }
    ArenaHarness(const ArenaHarness&) = delete;
    ArenaHarness& operator=(const ArenaHarness&) = delete;

    // Loads the arena and runs until it has started; false when the scene could not be loaded.
    bool LoadArena(const std::string& scene = "TestArena") {
        auto load = engine::SceneManager::Instance().LoadSceneAsync(scene);
        for (int i = 0; i < 30 && load && !load->isDone; ++i) Frame();
        return load && load->isDone && !load->failed;
    }

    void Frame(const std::function<void(engine::Input&)>& inject = {}) {
        engine::Input::Instance().BeginFrame();
        if (inject) inject(engine::Input::Instance());
        engine::Engine::Instance().Frame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    static ArenaDirector* Director() { return engine::FindObjectOfType<ArenaDirector>(); }
    static uint64_t PhysicsHash() { return engine::Physics2D::World().StateHash(); }

private:
    // As the game's loop does: a device that draws begins its frame before everything else is drawn and
    // ends (shows) it after, so a window's frame is cleared, drawn and presented within the frame.
    void InstallFrameBoundaries() { engine::InstallFrameBoundaries(*m_Device); }

    static std::unique_ptr<engine::RenderDevice> HeadlessDevice() {
        auto device = std::make_unique<engine::NullRenderDevice>(1280, 720);
        device->SetDrawsWorld(false);  // as in a headless game run: nobody sees the world
        return device;
    }

    std::unique_ptr<engine::RenderDevice> m_Device;
};

}  // namespace arena
