// The plants, the spiders, the flying mini-bosses, the exploding beholder and the chasing gunner in the
// "TestEnemy" bench, from the shipped templates and rows, against the real hero: each appears, moves as
// its kind moves, attacks on its cycle, its bullets (or its body) hurt the hero, it takes the hero's
// damage and dies back to its pool. Then the cases of single rules: births and their caps, splitting,
// the gun cycles, knockback, the spider's walls and sensors, and the faults mended with them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/arena/EmptyBenchFixture.h"
#include "arena/TestEnemyDirector.h"
#include "content/GameUtils.h"
#include "bench/ArenaHarness.h"
#include "data/DBHelper.h"
#include "data/tables/EnemyTables.h"
#include "data/DBService.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassBeholder.h"
#include "enemies_e/E_ClassFlyBosses.h"
#include "enemies_e/E_ClassMoveRun.h"
#include "enemies_e/E_ClassPlant.h"
#include "enemies_e/E_ClassPoggy.h"
#include "enemies_e/E_ClassSpider.h"
#include "enemies_e/EnemyEquipManager.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "level/Scenery.h"
#include "weapons/DamModel.h"

namespace {

using benchtest::kPlentyHP;
// Fight multiplies the frame number by this to get elapsed time, while the loops count 60 frames
// to a second, so the two clocks agree only while the harness's frame is a sixtieth of a second.
constexpr float kFrame = arena::ArenaHarness::kFrame;

// What the watch saw of one enemy over a fight.
struct Watch {
    // The key is the bullet object's whole name, which is why ShotsOf looks for a gun code inside
    // it instead of comparing for equality.
    std::map<std::string, int> shotsByTemplate;  // new bullets of the enemy, by their template's name
    int bullets = 0;
    std::vector<float> attackStarts;  // a frame with new bullets after a quiet second
    // The split between this and contactLoss goes by distance alone: a loss counts here when hero
    // and enemy are more than 2.5 units apart after the frame, whatever caused it.
    float bulletLoss = 0;             // hero hit points lost while the enemy's body was far
    float contactLoss = 0;            // ... and while it was close
    float farthest = 0;               // from where it finished appearing
    float fastest = 0;                // its body's top speed
    // Both start beyond the heights used in the arena and on the wrong side, so the first frame
    // watched replaces them both.
    float highest = -100, lowest = 100;
    // Counts bullets first seen less than 3 units from the enemy. Shards released where a missile
    // bursts farther away raise the total but not this count, so it shows that the enemy itself
    // fired.
    int shotsNear = 0;  // bullets it fired itself (born near its body)
};

// An enemy without a rigid body reads as standing still, so a check for speed fails on it rather
// than following a null pointer.
engine::Vec2 VelocityOf(const ZombieController& enemy) {
    const engine::Rigidbody2D* body = enemy.m_RigidBody.Get();
    return body ? body->velocity() : engine::Vec2{};
}

// The cases share one order: Bench sets the hero's place and forgets old bullets, SpawnAlive
// brings in an enemy, and then Fight, RunUntil or direct calls drive it. Direct calls between two
// frames let a case judge one rule without the hero's gun or the enemy's own timer interfering.
class PlantsSpidersFlyersTest : public benchtest::EmptyBench<> {
protected:
    // Hides the base version in order to empty m_Seen first, so that bullets recorded earlier
    // cannot pass for bullets already seen in the new bench.
    void Bench(float heroX) {
        m_Seen.clear();
        EmptyBench::Bench(heroX);
    }

    // Returns null if the spawn fails or if the enemy is not a T. The expectations in here record
    // a failure but do not stop the case, so callers must assert on the result before using it.
    template <typename T>
    T* SpawnAlive(const std::string& code, engine::Vec2 at, bool tough = true) {
        ZombieController* enemy = arena::ArenaHarness::Director()->SpawnEnemyByName(code, at, 0, -1);
        EXPECT_NE(enemy, nullptr) << code;
        if (!enemy) return nullptr;
        // Waits at most 240 frames, four seconds, and leaves as soon as the appearance ends. An
        // enemy that never finishes makes the checks below fail instead of hanging the run.
        for (int i = 0; i < 60 * 4 && !enemy->IS_APPEAR_FINISH; ++i) m_Arena->Frame();
        EXPECT_TRUE(enemy->IS_ALIVE) << code << " appears";
        EXPECT_TRUE(enemy->IS_APPEAR_FINISH) << code << " finishes appearing";
        // Set only after the appearance and only in the current data. ShotDownAndPooled relies on
        // this value: any reading below kPlentyHP means that a hit has landed. Cases that need the
        // enemy's own hit points pass tough as false.
        if (tough && enemy->m_ZombieDataCurrent) enemy->m_ZombieDataCurrent->m_HP = kPlentyHP;
        auto* kind = dynamic_cast<T*>(enemy);
        EXPECT_NE(kind, nullptr) << code << " is built from its kind";
        return kind;
    }

    // The count of frames is cut to a whole number: 0.05 seconds gives 3 frames and 1.5 seconds
    // gives 90.
    void Run(float seconds) { m_Arena->Frames(static_cast<int>(seconds * 60)); }

    // The condition is tested after each frame, so at least one frame passes even if it already
    // holds. Running out of time only returns false; callers that ignore the result check the
    // state themselves afterwards.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            m_Arena->Frame();
            if (done()) return true;
        }
        return false;
    }

    // Plays the fight frame by frame and gathers everything into one record, so that a case can
    // judge the whole stretch afterwards. It neither stops early nor asserts anything, and the
    // enemy must stay valid throughout.
    Watch Fight(ZombieController& enemy, float seconds) {
        Watch w;
        const engine::Vec2 start = enemy.GetTransform()->GetPosition().xy();
        float lastShot = -10;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Read before the frame runs, so the difference taken after it is the loss of this
            // frame alone. Hit points regained in the same frame would lower that figure.
            const float hp = m_Hero->m_HeroDataCurrent->m_HP;
            m_Arena->Frame();
            const float now = static_cast<float>(i + 1) * kFrame;
            const engine::Vec2 at = enemy.GetTransform()->GetPosition().xy();
            const float loss = hp - m_Hero->m_HeroDataCurrent->m_HP;
            const float apart = (at - m_Hero->GetTransform()->GetPosition().xy()).Length();
            (apart > 2.5f ? w.bulletLoss : w.contactLoss) += loss;
            w.farthest = std::max(w.farthest, (at - start).Length());
            w.fastest = std::max(w.fastest, VelocityOf(enemy).Length());
            w.highest = std::max(w.highest, at.y);
            w.lowest = std::min(w.lowest, at.y);
            int fresh = 0;
            for (E_BulletController* bullet : engine::FindObjectsOfType<E_BulletController>()) {
                // Bullets waiting in a pool are not alive, and those of other enemies have another
                // owner; both are skipped so that the counts belong to the watched enemy only.
                if (!bullet->IS_ALIVE || bullet->m_Zombie.Get() != &enemy) continue;
                // The insert fails for a pair already recorded, so a bullet is counted on the
                // first frame it is seen and not again during the rest of its flight.
                if (!m_Seen.insert({bullet, bullet->m_DamInstanceID}).second) continue;
                ++fresh;
                ++w.shotsByTemplate[bullet->GetGameObject()->GetName()];
                if ((bullet->GetTransform()->GetPosition().xy() - at).Length() < 3) ++w.shotsNear;
            }
            w.bullets += fresh;
            if (fresh > 0) {
                // Shots no more than half a second apart belong to one attack, because lastShot
                // moves on with every shot. New bullets at 1.0, 1.2, 1.4 and 2.0 seconds give two
                // starts, 1.0 and 2.0. The initial -10 makes the very first shot count as a start.
                if (now - lastShot > 0.5f) w.attackStarts.push_back(now);
                lastShot = now;
            }
        }
        return w;
    }

    // The hero's gun takes hit points off; a killing blow sends it back to its pool after its wait.
    void ShotDownAndPooled(ZombieController& enemy, const std::string& code) {
        // Waits up to eight seconds for the hero's gun to land a hit. It works only for an enemy
        // whose hit points were raised to kPlentyHP, since a weaker one would be below that mark
        // from the beginning.
        RunUntil(8, [&] { return enemy.GetCurrentHP() < kPlentyHP; });
        EXPECT_LT(enemy.GetCurrentHP(), kPlentyHP) << code << " takes the hero's damage";
        Kill(enemy);
        EXPECT_TRUE(enemy.IsDie()) << code;
        // The waiting time is read after the kill because a death may change it, as the sprout's
        // blast does when it leaves 1.5. Two seconds are added as slack.
        RunUntil(enemy.m_TimeWaitDisappear + 2, [&] { return !enemy.GetGameObject()->activeInHierarchy(); });
        EXPECT_FALSE(enemy.GetGameObject()->activeInHierarchy()) << code << " is back in its pool";
    }

    // The blow is four times the raised hit points, enough for tough and ordinary enemies alike.
    // Its id lies between 900000 and 900999 and comes from the enemy's address, so repeated calls
    // on one enemy carry the same id.
    static void Kill(ZombieController& enemy) {
        DamModel blow;
        blow.m_Dam = 4 * kPlentyHP;
        blow.m_DamType = DamType::Bullet;
        blow.m_InstanceID = 900000 + static_cast<int>(reinterpret_cast<uintptr_t>(&enemy) % 1000);
        enemy.DoHitted(blow);
    }

    // Out of the pool and not dead, whether or not it has finished appearing.
    template <typename T>
    static std::vector<T*> Out() {
        // The result is a separate list, so callers may kill or remove enemies while walking
        // through it.
        std::vector<T*> found;
        for (T* enemy : engine::FindObjectsOfType<T>())
            if (enemy->GetGameObject()->activeInHierarchy() && !enemy->IsDie()) found.push_back(enemy);
        return found;
    }

    // Stricter than Out: the enemy must also be flagged alive. Cases that look at young in the
    // very moment of their birth use Out, and cases that give them time to appear use this one.
    template <typename T>
    static std::vector<T*> Living() {
        std::vector<T*> found;
        for (T* enemy : engine::FindObjectsOfType<T>())
            if (enemy->GetGameObject()->activeInHierarchy() && enemy->IS_ALIVE && !enemy->IsDie()) found.push_back(enemy);
        return found;
    }

    float HeroX() const { return m_Hero->GetTransform()->GetPosition().x; }

    // Pooled bullets are used again, so the pointer alone would confuse two shots. Pairing it with
    // the damage instance id tells one life of a bullet from the next.
    std::set<std::pair<E_BulletController*, int32_t>> m_Seen;
};

// Adds up every template whose name contains the code. If one gun code were part of another, the
// shots of the longer one would count for both.
int ShotsOf(const Watch& w, const std::string& gunCode) {
    int total = 0;
    for (const auto& [name, count] : w.shotsByTemplate)
        if (name.find(gunCode) != std::string::npos) total += count;
    return total;
}

// --- one life of every kind ------------------------------------------------------------------------------

struct LifeCase {
    const char* code;
    float heroX;
    engine::Vec2 spawn;
    float watch;
    bool shoots;  // hurts the hero with bullets (else with its body)
    // Called after the watch but before the killing blow, so it may read the enemy's body, gun and
    // row while it is still in play.
    std::function<void(const Watch&, ZombieController&)> moves;
};

// The allowance of 0.3 covers small shifts in any direction, since the distance is taken from the
// whole position and not just from x.
void Rooted(const Watch& w, ZombieController&) { EXPECT_LT(w.farthest, 0.3f) << "a plant stays rooted"; }

void Flies(const Watch& w, ZombieController& enemy) {
    EXPECT_GT(w.farthest, 1.0f) << "it flies about";
    // It may touch the floor (a flyer bounces off the ground) but never sinks into it or stays down.
    EXPECT_GT(w.lowest, -0.1f) << "it does not fall through the floor";
    EXPECT_GT(w.highest, 1.0f) << "it keeps to the air";
    // The gravity check is made only if there is a body; the move type below is checked either
    // way.
    if (const engine::Rigidbody2D* body = enemy.m_RigidBody.Get()) {
        EXPECT_EQ(body->gravityScale(), 0) << "no gravity pulls it";
    }
    EXPECT_EQ(enemy.m_ZombieData->m_PhysicsMoveType, ZombiePhysicMoveType::Fly);
}

// The hero stands to the left of the enemy in every row. Walkers, crawlers and plants start just
// above the floor at 0.05, flyers at a height of 3 or 4. A new row needs a watch long enough for
// at least two attacks if its shoots flag is set.
const LifeCase kLifeCases[] = {
    {"plant_1_0_12", -6, {2, 0.05f}, 10, true, Rooted},
    {"plant_boss_3_0_15", -6, {3, 0.05f}, 14, true, Rooted},
    {"spider_1_0_0", -6, {4, 0.05f}, 10, false,
     [](const Watch& w, ZombieController& spider) {
         EXPECT_GT(w.farthest, 2.0f) << "it crawls";
         // Either a missing gun or one with an empty name code passes as unarmed; the null test
         // must come first.
         EXPECT_TRUE(!spider.m_CurGun || spider.m_CurGun->m_NameCode.empty()) << "it has no gun";
     }},
    {"blood_mother", -10, {8, 0.05f}, 14, true,
     [](const Watch& w, ZombieController&) { EXPECT_GT(w.farthest, 1.0f) << "she crawls"; }},
    {"hover_boss", -6, {4, 4}, 16, true,
     [](const Watch& w, ZombieController& boss) {
         Flies(w, boss);
         EXPECT_GT(w.fastest, 4 * boss.GetMoveSpeed()) << "it dives far faster than it hovers";
     }},
    {"fly_aim_2_0_3", -6, {3, 4}, 12, true, Flies},
    {"fly_round_1_0_1", -2, {2, 3}, 12, true, Flies},
    {"curve_boss", -2, {2, 3}, 14, true, Flies},  // near: its rings and arcs leave gaps
    {"fly_round_3_0_1", -2, {2, 3}, 12, true, Flies},
    {"cloud_boss_mini", -6, {4, 4}, 12, true, Flies},
    {"cloud_boss", -6, {4, 4}, 14, true, Flies},
    {"beholder_exploding", -6, {4, 4}, 12, true, Flies},
    {"gun_7_4_1", -8, {6, 0.05f}, 12, true,
     [](const Watch& w, ZombieController& gunner) {
         EXPECT_GT(w.farthest, 1.0f) << "he runs the hero down";
         EXPECT_NE(gunner.m_CurGun, nullptr);
     }},
};

class PlantSpiderFlyerLifeTest : public PlantsSpidersFlyersTest, public ::testing::WithParamInterface<LifeCase> {};

// E_ClassAttackFire serves as the common base, so one body can test every row. The kind's movement
// is judged before ShotDownAndPooled, because afterwards the enemy is back in its pool and its
// state no longer describes the fight.
TEST_P(PlantSpiderFlyerLifeTest, ItLivesOneLifeFromItsPoolBackToItsPool) {
    const LifeCase& c = GetParam();
    Bench(c.heroX);
    auto* enemy = SpawnAlive<E_ClassAttackFire>(c.code, c.spawn);
    ASSERT_NE(enemy, nullptr);
    const Watch w = Fight(*enemy, c.watch);
    c.moves(w, *enemy);
    if (c.shoots) {
        ASSERT_NE(enemy->m_PrefabBullet, nullptr) << "armed with its gun's bullets";
        // Two separate starts are needed to show a cycle; a single long burst gives only one. This
        // is an assertion, so an enemy that hardly fires ends the case here.
        ASSERT_GE(w.attackStarts.size(), 2u) << "it attacks again and again";
        EXPECT_GT(w.shotsNear, 0) << "it fires the bullets itself";
        EXPECT_GT(w.bulletLoss, 0) << "its bullets hurt the hero";
    } else {
        EXPECT_EQ(w.bullets, 0);
    }
    ShotDownAndPooled(*enemy, c.code);
}

// The name codes become the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Kinds, PlantSpiderFlyerLifeTest, ::testing::ValuesIn(kLifeCases),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.code); });

// The two 45-degree flyers with their own bullet pools: the aimed one keeps 60 bullets ready, the ring
// shooter 180; any other flyer of the kind keeps 30.
TEST_F(PlantsSpidersFlyersTest, TheFortyFiveDegreeFlyersKeepTheirOwnBulletPools) {
    Bench(-6);
    const std::pair<const char*, int> cases[] = {{"fly_aim_2_0_3", 60}, {"fly_round_1_0_1", 180}, {"hover_boss", 30}};
    for (const auto& [code, pool] : cases) {
        // The flyers are spawned one after another into the same bench, so the earlier ones are
        // still in the arena when the later ones appear.
        auto* flyer = SpawnAlive<E_ClassMoveFly45>(code, {3, 4});
        ASSERT_NE(flyer, nullptr) << code;
        EXPECT_EQ(flyer->m_BulletInitiateAmount, pool) << code;
        EXPECT_NE(flyer->m_PrefabBullet, nullptr) << code << " has its gun's bullet";
    }
}

// --- reachable by maps -----------------------------------------------------------------------------------

// A room description names its enemies by name code; the map generator takes a code the enemy table holds
// and the room loads the template of that code. Every kind the bench shows is placeable that way.
TEST_F(PlantsSpidersFlyersTest, EveryBenchKindIsANameCodeWithARowAndATemplate) {
    Bench(-8);
    auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
    ASSERT_NE(bench, nullptr);
    ASSERT_GE(bench->m_Kinds.size(), 30u);
    for (const std::string& code : bench->m_Kinds) {
        // Parsing a code and turning it back into text must give the same string, so a code that
        // the parser maps to some other value is caught here.
        EXPECT_EQ(EnemyNameCodeText(ParseEnemyNameCode(code)), code) << code << " is a name code";
        EXPECT_NE(DBHelper::GetDBEnemyByNameCode(code), nullptr) << code << " has its row";
        EXPECT_NE(GameUtils::LoadPrefabZombie(code), nullptr) << code << " has its template";
    }
}

// Every kind of this family's bench list is met in a room of world 1 or 2: its room descriptions name it
// in a group, or a kind they name releases it (a spiderling from BloodMother, a shard from DeadClone).
TEST_F(PlantsSpidersFlyersTest, EveryKindOfTheFamilyIsPlacedInARoomOfTheFirstTwoWorlds) {
    Bench(-8);  // the shipped rows
    std::set<std::string> placed;
    for (const char* act : {"Design/Maps/Act_1.txt", "Design/Maps/Act_2.txt"}) {
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/" + act);
        ASSERT_TRUE(in) << act;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first, code;
            // Only the first two words of a line matter: a line beginning with "group
            // plant_1_0_12" adds plant_1_0_12. Lines with any other first word, and lines with
            // fewer than two words, add nothing.
            if (words >> first >> code && (first == "group" || first == "auto")) placed.insert(code);
        }
    }
    // Walks over a copy because the body inserts into the set. That also limits the search to one
    // step: clones of the placed kinds are added, but what those clones release in turn is not
    // followed.
    for (const std::string& code : std::set<std::string>(placed))
        if (auto row = DBHelper::GetDBEnemyByNameCode(code); row && row->data) {
            for (const std::string& clone : row->data->SpawnAttackCodes()) placed.insert(clone);
            for (const std::string& clone : row->data->SpawnDieCodes()) placed.insert(clone);
        }
    std::ifstream list(std::string(GAME_ASSETS_DIR) + "/LevelDesign/TestEnemy/efam_a.txt");
    ASSERT_TRUE(list);
    int kinds = 0;
    for (std::string line; std::getline(list, line);) {
        for (const auto& kind : TestEnemyDirector::ParseKindList(line)) {
            ++kinds;
            EXPECT_TRUE(placed.count(kind.code)) << kind.code << " is in no room of world 1 or 2";
        }
    }
    // The fixed total keeps an empty or shortened list from passing unnoticed. It has to change
    // together with the list.
    EXPECT_EQ(kinds, 15);
}

// --- plants ----------------------------------------------------------------------------------------------

TEST_F(PlantsSpidersFlyersTest, CarnivineThrowsSproutsTowardTheHeroAndCountsThemIntoItsCap) {
    Bench(-6);
    auto* mother = SpawnAlive<E_CLassCarnivine>("plant_boss_3_0_15", {4, 0.05f});
    ASSERT_NE(mother, nullptr);
    ASSERT_FALSE(mother->m_ChildCloneAttack.empty()) << "its row names the sprouts";
    // Five shots in a row: the sixth attack is a birth.
    mother->m_ShotCount = 5;
    mother->DoAttack();
    EXPECT_EQ(mother->m_ShotCount, 0);
    Run(0.05f);
    auto young = Out<E_ClassPlant>();
    // The mother is a plant too, so the search finds her among her young; she is removed before
    // they are counted.
    std::erase(young, static_cast<E_ClassPlant*>(mother));
    ASSERT_FALSE(young.empty()) << "the first sprout is out at once";
    // The hero's auto-aimed gun would shoot the sprouts down before they are counted.
    for (int step = 0; step < 16; ++step) {
        // The sprouts come out one after another, so the newcomers are toughened again at each of
        // the 16 steps of a tenth of a second. Doing it once would leave the later ones with their
        // own hit points.
        for (E_ClassPlant* sprout : Out<E_ClassPlant>())
            if (sprout != mother && sprout->m_ZombieDataCurrent) sprout->m_ZombieDataCurrent->m_HP = kPlentyHP;
        Run(0.1f);
    }
    young = Out<E_ClassPlant>();
    std::erase(young, static_cast<E_ClassPlant*>(mother));
    ASSERT_EQ(static_cast<int>(young.size()), mother->m_ZombieData->m_SpawnAttackCount);
    EXPECT_EQ(mother->m_BirthAmount, mother->m_ZombieData->m_SpawnAttackCount);
    for (E_ClassPlant* sprout : young) {
        EXPECT_TRUE(sprout->m_BeClone);
        EXPECT_EQ(sprout->m_Carnivine.Get(), mother);
        // The mother stands at x = 4 and the hero at -6, so a sprout thrown toward him must end up
        // left of 4.
        EXPECT_LT(sprout->GetTransform()->GetPosition().x, 4) << "thrown toward the hero";
    }
    RunUntil(3, [&] { return !mother->m_Attacking; });
    EXPECT_FALSE(mother->m_Attacking) << "the birth ends the attack";
    // A sprout's death frees a place under the cap.
    Kill(*young.front());
    EXPECT_EQ(mother->m_BirthAmount, mother->m_ZombieData->m_SpawnAttackCount - 1);
    // With the young at their total every attack is a shot.
    mother->m_BirthAmount = mother->m_BirthTotal;
    mother->m_ShotCount = 5;
    // An attack of her own may have begun in the meantime, and the next call should not land in
    // the middle of it.
    RunUntil(3, [&] { return !mother->m_Attacking; });
    mother->DoAttack();
    EXPECT_EQ(mother->DecideRate, mother->m_GiveBirthRate);
    // The count ends at 1, the mark of a shot that began a new series. A birth would have left 0,
    // as it did earlier in this case.
    EXPECT_EQ(mother->m_ShotCount, 1);
}

TEST_F(PlantsSpidersFlyersTest, CarnivineWithoutLoadableSproutsStillEndsItsBirthAndAttacksAgain) {
    Bench(-6);
    auto* mother = SpawnAlive<E_CLassCarnivine>("plant_boss_3_0_15", {4, 0.05f});
    ASSERT_NE(mother, nullptr);
    mother->m_ChildCloneAttack.clear();  // as when no template of its list loads
    mother->m_ShotCount = 5;
    mother->DoAttack();
    ASSERT_TRUE(mother->m_Attacking);
    EXPECT_TRUE(RunUntil(mother->m_CurGun->m_Phase3 + 0.5f, [&] { return !mother->m_Attacking; }))
        << "the empty birth ends after the gun's finishing phase";
    // Two signs are accepted because they cover different attacks: a shot raises the count, while
    // an attack under way shows in the flag even if the count has not risen.
    const int shots = mother->m_ShotCount;
    EXPECT_TRUE(RunUntil(mother->m_ZombieData->m_CoolDownATK + 2, [&] { return mother->m_ShotCount > shots || mother->m_Attacking; }))
        << "and it attacks again";
}

TEST_F(PlantsSpidersFlyersTest, ATouchedSproutBurstsAndHurtsTheLivingEnemiesAroundIt) {
    Bench(-8);
    // Left with its own hit points, since it has to die of its own blast. The neighbour stands 2
    // units away and the other plant 8, one inside and one outside the radius.
    auto* sprout = SpawnAlive<E_ClassPlant>("plant_2_0_13", {2, 0.05f}, false);
    auto* near = SpawnAlive<E_ClassPlant>("plant_1_0_12", {4, 0.05f});
    auto* far = SpawnAlive<E_ClassPlant>("plant_1_0_12", {10, 0.05f});
    ASSERT_TRUE(sprout && near && far);
    ASSERT_TRUE(sprout->m_TouchDie);
    ASSERT_TRUE(sprout->m_ZombieDamBox && sprout->m_ZombieDamBox->m_DamByTouch);
    // No frame runs between these readings and the ones after the explosion, so the hero's shots
    // cannot add to the difference and it can be compared with the melee damage exactly.
    const float nearHP = near->GetCurrentHP(), farHP = far->GetCurrentHP();
    sprout->AOEExplosion();
    EXPECT_FLOAT_EQ(nearHP - near->GetCurrentHP(), sprout->m_ZombieDataCurrent->m_DamMelee) << "its melee damage";
    EXPECT_FLOAT_EQ(far->GetCurrentHP(), farHP) << "beyond its radius nobody is hurt";
    EXPECT_TRUE(sprout->IsDie()) << "it is caught in its own blast";
    EXPECT_FLOAT_EQ(sprout->m_TimeWaitDisappear, 1.5f);
}

// --- spiders ---------------------------------------------------------------------------------------------

TEST_F(PlantsSpidersFlyersTest, ASpiderTurnsUpTheWallItRunsIntoAndIgnoresKnockback) {
    Bench(-8);
    auto* spider = SpawnAlive<E_ClassSpider>("spider_1_0_0", {6, 0.05f});
    ASSERT_NE(spider, nullptr);
    spider->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Stable;  // no random leaps here
    // The state and direction are set by hand so that the spider heads for the right wall from x =
    // 6, whatever way it chose after appearing.
    spider->m_TheBeggining = false;
    spider->m_MoveDir = {1, 0, 0};
    spider->ForceTurn();
    const bool climbed = RunUntil(8, [&] { return spider->m_StickGeo == E_ClassSpider::StickGeo::right; });
    ASSERT_TRUE(climbed) << "it clings to the right wall";
    EXPECT_GT(spider->m_MoveDir.y, 0) << "and crawls up it";
    const float y = spider->GetTransform()->GetPosition().y;
    Run(0.5f);
    EXPECT_GT(spider->GetTransform()->GetPosition().y, y + 0.5f) << "against gravity";

    const engine::Vec2 before = spider->GetTransform()->GetPosition().xy();
    spider->DoKnockBack(50, {-1, 0});
    Run(0.1f);
    // Only x is compared, because the spider goes on climbing during the tenth of a second and its
    // height is expected to change.
    EXPECT_NEAR(spider->GetTransform()->GetPosition().x, before.x, 0.2f) << "a hit does not push it off";
}

TEST_F(PlantsSpidersFlyersTest, SpiderSensorsTimeTheirContactsTheWayEachCounts) {
    Bench(-8);
    auto* spider = SpawnAlive<E_ClassSpider>("spider_1_0_0", {6, 0.05f});
    ASSERT_NE(spider, nullptr);
    auto* back = spider->GetGameObject()->GetComponentInChildren<BackCheck>();
    auto* up = spider->GetGameObject()->GetComponentInChildren<UpCheck>();
    ASSERT_TRUE(back && up);
    spider->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Stable;  // no leaps of its own here
    // The top sensor adds up its time over two contacts of a second each and sets the spider upright.
    spider->m_StickGeo = E_ClassSpider::StickGeo::Top;
    up->m_TouchGround = true;
    up->m_TimeOnGround = 1;  // a first contact of a second
    // The stored second must survive this release and the new touch. The wait below allows at most
    // one second more, so the two contacts have to add up.
    up->m_TouchGround = false;
    up->m_TouchGround = true;
    RunUntil(1, [&] { return !up->m_TouchGround; });
    EXPECT_EQ(spider->m_StickGeo, E_ClassSpider::StickGeo::Bottom);
    EXPECT_FALSE(up->m_TouchGround);
    // The back sensor held on ground for 1.5 s turns the spider about and makes it leap.
    const float facing = spider->m_SpineHolder->GetTransform()->GetLocalScale().x;
    back->m_TouchGround = true;
    // Unlike the top sensor, this one is started from zero, and a single unbroken contact has to
    // last the whole time within the two seconds allowed.
    back->m_TimeOnGround = 0;
    RunUntil(2, [&] { return spider->m_OnJump; });
    EXPECT_TRUE(spider->m_OnJump);
    // The facing is the sign of the holder's x scale. A turn only flips that sign, so the exact
    // comparison holds.
    EXPECT_EQ(spider->m_SpineHolder->GetTransform()->GetLocalScale().x, -facing);
}

// The spider's ground sensors make it hop over a shootable object ahead, and leap off a platform it meets
// while clinging to anything but the floor; on the floor a platform only marks the sensor.
TEST_F(PlantsSpidersFlyersTest, ASpidersSensorsMakeItHopOverBoxesAndLeapOffPlatformsAwayFromTheFloor) {
    Bench(-8);
    auto* spider = SpawnAlive<E_ClassSpider>("spider_1_0_0", {6, 0.05f});
    ASSERT_NE(spider, nullptr);
    spider->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Stable;
    TriggerGround* wall = spider->m_WallCheck.Get();
    TriggerGround* ground = spider->m_GroundCheck.Get();
    ASSERT_TRUE(wall && ground);
    ASSERT_TRUE(wall->m_JumpCheck && wall->m_BeSpider) << "its wall sensor watches for things to hop over";
    ASSERT_TRUE(ground->m_IgnorePlatform);
    // Makes a bare object with nothing but a tag and a collider. The sensor handlers are called
    // directly with it, so its position and the physics step play no part.
    auto solid = [](const char* tag) {
        engine::GameObject* object = engine::GameObject::Create(std::string("Probe_") + tag);
        object->SetTag(tag);
        return object->AddComponent<engine::BoxCollider2D>();
    };
    engine::BoxCollider2D* box = solid("ShootableObject");
    const int counted = wall->countGround;
    wall->OnTriggerEnter2D(*box);
    EXPECT_TRUE(spider->m_OnJump) << "a box ahead: a hop";
    EXPECT_EQ(wall->countGround, counted) << "a box is no wall";

    engine::BoxCollider2D* platform = solid("Platform");
    // The hop over the box has left this flag set; it must be cleared, or the check after the
    // platform would see the old jump.
    spider->m_OnJump = false;
    spider->m_StickGeo = E_ClassSpider::StickGeo::Bottom;
    ground->OnTriggerEnter2D(*platform);
    EXPECT_FALSE(spider->m_OnJump) << "on the floor a platform is only marked";
    EXPECT_TRUE(ground->m_PlatformDetected);
    // The sensor leaves the platform before it meets it again, so the second entry starts from an
    // unmarked state, with only the surface the spider clings to changed.
    ground->OnTriggerExit2D(*platform);
    EXPECT_FALSE(ground->m_PlatformDetected);
    spider->m_StickGeo = E_ClassSpider::StickGeo::left;
    ground->OnTriggerEnter2D(*platform);
    EXPECT_TRUE(spider->m_OnJump) << "on a wall it leaps off";
    EXPECT_EQ(spider->m_StickGeo, E_ClassSpider::StickGeo::Bottom);
}

TEST_F(PlantsSpidersFlyersTest, BloodMotherFiresFiveStringsThenGivesBirthUntilHerCap) {
    Bench(-8);
    auto* mother = SpawnAlive<E_ClassBloodMother>("blood_mother", {5, 0.05f});
    ASSERT_NE(mother, nullptr);
    ASSERT_FALSE(mother->m_ChildCloneAttack.empty());
    const int count = mother->m_ZombieData->m_SpawnAttackCount;
    mother->m_ZombieData->m_CoolDownATK = 1000;  // her own timer stays out of the count below
    std::vector<int> pattern;  // 1 a string, 2 a birth
    for (int attack = 0; attack < 6; ++attack) {
        const int births = mother->m_BirthCount;
        const int shots = mother->m_ShotCount;
        mother->DecideAttack();
        // The counters are compared with their values from just before the call, so each entry
        // describes one decision. A 0 would mean that neither a string nor a birth was counted.
        pattern.push_back(mother->m_BirthCount > births ? 2 : mother->m_ShotCount > shots ? 1 : 0);
        // A second and a half between decisions gives a string or a whole birth time to play out
        // before the next one is forced.
        Run(1.5f);
    }
    EXPECT_EQ(pattern, (std::vector<int>{1, 1, 1, 1, 1, 2})) << "five strings, then a birth";
    EXPECT_EQ(mother->m_BirthCount, count) << "the birth counts";
    int young = 0;
    // She is a spider herself, so she is left out of the sum. Out also counts spiderlings that are
    // still appearing.
    for (E_ClassSpider* spider : Out<E_ClassSpider>()) young += spider != mother;
    EXPECT_EQ(young, count) << "spiderlings leapt out";
    // At her cap she only shoots.
    mother->m_BirthCount = mother->m_BirthTotal;
    mother->m_ShotCount = 5;
    mother->DecideAttack();
    EXPECT_EQ(mother->m_BirthCount, mother->m_BirthTotal);
    // With five shots counted the next attack would normally be a birth. At the cap it is a shot
    // instead, and the series restarts at 1.
    EXPECT_EQ(mother->m_ShotCount, 1);
}

// --- flying mini-bosses ----------------------------------------------------------------------------------

TEST_F(PlantsSpidersFlyersTest, DeadCloneSplitsIntoARingOfCountedClones) {
    Bench(-8);
    auto* clone = SpawnAlive<E_ClassDeadClone>("fly_round_3_0_1", {4, 5});
    ASSERT_NE(clone, nullptr);
    const int count = clone->m_ZombieData->m_SpawnDieCount;
    ASSERT_EQ(count, 3);
    Kill(*clone);
    std::vector<engine::Vec2> directions;
    // Read right after the kill with no frame in between, so these are the directions at release.
    // The dead original is not among them, because Out leaves out the dying.
    for (E_ClassDeadClone* shard : Out<E_ClassDeadClone>()) directions.push_back(shard->m_CurFlyDirect.Normalized());
    ASSERT_EQ(static_cast<int>(directions.size()), count);
    // Sorting by height puts the lowest direction first. With three clones that one is (0, -1) and
    // the others point up at 30 degrees to either side, so each pair has a dot product of cos 120
    // = -0.5.
    std::sort(directions.begin(), directions.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; });
    EXPECT_NEAR(directions.front().y, -1, 1e-3f) << "the first straight down";
    for (size_t i = 0; i < directions.size(); ++i)
        for (size_t j = i + 1; j < directions.size(); ++j)
            EXPECT_NEAR(engine::Vec2::Dot(directions[i], directions[j]), -0.5f, 1e-3f) << "120 degrees apart";
    Run(0.5f);
    // The clones carry a death count of 0, so they do not split again; otherwise each death would
    // start another ring.
    for (E_ClassDeadClone* shard : Living<E_ClassDeadClone>()) EXPECT_EQ(shard->m_ZombieData->m_SpawnDieCount, 0);
}

TEST_F(PlantsSpidersFlyersTest, CurveBossCyclesSecondThirdAndMainGunsAndTheThirdBendsTheOtherWay) {
    Bench(-8);
    auto* boss = SpawnAlive<E_ClassCurveBoss>("curve_boss", {4, 5});
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->m_Weapon2 && boss->m_Weapon3);
    EXPECT_FLOAT_EQ(boss->m_Weapon3->m_AngleVelocity, -boss->m_Weapon2->m_AngleVelocity);
    std::vector<const EnemyGunModel*> order;
    for (int i = 0; i < 4; ++i) {
        // Four calls for three guns, so the last shows the cycle starting over. The guns are
        // compared by address: the boss must point at its own weapons, not at equal copies.
        boss->DecideAttack();
        order.push_back(boss->customeConfig.get());
    }
    EXPECT_EQ(order, (std::vector<const EnemyGunModel*>{boss->m_Weapon2.get(), boss->m_Weapon3.get(),
                                                         boss->m_CurGun.get(), boss->m_Weapon2.get()}));
}

TEST_F(PlantsSpidersFlyersTest, CloudBossAlternatesItsGunsAndNoHitPushesIt) {
    Bench(-8);
    auto* boss = SpawnAlive<E_ClassCloudBoss>("cloud_boss_mini", {4, 5});
    ASSERT_NE(boss, nullptr);
    boss->DecideAttack();
    EXPECT_EQ(boss->customeConfig, boss->m_Weapon2);
    boss->DecideAttack();
    EXPECT_EQ(boss->customeConfig, boss->m_CurGun);
    const Watch w = Fight(*boss, 10);
    EXPECT_GT(ShotsOf(w, "e_cloud_rain"), 0);
    EXPECT_GT(ShotsOf(w, "e_cloud_bolt"), 0) << "both guns fire in turn";
    const engine::Vec2 velocity = VelocityOf(*boss);
    boss->DoKnockBack(50, {1, 0});
    EXPECT_FALSE(boss->IS_KNOCKING_BACK);
    // No frame passes between reading the velocity and this check, so even a small push would show
    // in the exact comparison.
    EXPECT_EQ(VelocityOf(*boss), velocity);
}

TEST_F(PlantsSpidersFlyersTest, GlalieFollowsItsVolleyWithAFanOfFuseMissilesThatBurstIntoShards) {
    Bench(-8);
    auto* glalie = SpawnAlive<E_ClassGlalie>("cloud_boss", {4, 5});
    ASSERT_NE(glalie, nullptr);
    ASSERT_NE(glalie->m_Weapon3, nullptr);
    EXPECT_EQ(glalie->m_Weapon3->m_NameCode, "e_glalie_volley");
    ASSERT_NE(glalie->m_CurGun->m_FireType, FireType::AimShot) << "its fan gun is not aimed";
    const Watch w = Fight(*glalie, 12);
    EXPECT_GT(ShotsOf(w, "e_glalie_volley"), 0) << "the aimed volley";
    // Asks for at least one complete fan, not just a stray missile of it.
    EXPECT_GE(ShotsOf(w, "e_glalie_fan"), glalie->m_CurGun->m_BulletsPerShot) << "the fan after it";
    EXPECT_GT(ShotsOf(w, "e_glalie_shard"), 0) << "the missiles burst into shards";
}

TEST_F(PlantsSpidersFlyersTest, HoverBossFansCentreOnTheHeroWhileItDives) {
    Bench(-6);
    auto* boss = SpawnAlive<E_ClassHoverBoss>("hover_boss", {4, 5});
    ASSERT_NE(boss, nullptr);
    // Puts the timer just past its cooldown, so the dive begins promptly and fits within the four
    // seconds allowed below.
    boss->attackTimeCount = boss->m_ZombieData->m_CoolDownATK + 1;
    std::vector<engine::Vec2> fan;
    const engine::Vec2 hero = m_Hero->m_HitBox->GetTransform()->GetPosition().xy();
    // The condition also does the collecting: each frame it adds the directions of bullets not
    // seen before, and it stops the run on the frame in which a whole fan is out, while the boss
    // is still diving.
    RunUntil(4, [&] {
        for (E_BulletController* bullet : engine::FindObjectsOfType<E_BulletController>())
            if (bullet->IS_ALIVE && bullet->m_Zombie.Get() == boss && m_Seen.insert({bullet, bullet->m_DamInstanceID}).second)
                fan.push_back(bullet->m_MoveDirect.xy().Normalized());
        return static_cast<int>(fan.size()) >= boss->m_CurGun->m_BulletsPerShot;
    });
    ASSERT_GE(static_cast<int>(fan.size()), boss->m_CurGun->m_BulletsPerShot);
    EXPECT_GT(VelocityOf(*boss).Length(), 4 * boss->GetMoveSpeed()) << "diving";
    // Takes the order in which the bullets were found as their order across the fan; with five of
    // them this is index 2, the third.
    const engine::Vec2 middle = fan[fan.size() / 2];
    const engine::Vec2 toHero = (hero - boss->ShotPoint()).Normalized();
    // A dot product of 0.9 allows about 26 degrees between the middle bullet and the line to the
    // hero, which leaves room for the boss's movement between aiming and this reading.
    EXPECT_GT(engine::Vec2::Dot(middle, toHero), 0.9f) << "the middle of the fan points at the hero";
}

// --- the mended faults -----------------------------------------------------------------------------------

TEST_F(PlantsSpidersFlyersTest, RocketPoggyReleasesTheAttackClonesItsRowNames) {
    Bench(-8);
    auto* poggy = SpawnAlive<E_ClassRocketPoggy>("poggy_boss_1", {5, 0.05f});
    ASSERT_NE(poggy, nullptr);
    poggy->m_ZombieData->m_SpawnAttack = "spider_2_0_0";
    poggy->m_ZombieData->m_SpawnAttackCount = 2;
    // The clone list is built from the row's text, so it must be filled again after the names
    // above have changed.
    poggy->AddListCloneAttack();
    ASSERT_FALSE(poggy->m_ChildCloneAttack.empty());
    poggy->deltaTimeAttack = poggy->m_ZombieData->m_CoolDownATK + 1;
    RunUntil(2, [&] { return Living<E_ClassSpider>().size() >= 2; });
    // The wait ends at two or more, and this check then rejects any surplus.
    EXPECT_EQ(Living<E_ClassSpider>().size(), 2u) << "its volley brings its clones";
}

TEST_F(PlantsSpidersFlyersTest, AFreeFlyingBulletTurnsTheSameWayAsOneOnItsBody) {
    Bench(-8);
    auto* boss = SpawnAlive<E_ClassCurveBoss>("curve_boss", {4, 5});
    ASSERT_NE(boss, nullptr);
    auto turnOf = [&](bool homing) {
        // Works on a copy of the gun, so the homing flag and the turning speed set here do not
        // leak into the boss's weapon or into the second run.
        auto gun = boss->m_Weapon2->Clone();
        gun->m_Homing = homing;
        gun->m_AngleVelocity = 60;
        E_BulletController* bullet = boss->TakeBullet(boss->m_Weapon2Prefab, gun, {0, 5});
        EXPECT_NE(bullet, nullptr);
        // A turn of zero fails both checks below, so a bullet that could not be taken does not
        // pass for one that turned.
        if (!bullet) return 0.f;
        bullet->StartMove(engine::Vec3(engine::Vec2{5, 5}));  // no target object: a homing one flies free
        // Three frames let the flight get under way before the first angle is read. Only the sign
        // of the change over the next twenty matters: a negative rotation about z is clockwise.
        m_Arena->Frames(3);
        const float start = bullet->GetTransform()->GetRotationZ();
        m_Arena->Frames(20);
        return bullet->GetTransform()->GetRotationZ() - start;
    };
    const float onBody = turnOf(false), free = turnOf(true);
    EXPECT_LT(onBody, 0) << "the body turns clockwise";
    EXPECT_LT(free, 0) << "and so does the free flight";
}

TEST_F(PlantsSpidersFlyersTest, TheChasingGunnerShowsItsGunsPictureThroughItsEquipmentManager) {
    Bench(-8);
    auto* gunner = SpawnAlive<E_GunChaseController>("gun_7_4_1", {6, 0.05f});
    ASSERT_NE(gunner, nullptr);
    EnemyEquipManager* equip = gunner->m_EquipManager.Get();
    ASSERT_NE(equip, nullptr) << "its template carries an equipment manager";
    ASSERT_NE(equip->m_CurAsset, nullptr) << "the gun is equipped";
    EXPECT_EQ(equip->m_CurAsset->m_NameCode, "e_gun_chase");
    ASSERT_NE(equip->m_CurAsset->m_Sprite, nullptr) << "with the gun's own picture";
    EXPECT_GE(equip->CachedAttachmentCount(), 1u) << "drawn in the gun slot";
}

TEST_F(PlantsSpidersFlyersTest, AFlyerPassesThroughSteamWithBothColliders) {
    Bench(-8);
    engine::GameObject* vent = engine::GameObject::Create("Steam");
    vent->GetTransform()->SetPosition({4, 4, 0});
    auto* box = vent->AddComponent<engine::BoxCollider2D>();
    auto* steam = vent->AddComponent<SteamController>();
    // The vent is complete, collider included, before the flyer is spawned, so the flyer meets it
    // already in place.
    steam->m_Collider = box;
    auto* flyer = SpawnAlive<E_ClassCloudBoss>("cloud_boss_mini", {4, 6});
    ASSERT_NE(flyer, nullptr);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(box, flyer->m_PhysicsCollider.Get()));
    // The flyer has two colliders, and collisions are ignored pair by pair, so each of them needs
    // its own entry against the steam box.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(box, flyer->m_Collider.Get()));
}

}  // namespace
