#pragma once
// A boss fight on the level-design bench with the shipped database, skeletons and templates: the bench's
// own spawn points are removed, the hero stands on the floor with plenty of hit points, and the boss
// comes from its boss template as a map's boss group would bring it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/arena/EmptyBenchFixture.h"
#include "arena/ArenaDirector.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "enemies/ZombieController.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "weapons/DamModel.h"

namespace bosstest {

using benchtest::kPlentyHP;
constexpr int kFramesPerSecond = 60;

class BossArenaTest : public benchtest::EmptyBench<> {
protected:
    // The boss of `bossClass` from its template at `at`, watched until its appearance is over.
    template <typename T>
    T* SpawnBoss(const std::string& bossClass, engine::Vec2 at) {
        auto prefab = GameUtils::LoadPrefabBoss(bossClass);
        EXPECT_NE(prefab, nullptr) << bossClass;
        if (!prefab) return nullptr;
        ZombieController* enemy = arena::ArenaHarness::Director()->SpawnEnemy(prefab, at, 0, -1);
        EXPECT_NE(enemy, nullptr) << bossClass;
        if (!enemy) return nullptr;
        for (int i = 0; i < 6 * kFramesPerSecond && !enemy->IS_APPEAR_FINISH; ++i) m_Arena->Frame();
        EXPECT_TRUE(enemy->IS_APPEAR_FINISH) << bossClass << " finishes appearing";
        EXPECT_TRUE(enemy->IsBoss()) << bossClass << " is a boss";
        auto* boss = dynamic_cast<T*>(enemy);
        EXPECT_NE(boss, nullptr) << bossClass << " is built from its controller";
        return boss;
    }

    // Runs `seconds` of the fight, calling `each` after every frame with the hit points the hero lost in it.
    void Watch(float seconds, const std::function<void(float heroLoss)>& each = {}) {
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
            const float hp = m_Hero->m_HeroDataCurrent->m_HP;
            m_Arena->Frame();
            if (each) each(hp - m_Hero->m_HeroDataCurrent->m_HP);
        }
    }

    // Frames until `done` holds or `seconds` pass; true when it held.
    bool WatchUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
            if (done()) return true;
            m_Arena->Frame();
        }
        return done();
    }

    static bool Hit(ZombieController& boss, float damage) {
        static int32_t id = 800000;
        DamModel blow;
        blow.m_Dam = damage;
        blow.m_DamType = DamType::Bullet;
        blow.m_InstanceID = ++id;
        return boss.DoHitted(blow);
    }

    // Takes the boss's health to `share` of its maximum with one hit.
    static void HitDownTo(ZombieController& boss, float share) {
        Hit(boss, boss.GetCurrentHP() - share * boss.GetMaxHP());
    }

    // The animation playing on a track of the boss's skeleton, "" when none.
    static std::string CurrentAnim(ZombieController& boss, int track) {
        auto* state = boss.GetAnimState();
        auto entry = state ? state->GetCurrent(track) : nullptr;
        return entry && !entry->IsEmptyAnimation() ? entry->AnimationName() : "";
    }

    float HeroX() const { return m_Hero->GetTransform()->GetPosition().x; }

    // The objects of kind T that are out in the arena now (not waiting in a pool).
    template <typename T>
    static std::vector<T*> Live() {
        std::vector<T*> live;
        for (T* thing : engine::FindObjectsOfType<T>())
            if (thing->GetGameObject()->activeInHierarchy()) live.push_back(thing);
        return live;
    }

};

}  // namespace bosstest
