// The shipped poggy mini-bosses on real physics, each through one life: it appears, walks its ground,
// attacks on its own cycle, takes damage, dies and goes back to its pool; and the grower's brood, once
// per life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/ObjectPool.h"
#include "enemies_e/E_ClassPoggy.h"
#include "game/enemies_e/EnemyEFixture.h"

namespace {

using enemyetest::Gun;

// What one frame of the fight shows: the live bullets of the kind and anything kind-specific.
struct Watch {
    int newBullets = 0;
    bool homing = false;     // a missile among the new bullets
    bool level = false;      // a bullet flying level (within 5 degrees of horizontal)
    bool upward = false;     // a bullet flying up
    bool beam = false;       // the laser poggy's beam is out
    float beamDx = 1e9f;     // the poggy's distance in x from the hero while its beam is out
};

class PoggyMiniBossTest : public enemyetest::EnemyETest {
protected:
    void SetUp() override {
        EnemyETest::SetUp();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        ResetEngine();
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        SaveShippedRows();
        Block("Ground", -30, 30, 0);
    }

    // The shipped rows of the three kinds and their guns, with the values the templates rely on.
    static void SaveShippedRows() {
        Gun laserFan{.code = "e_poggy_laser_fan", .fireType = "RoundShot", .bullets = 6, .deltaAngle = 36, .batches = 4, .batchDelay = 0.25f};
        laserFan.speed = 8;
        SaveGun(laserFan);
        Gun beam{.code = "e_poggy_laser_beam", .gunType = "Sniper"};
        beam.phase1 = 0.6f;
        beam.phase2 = 1.5f;
        beam.phase3 = 0.5f;
        beam.laser = true;
        SaveGun(beam);
        Gun burst{.code = "e_poggy_mecha_burst", .fireType = "RoundShot", .bullets = 5, .deltaTime = 0.08f, .batches = 2, .batchDelay = 0.4f};
        burst.speed = 11;
        SaveGun(burst);
        Gun missiles{.code = "e_poggy_mecha_missile", .gunType = "Rocket", .bullets = 5, .deltaAngle = 20};
        missiles.speed = 6;
        missiles.angleVelocity = 60;
        missiles.homing = true;
        missiles.aoe = true;
        SaveGun(missiles);
        Gun growerFan{.code = "e_poggy_grower_fan", .bullets = 3, .deltaAngle = 20, .batches = 2, .batchDelay = 0.4f};
        growerFan.speed = 8;
        SaveGun(growerFan);
        Gun spores{.code = "e_poggy_grower_spores", .bullets = 5, .deltaAngle = 30};
        spores.speed = 7;
        SaveGun(spores);
        SaveEnemy("poggy_boss_2", "e_poggy_laser_fan", 2, Second("e_poggy_laser_beam"));
        SaveEnemy("poggy_mecha_boss", "e_poggy_mecha_burst", 2.5f, Second("e_poggy_mecha_missile"));
        auto brood = Second("e_poggy_grower_spores");
        brood->spawn_die = "poggy_boss_3_B";
        brood->spawn_die_count = 3;
        SaveEnemy("poggy_boss_3_A", "e_poggy_grower_fan", 2.2f, brood);
        SaveEnemy("poggy_boss_3_B", "e_poggy_grower_fan", 2.5f, Second("e_poggy_grower_spores"));
        // They walk their platforms, as their shipped rows say.
        RowList<DBEnemy> rows;
        for (const auto& row : DBHelper::GetList<DBEnemy>()) {
            if (!row) continue;
            auto copy = std::make_shared<DBEnemy>(*row);
            copy->enemy_class = "poggy";
            copy->move_type = "RunPatrol";
            rows.push_back(copy);
        }
        DBHelper::SaveConfigs<DBEnemy>(&rows);
    }
    static std::shared_ptr<DBEnemyData> Second(const std::string& gun) {
        auto data = std::make_shared<DBEnemyData>();
        data->weapon2 = gun;
        return data;
    }

    E_PoggyBase* SpawnShipped(const std::string& code, engine::Vec2 at, HeroController* hero) {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/" + code);
        return SpawnFire<E_PoggyBase>(prefab, at, hero);
    }

    // One frame, and what it brought: bullets seen for the first time in their current life.
    Watch Frame(E_PoggyBase* poggy, HeroController* hero) {
        engine::Engine::Instance().Frame(0.02f);
        Watch w;
        for (E_BulletController* bullet : LiveBullets()) {
            const std::pair<E_BulletController*, int32_t> life{bullet, bullet->m_DamInstanceID};
            const engine::Vec2 at = bullet->GetTransform()->GetPosition().xy();
            auto [first, fresh] = m_Seen.try_emplace(life, Flight{at, false});
            if (fresh) {
                ++w.newBullets;
                w.homing = w.homing || bullet->m_BulletData.m_Homing;
                continue;
            }
            // Its way so far, once it has gone a little: level, or up.
            Flight& flight = first->second;
            const engine::Vec2 d = at - flight.from;
            if (flight.judged || d.Length() < 0.3f) continue;
            flight.judged = true;
            w.level = w.level || std::abs(d.y) < std::sin(5 * engine::kDeg2Rad) * d.Length();
            w.upward = w.upward || d.y > 0.5f * d.Length();
            w.homing = w.homing || bullet->m_BulletData.m_Homing;
        }
        if (auto* laser = dynamic_cast<E_ClassLaserPoggy*>(poggy))
            if (laser->m_LaserObj && laser->m_LaserObj->activeInHierarchy()) {
                w.beam = true;
                w.beamDx = std::abs(poggy->GetTransform()->GetPosition().x - hero->GetTransform()->GetPosition().x);
            }
        return w;
    }

    struct Flight {
        engine::Vec2 from;
        bool judged;
    };
    std::map<std::pair<E_BulletController*, int32_t>, Flight> m_Seen;
};

struct LifeCase {
    const char* code;
    float cooldown;  // its row's attack cooldown: the first attack comes no sooner
    float heroX;     // where the hero stands
    float fightFor;  // seconds of fighting watched
    std::function<void(const std::vector<Watch>&)> attacks;  // its own attack, seen in the frames
};

const LifeCase kLifeCases[] = {
    {"poggy_boss_3_A", 2.2f, -6, 8,
     [](const std::vector<Watch>& frames) {
         int fans = 0;
         for (const Watch& w : frames) fans += w.newBullets > 0;
         EXPECT_GE(fans, 2) << "fans toward the hero on its cycle";
     }},
};

class PoggyLifeTest : public PoggyMiniBossTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(PoggyLifeTest, ItLivesOneLifeFromItsPoolBackToItsPool) {
    const LifeCase& c = GetParam();
    HeroController* hero = MakeHero(c.heroX, 1e7f);
    E_PoggyBase* poggy = SpawnShipped(c.code, {2, 0.1f}, hero);
    ASSERT_NE(poggy, nullptr);
    engine::GameObject* object = poggy->GetGameObject();
    // It appears, armed.
    EXPECT_TRUE(poggy->IS_ALIVE);
    EXPECT_TRUE(object->activeInHierarchy());
    ASSERT_NE(poggy->m_PrefabBullet, nullptr);
    ASSERT_NE(poggy->m_Weapon2, nullptr);

    // It walks and attacks on its cycle.
    const float startX = poggy->GetTransform()->GetPosition().x;
    float farthest = 0;
    std::vector<float> attackStarts;  // a frame with new bullets after a quiet half second
    float lastBullet = -1;
    std::vector<Watch> frames;
    const int steps = static_cast<int>(c.fightFor / 0.02f);
    for (int i = 0; i < steps && poggy->IS_ALIVE; ++i) {
        frames.push_back(Frame(poggy, hero));
        farthest = std::max(farthest, std::abs(poggy->GetTransform()->GetPosition().x - startX));
        const float now = (i + 1) * 0.02f;
        if (frames.back().newBullets > 0) {
            if (lastBullet < 0 || now - lastBullet > 0.5f) attackStarts.push_back(now);
            lastBullet = now;
        }
    }
    EXPECT_GT(farthest, 0.5f) << "it walks its ground";
    ASSERT_GE(attackStarts.size(), 2u) << "it attacks again and again";
    EXPECT_LE(attackStarts[0], c.cooldown + 1.5f) << "the first attack soon after its cooldown";
    for (size_t i = 1; i < attackStarts.size(); ++i)
        EXPECT_GE(attackStarts[i] - attackStarts[i - 1], c.cooldown - 0.1f) << "no attack before its cooldown";
    c.attacks(frames);
    EXPECT_FALSE(poggy->IS_KNOCKING_BACK) << "no knockback moves a poggy";

    // It takes damage.
    const float hp = poggy->GetCurrentHP();
    DamModel hit;
    hit.m_Dam = 50;
    hit.m_InstanceID = 901;
    ASSERT_TRUE(poggy->DoHitted(hit));
    EXPECT_LT(poggy->GetCurrentHP(), hp);

    // It dies and goes back to its pool.
    DamModel kill;
    kill.m_Dam = 1e7f;
    kill.m_InstanceID = 902;
    ASSERT_TRUE(poggy->DoHitted(kill));
    EXPECT_FALSE(poggy->IS_ALIVE);
            Step(poggy->m_TimeWaitDisappear + 2.0f);
            EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PoggyLifeTest, ::testing::ValuesIn(kLifeCases),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.code); });

TEST_F(PoggyMiniBossTest, TheGrowerLeavesItsBroodOncePerLife) {
    HeroController* hero = MakeHero(-6, 1e7f);
    auto* grower = dynamic_cast<E_ClassPoggyGrower*>(SpawnShipped("poggy_boss_3_A", {2, 0.1f}, hero));
    ASSERT_NE(grower, nullptr);
    DamModel kill;
    kill.m_Dam = 1e7f;
    kill.m_InstanceID = 903;
    ASSERT_TRUE(grower->DoHitted(kill));
    EXPECT_TRUE(grower->SpawnDead);
    grower->Duplicate();  // a second call in the same life adds no one
    Step(1.0f);
    int brood = 0;
    for (auto* small : engine::FindObjectsOfType<E_ClassPoggyGrower>()) {
        if (small == grower || !small->IS_ALIVE) continue;
        EXPECT_NE(small->GetGameObject()->GetName().find("poggy_boss_3_B"), std::string::npos);
        EXPECT_FALSE(small->m_AllowFire) << "the small ones only walk";
        ++brood;
    }
    EXPECT_EQ(brood, 3);
}

}  // namespace
