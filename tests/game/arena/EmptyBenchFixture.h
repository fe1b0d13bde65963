#pragma once
// The "TestEnemy" bench emptied of its own enemies, with the shipped database, skeletons and templates: the
// base of the tests that watch one enemy or boss at a time against the real hero. `Base` is the gtest
// fixture it extends (a parameterised one too).
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>

#include "arena/ArenaDirector.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "game/arena/ShippedDataTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"

namespace benchtest {

constexpr float kPlentyHP = 1e6f;

template <typename Base = ::testing::Test>
class EmptyBench : public arenatest::ShippedData<Base> {
protected:
    void TearDown() override {
        engine::SetLogListener(nullptr);
        m_Arena.reset();
        arenatest::ShippedData<Base>::TearDown();
    }

    // A fresh bench without its own enemies, settled for half a second, its hero found.
    void OpenBench() {
        m_Arena.reset();
        m_Arena = std::make_unique<arena::ArenaHarness>(GAME_ASSETS_DIR, m_Data.string());
        ASSERT_TRUE(m_Arena->LoadArena("TestEnemy"));
        auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
        ASSERT_NE(bench, nullptr);
        for (const auto& spawn : bench->Spawns())
            if (ArenaEnemySpawn* point = spawn.Get()) engine::Engine::Instance().DestroyImmediate(point->GetGameObject());
        m_Arena->Frames(30);
        m_Hero = arena::ArenaHarness::Director()->GetHero();
        ASSERT_NE(m_Hero, nullptr);
    }

    // The same, the hero then standing on the floor at `heroX`, tough enough to watch a whole fight.
    void Bench(float heroX) {
        ASSERT_NO_FATAL_FAILURE(OpenBench());
        m_Hero->GetTransform()->SetPosition({heroX, 0.05f, 0});
        m_Hero->m_HeroData->m_HP = m_Hero->m_HeroDataCurrent->m_HP = kPlentyHP;
        m_Arena->Frames(10);
    }

    using arenatest::ShippedData<Base>::m_Data;
    std::unique_ptr<arena::ArenaHarness> m_Arena;
    HeroController* m_Hero = nullptr;
};

}  // namespace benchtest
