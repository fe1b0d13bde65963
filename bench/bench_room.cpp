// A busy room in the developer arena: Hank fighting 100 enemies with 600 of his bullets in the air,
// stepped headless with the null renderer at 60 frames a second. Prints the mean frame, the frame against
// the bare physics step of the same bodies, the heap allocations of whole warm frames and those one shot
// costs once the pools are warm; before them, the game's own Box2D step against the bare one:
//   game/bare box2d step ratio: G
// Its last lines:
//   room frame ms: X
//   frame/box2d ratio: R
//   allocations per frame: min A / median B / max C over N frames
//   allocations per shot: N
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/ArenaHarness.h"
#include "bench/Crowd.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"

// --- counting heap allocations ----------------------------------------------------------------------------
namespace {
std::atomic<long> g_Allocations{0};
std::atomic<bool> g_Counting{false};

void* Allocate(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using bench::kBullets;
using bench::LiveBullets;
using bench::SpawnCrowd;
using bench::TopUpBullets;
constexpr int kTimedFrames = 600;
constexpr int kFramesPerBareSample = 100;
constexpr int kShots = 1000;
constexpr int kMaxFramesToFill = 600;
constexpr int kFramesToSettle = 300;
constexpr int kFramesForCasingsToFade =
    static_cast<int>(CartoucheController::kFadeSeconds / arena::ArenaHarness::kFrame) + 30;
constexpr float kFixedStep = engine::PhysicsWorld::kFixedStep;

// The bare step of the bodies as they are now: a few steps of a fresh copy at a time, so the bullets are
// still among the enemies while they are timed (a long run would mostly time them flying through
// empty space past the room's walls, where the real game has long returned them to their pool).
double BareStepOfTheseBodies() {
    constexpr int kCopies = 4;
    constexpr int kStepsEach = 3;
    double sum = 0;
    for (int i = 0; i < kCopies; ++i) sum += engine::Physics2D::World().MeasureBareStep(kStepsEach, kFixedStep);
    return sum / kCopies;
}

}  // namespace

int main() {
    const auto data = std::filesystem::temp_directory_path() / ("bench_room_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::SetLogToStderr(false);
    double frameMs = 0, ratio = 0, perShot = 0;
    std::vector<long> frameAllocations;
    {
        arena::ArenaHarness arena(GAME_ASSETS_DIR, data.string());
        if (!arena.LoadArena()) {
            std::fprintf(stderr, "bench_room: the arena scene did not load\n");
            return 1;
        }
        bench::EnemiesNeverFall();  // before the arena's spawn points make their first enemies
        arena.Frames(60);
        ArenaDirector* director = arena::ArenaHarness::Director();
        HeroController* hero = director ? director->GetHero() : nullptr;
        if (!hero || !hero->m_PrefabMainBullet) {
            std::fprintf(stderr, "bench_room: the arena has no armed hero\n");
            return 1;
        }
        bench::HeroNeverFalls(*hero);
        SpawnCrowd(*director);
        // The room is whole once the arena's last spawn point has made its enemy (seconds after the
        // load). The fight is then under way for a few seconds before it is counted, every enemy
        // appeared and in its attack cycle: the first frames under 600 bullets would count the pools and
        // lists growing to them.
        for (int i = 0; i < kMaxFramesToFill && !bench::EverySpawnPointStarted(); ++i) arena.Frame();
        for (int i = 0; i < kFramesToSettle; ++i) {
            TopUpBullets(*hero, kBullets);
            arena.Frame();
        }

        // The bare step is measured on the bodies as they stand at several points of the timed frames:
        // a single snapshot's cost depends on where the crowd happens to be.
        using Clock = std::chrono::steady_clock;
        Clock::duration spent{};
        // Whole frames, everything the game does in them (the top-up shots are outside: they are counted
        // on their own below).
        frameAllocations.reserve(kTimedFrames);
        double bareSum = 0;
        int bareSamples = 0;
        const engine::PhysicsWorld& world = engine::Physics2D::World();
        const double box2dMsBefore = world.Box2DStepMilliseconds();
        const uint64_t stepsBefore = world.StepCount();
        const uint64_t pairsBefore = world.PairsOffered();
        for (int i = 0; i < kTimedFrames; ++i) {
            TopUpBullets(*hero, kBullets);
            const auto start = Clock::now();
            g_Allocations = 0;
            g_Counting = true;
            arena.Frame();
            g_Counting = false;
            spent += Clock::now() - start;
            frameAllocations.push_back(g_Allocations);
            if (i % kFramesPerBareSample == kFramesPerBareSample - 1) {
                TopUpBullets(*hero, kBullets);
                bareSum += BareStepOfTheseBodies();
                ++bareSamples;
            }
        }
        frameMs = std::chrono::duration<double, std::milli>(spent).count() / kTimedFrames;
        const uint64_t stepsTimed = world.StepCount() - stepsBefore;
        const double gameStepMs =
            stepsTimed ? (world.Box2DStepMilliseconds() - box2dMsBefore) / static_cast<double>(stepsTimed) : 0;
        const double pairsPerStep =
            stepsTimed ? static_cast<double>(world.PairsOffered() - pairsBefore) / static_cast<double>(stepsTimed) : 0;
        const double stepMs = bareSum / bareSamples;
        const double stepsPerFrame = arena::ArenaHarness::kFrame / kFixedStep;
        ratio = stepMs > 0 ? frameMs / (stepMs * stepsPerFrame) : 0;
        std::printf("enemies alive: %zu, bullets alive: %d\n", hero->m_ListEnemies.size(), LiveBullets());
        std::printf("bare physics step ms: %.3f (%.2f steps a frame)\n", stepMs, stepsPerFrame);
        std::printf("game box2d step ms: %.3f, pairs handed on a step: %.0f\n", gameStepMs, pairsPerStep);
        std::printf("game/bare box2d step ratio: %.2f\n", stepMs > 0 ? gameStepMs / stepMs : 0);

        // Shots with warm pools: the first round fills them, the second is counted.
        for (int round = 0; round < 2; ++round) {
            long counted = 0;
            for (int i = 0; i < kShots; ++i) {
                g_Allocations = 0;
                g_Counting = round == 1;
                hero->SpawnNormalBullet(0, HeroController::WeaponHandSide::All);
                g_Counting = false;
                counted += g_Allocations;
                if (i % 10 == 9) arena.Frame();
            }
            perShot = static_cast<double>(counted) / kShots;
            // The first round's casings fade for seconds before their pool has them back.
            if (round == 0) arena.Frames(kFramesForCasingsToFade);
        }
    }
    std::filesystem::remove_all(data);
    std::printf("room frame ms: %.3f\n", frameMs);
    std::printf("frame/box2d ratio: %.2f\n", ratio);
    std::sort(frameAllocations.begin(), frameAllocations.end());
    if (!frameAllocations.empty())
        std::printf("allocations per frame: min %ld / median %ld / max %ld over %zu frames\n", frameAllocations.front(),
                    frameAllocations[frameAllocations.size() / 2], frameAllocations.back(), frameAllocations.size());
    std::printf("allocations per shot: %g\n", perShot);
    return 0;
}
