// The developer arena as a player meets it: the hero aims and shoots by itself, the placed enemies take
// damage, die back to their pools and come again; and the fight is deterministic — the same seed and the
// same keys give the same physics state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/NotificationCenter.h"
#include "bench/ArenaHarness.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "hero/HeroController.h"
#include "weapons/TextDamEffect.h"

namespace {

// Counts enemy deaths from outside the fight. It has to be a component on a game object and be
// registered with the notification center before it hears anything.
class DeathCounter : public engine::Component {
public:
    // The text in this table is the name the notification is delivered by, so it must match the
    // one given to AddObserver.
    ENGINE_METHODS(DeathCounter, engine::Component, {"OnEnemyDie", &DeathCounter::Count})
    int deaths = 0;
    void Count(NotificationCenter::Notification&) { ++deaths; }
};

class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Data = std::filesystem::temp_directory_path() / ("arena_test_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so each test starts
        // with an empty folder.
        std::filesystem::remove_all(m_Data);
        std::filesystem::create_directories(m_Data);
    }
    // The arenas are locals of the test bodies and are destroyed before this runs, so the folder
    // outlives them.
    void TearDown() override { std::filesystem::remove_all(m_Data); }

    std::unique_ptr<arena::ArenaHarness> Arena() {
        auto harness = std::make_unique<arena::ArenaHarness>(GAME_ASSETS_DIR, m_Data.string());
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // recorded and the test goes on.
        EXPECT_TRUE(harness->LoadArena());
        return harness;
    }

    // Plays `frames` frames with a fixed pattern of keys: walk right, jump, walk back, drop through.
    static uint64_t PlayScripted(arena::ArenaHarness& arena, int frames, bool walk) {
        using engine::KeyCode;
        for (int i = 0; i < frames; ++i) {
            arena.Frame([&](engine::Input& in) {
                // The standing run plays the same number of frames but presses nothing, so the
                // keys are the only difference between the runs.
                if (!walk) return;
                if (i == 30) in.InjectKeyDown(KeyCode::D);
                if (i == 120) in.InjectKeyUp(KeyCode::D);
                if (i == 130) in.InjectKeyDown(KeyCode::W);
                if (i == 131) in.InjectKeyUp(KeyCode::W);
                if (i == 200) in.InjectKeyDown(KeyCode::A);
                if (i == 260) in.InjectKeyUp(KeyCode::A);
            });
        }
        // Taken while the caller still holds the arena whose state it describes.
        return arena::ArenaHarness::PhysicsHash();
    }

    std::filesystem::path m_Data;
};

TEST_F(ArenaTest, TheHeroShootsThePlacedEnemiesDownAndTheyComeBack) {
    auto arena = Arena();
    ArenaDirector* director = arena::ArenaHarness::Director();
    ASSERT_NE(director, nullptr);
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<DeathCounter>();
    NotificationCenter::DefaultCenter()->AddObserver(counter, "OnEnemyDie");

    bool sawNumber = false;
    for (int i = 0; i < 60 * 15; ++i) {
        arena->Frame();
        // Looked for in every frame and remembered once seen, because a number may be gone again
        // by the end. Inactive ones do not count.
        for (TextDamEffect* number : engine::FindObjectsOfType<TextDamEffect>())
            sawNumber = sawNumber || number->GetGameObject()->activeInHierarchy();
    }
    HeroController* hero = director->GetHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IS_ALIVE);
    // The last frame may fall between two shots, so a kill counts as proof of shooting too.
    EXPECT_TRUE(hero->m_IsShooting || counter->deaths > 0) << "the hero aims and fires with no input";
    EXPECT_GE(counter->deaths, 2) << "placed enemies fall to the hero's gun";
    EXPECT_TRUE(sawNumber) << "hits show damage numbers";
    int alive = 0;
    // A fallen enemy can still exist as an inactive object, so both the alive flag and the active
    // state are needed.
    for (ZombieController* enemy : engine::FindObjectsOfType<ZombieController>())
        if (enemy->IS_ALIVE && enemy->GetGameObject()->activeInHierarchy()) ++alive;
    EXPECT_GT(alive, 0) << "the spawn points bring the fallen back";
}

TEST_F(ArenaTest, TheSameSeedAndKeysGiveTheSamePhysicsState) {
    // 360 frames reach past the last key event at frame 260 and leave 100 more for the state to
    // settle or drift apart.
    constexpr int kFrames = 60 * 6;
    uint64_t first = 0, second = 0, standing = 0;
    {
        // Each run has its own block, so its arena is gone before the next one is built.
        auto arena = Arena();
        first = PlayScripted(*arena, kFrames, true);
    }
    {
        auto arena = Arena();
        second = PlayScripted(*arena, kFrames, true);
    }
    {
        auto arena = Arena();
        standing = PlayScripted(*arena, kFrames, false);
    }
    EXPECT_EQ(first, second);
    // Without this a hash that never changes would pass the check above.
    EXPECT_NE(first, standing) << "the hash sees the hero's walk";
}

}  // namespace
