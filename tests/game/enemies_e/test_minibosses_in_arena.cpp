// The shipped poggy mini-bosses, the yeti and the snowman in the "TestEnemy" bench, with the shipped rows,
// against the real hero: each appears, walks its ground, attacks on its own cycle, its bullets (or beam)
// hurt the hero, it takes the hero's damage and dies back to its pool. The bench's own spawn points are removed first, so each
// case meets one enemy alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/arena/EmptyBenchFixture.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassPoggy.h"
#include "enemies_e/E_GunController.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "weapons/DamModel.h"

namespace {

using benchtest::kPlentyHP;
constexpr float kFrame = arena::ArenaHarness::kFrame;

// What one frame showed of the enemy's attack.
struct Seen {
    int newBullets = 0;  // bullets of the enemy seen for the first time in their current life
    int level = 0;       // of those, once on their way: flying within 5 degrees of horizontal
    int upward = 0;      // flying up
    int homing = 0;      // homing missiles
    int second = 0;      // bullets of its second gun (released where a first bullet burst)
    int own = 0;         // new bullets that start at the enemy: what it fires itself
    bool beam = false;   // the laser poggy's beam is out
    float beamDx = 0;    // then: its distance in x from the hero
    float heroLoss = 0;  // hit points the hero lost this frame
    float dx = 0;        // the enemy's distance in x from the hero
    float distance = 0;  // and its distance from the hero
};

struct Flight {
    engine::Vec2 from;
    bool judged = false;
};

class MiniBossArenaTest : public benchtest::EmptyBench<> {
protected:
    void Bench(float heroX) {
        m_Seen.clear();
        EmptyBench::Bench(heroX);
    }

    template <typename T>
    T* SpawnAlive(const std::string& code, engine::Vec2 at) {
        ZombieController* enemy = arena::ArenaHarness::Director()->SpawnEnemyByName(code, at, 0, -1);
        EXPECT_NE(enemy, nullptr) << code;
        if (!enemy) return nullptr;
        for (int i = 0; i < 60 * 4 && !enemy->IS_APPEAR_FINISH; ++i) m_Arena->Frame();
        EXPECT_TRUE(enemy->IS_ALIVE) << code << " appears";
        EXPECT_TRUE(enemy->IS_APPEAR_FINISH) << code << " finishes appearing";
        // Plenty of hit points: the hero's gun hurts it without killing it while the case watches.
        if (enemy->m_ZombieDataCurrent) enemy->m_ZombieDataCurrent->m_HP = kPlentyHP;
        auto* kind = dynamic_cast<T*>(enemy);
        EXPECT_NE(kind, nullptr) << code << " is built from its kind";
        return kind;
    }

    float HeroX() const { return m_Hero->GetTransform()->GetPosition().x; }

    // One frame and what it brought.
    Seen Frame(ZombieController& enemy) {
        const float hp = m_Hero->m_HeroDataCurrent->m_HP;
        m_Arena->Frame();
        Seen seen;
        seen.heroLoss = hp - m_Hero->m_HeroDataCurrent->m_HP;
        const engine::Vec2 apart = enemy.GetTransform()->GetPosition().xy() - m_Hero->GetTransform()->GetPosition().xy();
        seen.dx = std::fabs(apart.x);
        seen.distance = apart.Length();
        for (E_BulletController* bullet : engine::FindObjectsOfType<E_BulletController>()) {
            if (!bullet->IS_ALIVE || bullet->m_Zombie.Get() != &enemy) continue;
            const engine::Vec2 at = bullet->GetTransform()->GetPosition().xy();
            auto [entry, fresh] = m_Seen.try_emplace({bullet, bullet->m_DamInstanceID}, Flight{at});
            if (fresh) {
                ++seen.newBullets;
                if ((at - enemy.GetTransform()->GetPosition().xy()).Length() < 3) ++seen.own;
                if (bullet->m_BulletData.m_Homing) ++seen.homing;
                const auto& second = enemy.m_Weapon2;
                if (second && bullet->GetGameObject()->GetName().find(second->m_NameCode) != std::string::npos)
                    ++seen.second;
                continue;
            }
            Flight& flight = entry->second;
            const engine::Vec2 way = at - flight.from;
            if (flight.judged || way.Length() < 0.4f) continue;
            flight.judged = true;
            if (std::fabs(way.y) < std::sin(5 * engine::kDeg2Rad) * way.Length()) ++seen.level;
            if (way.y > 0.5f * way.Length()) ++seen.upward;
        }
        if (auto* laser = dynamic_cast<E_ClassLaserPoggy*>(&enemy))
            if (laser->m_LaserObj && laser->m_LaserObj->activeInHierarchy()) {
                seen.beam = true;
                seen.beamDx = seen.dx;
            }
        return seen;
    }

    // The hero's gun takes hit points off; a killing blow sends it back to its pool after its wait.
    void ShotDownAndPooled(ZombieController& enemy, const std::string& code) {
        for (int i = 0; i < 6 * 60 && enemy.GetCurrentHP() >= kPlentyHP; ++i) m_Arena->Frame();
        EXPECT_LT(enemy.GetCurrentHP(), kPlentyHP) << code << " takes the hero's damage";
        DamModel blow;
        blow.m_Dam = 2 * kPlentyHP;
        blow.m_DamType = DamType::Bullet;
        blow.m_InstanceID = 900000;
        enemy.DoHitted(blow);
        EXPECT_TRUE(enemy.IsDie()) << code;
        for (int i = 0; i < (enemy.m_TimeWaitDisappear + 1) * 60 && enemy.GetGameObject()->activeInHierarchy(); ++i)
            m_Arena->Frame();
        EXPECT_FALSE(enemy.GetGameObject()->activeInHierarchy()) << code << " is back in its pool";
    }

    std::map<std::pair<E_BulletController*, int32_t>, Flight> m_Seen;
};

struct LifeCase {
    const char* code;
    float heroX;
    engine::Vec2 spawn;  // on the ground beside the hero, or on a platform above it
    float watch;         // seconds of fighting watched
    // The kind's own attack, judged from the frames it was seen in (and the enemy after them).
    std::function<void(const std::vector<Seen>&, E_ClassAttackFire&)> attacks;
};

int Sum(const std::vector<Seen>& frames, int Seen::*field) {
    int total = 0;
    for (const Seen& s : frames) total += s.*field;
    return total;
}

// Aimed ice orbs, as many per attack as the gun fires, each bursting into its shards where it lands.
void YetiAttacks(const std::vector<Seen>& frames, E_ClassAttackFire& yeti) {
    EXPECT_NE(dynamic_cast<E_ClassYeti*>(&yeti), nullptr);
    const int shards = Sum(frames, &Seen::second);
    EXPECT_GT(Sum(frames, &Seen::newBullets) - shards, yeti.m_CurGun->m_BulletsPerShot) << "aimed ice orbs";
    EXPECT_GE(shards, yeti.m_Weapon2->m_BulletsPerShot) << "bursting into their shards";
}

const LifeCase kLifeCases[] = {
    {"poggy_boss_3_A", 8, {0, 0.05f}, 9,
     [](const std::vector<Seen>& frames, E_ClassAttackFire&) {
         int fans = 0;
         for (const Seen& s : frames) fans += s.newBullets >= 3;
         EXPECT_GE(fans, 3) << "fans of three toward the hero, in batches, on its cycle";
     }},
    {"poggy_mecha_boss", 8, {0, 0.05f}, 16,
     [](const std::vector<Seen>& frames, E_ClassAttackFire&) {
         EXPECT_GE(Sum(frames, &Seen::level), 5) << "a level burst straight at the hero";
         EXPECT_GE(Sum(frames, &Seen::homing), 5) << "and, at other times, a fan of homing missiles";
         EXPECT_GE(Sum(frames, &Seen::upward), 3) << "launched upward";
     }},
    // On the platform over the hero: fans, then the hunt for the spot straight above it, then the beam.
    {"poggy_boss_2", 6, {4.5f, 3.2f}, 16,
     [](const std::vector<Seen>& frames, E_ClassAttackFire&) {
         int fans = 0, beamFrames = 0;
         float beamLoss = 0, worstBeamDx = 0;
         for (const Seen& s : frames) {
             fans += s.newBullets >= 6;
             if (!s.beam) continue;
             ++beamFrames;
             worstBeamDx = std::max(worstBeamDx, s.beamDx);
             beamLoss += s.heroLoss;
         }
         EXPECT_GE(fans, 3) << "three fans of six before the beam";
         EXPECT_GT(beamFrames, 30) << "the beam stays out for its phases";
         EXPECT_LT(worstBeamDx, 0.6f) << "it beams from straight above the hero";
         EXPECT_GT(beamLoss, 0) << "the beam burns the hero below";
     }},
    // The yetis: single orbs, a burst of three and a fan of three.
    {"yeti_1_1_12", 8, {0, 0.05f}, 13, YetiAttacks},
    {"yeti_2_1_13", 8, {0, 0.05f}, 13, YetiAttacks},
    {"yeti_3_1_14", 8, {0, 0.05f}, 13, YetiAttacks},
    // A hero out of stamping reach gets snowballs that burst into chunks.
    {"yeti_4_0_17", 8, {0, 0.05f}, 12,
     [](const std::vector<Seen>& frames, E_ClassAttackFire& snowman) {
         EXPECT_NE(dynamic_cast<E_ClassSnowMen*>(&snowman), nullptr);
         const int chunks = Sum(frames, &Seen::second);
         EXPECT_GE(Sum(frames, &Seen::newBullets) - chunks, 2) << "snowballs, one per attack";
         EXPECT_GE(chunks, snowman.m_Weapon2->m_BulletsPerShot) << "bursting into chunks";
     }},
};

class MiniBossLifeTest : public MiniBossArenaTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(MiniBossLifeTest, ItLivesOneLifeFromItsPoolBackToItsPool) {
    const LifeCase& c = GetParam();
    Bench(c.heroX);
    auto* poggy = SpawnAlive<E_ClassMoveRunPatrol>(c.code, c.spawn);
    ASSERT_NE(poggy, nullptr);
    ASSERT_NE(poggy->m_PrefabBullet, nullptr) << "armed with its gun's bullets";
    ASSERT_NE(poggy->m_Weapon2, nullptr) << "and its second weapon";
    const float cooldown = poggy->m_ZombieData->m_CoolDownATK;

    const float startX = poggy->GetTransform()->GetPosition().x;
    float farthest = 0, bulletLoss = 0;
    std::vector<float> attackStarts;  // a frame with new shots (or the beam) after a quiet second
    float lastAttack = -10;
    bool beamBefore = false;
    std::vector<Seen> frames;
    for (int i = 0; i < static_cast<int>(c.watch * 60); ++i) {
        frames.push_back(Frame(*poggy));
        const Seen& s = frames.back();
        const float now = static_cast<float>(i + 1) * kFrame;
        farthest = std::max(farthest, std::fabs(poggy->GetTransform()->GetPosition().x - startX));
        const bool beamStarts = s.beam && !beamBefore;
        beamBefore = s.beam;
        if (s.own > 0 || beamStarts) {
            if (now - lastAttack > 1) attackStarts.push_back(now);
            lastAttack = now;
        }
        // Out of reach of its body, what hurts the hero is what it fired.
        if (!s.beam && s.distance > 2.5f) bulletLoss += s.heroLoss;
    }
    EXPECT_GT(farthest, 1.0f) << "it walks its ground";
    ASSERT_GE(attackStarts.size(), 2u) << "it attacks again and again";
    EXPECT_LE(attackStarts[0], cooldown + 2.5f) << "the first attack soon after its cooldown (and aim)";
    for (size_t i = 1; i < attackStarts.size(); ++i)
        EXPECT_GE(attackStarts[i] - attackStarts[i - 1], cooldown - 0.1f) << "no attack before its cooldown";
    EXPECT_GT(bulletLoss, 0) << "its bullets hurt the hero";
    c.attacks(frames, *poggy);
    if (dynamic_cast<E_PoggyBase*>(poggy)) {
        EXPECT_FALSE(poggy->IS_KNOCKING_BACK) << "no knockback moves a poggy";
    }

    ShotDownAndPooled(*poggy, c.code);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MiniBossLifeTest, ::testing::ValuesIn(kLifeCases),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.code); });

TEST_F(MiniBossArenaTest, TheGrowerDiesInAnUpwardFanAndLeavesItsBroodOncePerLife) {
    Bench(-8);
    auto* grower = SpawnAlive<E_ClassPoggyGrower>("poggy_boss_3_A", {0, 0.05f});
    ASSERT_NE(grower, nullptr);
    m_Arena->Frames(30);
    Frame(*grower);  // every bullet flying so far is known
    DamModel blow;
    blow.m_Dam = 2 * kPlentyHP;
    blow.m_InstanceID = 900001;
    grower->DoHitted(blow);
    ASSERT_TRUE(grower->IsDie());
    int fresh = 0, upward = 0;
    for (int i = 0; i < 30; ++i) {
        const Seen s = Frame(*grower);
        fresh += s.newBullets;
        upward += s.upward;
    }
    EXPECT_EQ(fresh, grower->m_Weapon2->m_BulletsPerShot) << "the death fan of its second weapon";
    EXPECT_GE(upward, 3) << "opens upward";
    grower->Duplicate();  // a second call in the same life adds no one
    m_Arena->Frames(90);  // the brood's appearance
    int brood = 0;
    for (auto* small : engine::FindObjectsOfType<E_ClassPoggyGrower>()) {
        if (small == grower || !small->IS_ALIVE) continue;
        EXPECT_NE(small->GetGameObject()->GetName().find("poggy_boss_3_B"), std::string::npos);
        EXPECT_FALSE(small->m_AllowFire) << "the small ones only walk";
        ++brood;
    }
    EXPECT_EQ(brood, grower->m_ZombieData->m_SpawnDieCount);
}

TEST_F(MiniBossArenaTest, ALaserPoggyHuntingPastTheEndOfItsPlatformBeamsFromTheEndWithoutPacing) {
    Bench(10);  // beyond the right end of the platform at 3.5 .. 8.5
    auto* laser = SpawnAlive<E_ClassLaserPoggy>("poggy_boss_2", {6, 3.2f});
    ASSERT_NE(laser, nullptr);
    laser->m_NormalShotCount = 3;  // its three fans are done: it hunts
    int turns = 0, beamFrames = 0;
    MoveDirect last = laser->m_CurrentDirect;
    for (int i = 0; i < 6 * 60 && beamFrames == 0; ++i) {
        const Seen s = Frame(*laser);
        beamFrames += s.beam;
        if (laser->m_CurrentDirect != last) ++turns;
        last = laser->m_CurrentDirect;
    }
    EXPECT_GT(beamFrames, 0) << "it beams from the end of its ground";
    EXPECT_LE(turns, 2) << "rather than walking to and fro at the edge";
    EXPECT_GT(laser->GetTransform()->GetPosition().y, 3) << "still on its platform";
}

TEST_F(MiniBossArenaTest, TheSnowmanStampsTheGroundUnderAHeroCloseByAndStillFinishesItsAttack) {
    Bench(-2);
    auto* snowman = SpawnAlive<E_ClassSnowMen>("yeti_4_0_17", {-0.2f, 0.05f});
    ASSERT_NE(snowman, nullptr);
    snowman->m_ZombieDataCurrent->m_RunSpeed = 0;  // it stays beside the hero
    bool stamped = false, finished = false;
    float stampLoss = 0;
    int bullets = 0;
    for (int i = 0; i < 8 * 60 && !finished; ++i) {
        const Seen s = Frame(*snowman);
        bullets += s.newBullets;
        engine::anim::TrackEntryPtr entry = snowman->GetAnimState() ? snowman->GetAnimState()->GetCurrent(3) : nullptr;
        const bool stamping = entry && entry->AnimationName() == "earthshaker";
        if (stamping) stampLoss += s.heroLoss;
        stamped = stamped || stamping;
        finished = stamped && !snowman->m_Attacking;
    }
    EXPECT_TRUE(stamped) << "a hero within reach is stamped, not thrown at";
    EXPECT_EQ(bullets, 0);
    EXPECT_GT(stampLoss, 0) << "the stamp hurts the hero beside it";
    EXPECT_TRUE(finished) << "and the attack ends after the gun's third phase";
}

TEST_F(MiniBossArenaTest, TheSnowmansSnowballGrowsInItsHandUntilItIsThrown) {
    Bench(6);
    auto* snowman = SpawnAlive<E_ClassSnowMen>("yeti_4_0_17", {-1, 0.05f});
    ASSERT_NE(snowman, nullptr);
    snowman->m_ZombieDataCurrent->m_RunSpeed = 0;
    E_BulletController* ball = nullptr;
    float held = 0, thrownScale = 0, lastScale = 0, seenFor = 0;
    int still = 0;  // frames without growth
    for (int i = 0; i < 8 * 60 && thrownScale == 0; ++i) {
        m_Arena->Frame();
        if (!ball)
            for (E_BulletController* b : engine::FindObjectsOfType<E_BulletController>())
                if (b->GetGameObject()->activeInHierarchy() && b->m_Zombie.Get() == snowman) ball = b;  // held, it is not flying yet
        if (!ball) continue;
        // Held, it grows at every physics step; thrown, it keeps the size it had.
        seenFor += kFrame;
        const float scale = ball->GetTransform()->GetLocalScale().x;
        if (scale > lastScale) {
            held = seenFor;
            still = 0;
        } else if (++still >= 5) {
            thrownScale = scale;
        }
        lastScale = scale;
    }
    ASSERT_NE(ball, nullptr) << "a snowball appears in its hand";
    EXPECT_GT(held, 0.3f) << "and grows there a while";
    // It grows by eight times its size per second of holding, until the throw.
    EXPECT_NEAR(thrownScale, E_ClassSnowMen::kSnowballGrowth * held, 0.6f);
    EXPECT_GT(thrownScale, 2);
}

}  // namespace
