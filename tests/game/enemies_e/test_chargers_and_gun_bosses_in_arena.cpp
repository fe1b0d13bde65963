// The turtles, the jumping aimers, the angle-spread shooters, the teleporters, the snake and the worm and
// the penguins in the "TestEnemy" bench with the shipped rows, against the real hero and real physics:
// each appears, moves as its kind does, attacks on its own cycle, what it fires (or its body) hurts the
// hero, it takes the hero's damage and dies back to its pool. Then the faults these kinds had, each with
// the case that showed it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/arena/EmptyBenchFixture.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "enemies/ZombieModel.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassGunBoss.h"
#include "enemies_e/E_ClassMoveTele.h"
#include "enemies_e/E_ClassPenguin.h"
#include "enemies_e/E_ClassSnake.h"
#include "enemies_e/E_ClassTurtle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "level/ZoneTriggers.h"
#include "weapons/DamModel.h"

namespace {

using benchtest::kPlentyHP;
// The loops here count 60 frames to the second, while attack times and speeds are worked out from
// this constant. The two must describe the same frame rate, or the cooldown and speed checks drift
// apart from the time that was really simulated.
constexpr float kFrame = arena::ArenaHarness::kFrame;

// What one call of Fight measured. The cases judge an enemy from these totals after the watch has
// ended, so a short event has to leave its mark here as a maximum, a sum or a recorded time.
struct Watch {
    std::vector<float> attackStarts;  // seconds into the watch at which its attack began
    float farthest = 0;               // from where it appeared, in any direction
    // The sum of the frame-by-frame differences of the hero's HP, so HP the hero gained during the
    // watch would be subtracted from it.
    float heroLoss = 0;
    int ownBullets = 0;               // bullets it fired
    // A subset of ownBullets, which is why the cases compute the main gun's count as ownBullets -
    // secondBullets.
    int secondBullets = 0;            // of those, its second weapon's
    // Taken from the distance covered between two frames and not from a physics velocity, so a
    // jump in position, such as a teleport, counts as speed too.
    float fastest = 0;                // its highest speed
    // Starts far below any real height so that the first frame replaces it, whatever the sign of
    // that frame's y.
    float highest = -1e9f;            // its highest point
};

// Shared steps for the tests below: Bench lays out the arena, SpawnAlive brings in one enemy that
// can outlast the watch, Fight records what it does, and ShotDownAndPooled ends its life. Tests of
// a single rule skip Fight and drive the enemy's own methods between frames.
class KindsArenaTest : public benchtest::EmptyBench<> {
protected:
    // Hides the base method of the same name in order to forget the bullets already counted. A
    // test may set up the bench more than once, and bullets remembered from the earlier one must
    // not mask new ones.
    void Bench(float heroX) {
        m_Seen.clear();
        EmptyBench::Bench(heroX);
    }

    // Spawns the enemy, runs frames until it has finished appearing and returns it as the
    // requested kind. It returns null when the spawn fails or the object is not a T. The checks
    // inside do not stop the test, so callers assert on the result before they use it.
    template <typename T>
    T* SpawnAlive(const std::string& code, engine::Vec2 at) {
        ZombieController* enemy = arena::ArenaHarness::Director()->SpawnEnemyByName(code, at, 0, -1);
        EXPECT_NE(enemy, nullptr) << code;
        if (!enemy) return nullptr;
        // Waits at most 240 frames and leaves as soon as the appearance is finished; an enemy that
        // never finishes fails the checks below instead of hanging the test.
        for (int i = 0; i < 60 * 4 && !enemy->IS_APPEAR_FINISH; ++i) m_Arena->Frame();
        EXPECT_TRUE(enemy->IS_ALIVE) << code << " appears";
        EXPECT_TRUE(enemy->IS_APPEAR_FINISH) << code << " finishes appearing";
        // Raised only after the enemy has appeared, so that it survives a long watch under the
        // hero's fire. ShotDownAndPooled relies on this exact value: any HP below kPlentyHP means
        // the hero has hit it.
        if (enemy->m_ZombieDataCurrent) enemy->m_ZombieDataCurrent->m_HP = kPlentyHP;
        auto* kind = dynamic_cast<T*>(enemy);
        EXPECT_NE(kind, nullptr) << code << " is built from its kind";
        return kind;
    }

    // Frames of fighting, with what they showed; `attacking` says whether the enemy is in an attack.
    // With `walkIn` the hero steps onto the enemy every two seconds: kinds that hurt by touch alone.
    Watch Fight(ZombieController& enemy, float seconds, const std::function<bool(ZombieController&)>& attacking,
                bool walkIn = false) {
        Watch w;
        const engine::Vec2 start = enemy.GetTransform()->GetPosition().xy();
        // Sampled before the first frame, so an attack already running when the watch begins is
        // not recorded as a start.
        bool before = attacking(enemy);
        engine::Vec2 last = start;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Read before the hero is moved and the frame runs, so harm done by that contact falls
            // into this frame's difference.
            const float hp = m_Hero->m_HeroDataCurrent->m_HP;
            // True at frames 60, 180, 300 and so on: one second into the watch and then every two
            // seconds. Only the hero's x is changed, so it keeps its own height and depth.
            if (walkIn && i % 120 == 60) {
                const engine::Vec3 heroAt = m_Hero->GetTransform()->GetPosition();
                m_Hero->GetTransform()->SetPosition({enemy.GetTransform()->GetPosition().x, heroAt.y, heroAt.z});
            }
            m_Arena->Frame();
            w.heroLoss += hp - m_Hero->m_HeroDataCurrent->m_HP;
            const engine::Vec2 at = enemy.GetTransform()->GetPosition().xy();
            w.farthest = std::max(w.farthest, (at - start).Length());
            w.fastest = std::max(w.fastest, (at - last).Length() / kFrame);
            w.highest = std::max(w.highest, at.y);
            last = at;
            const bool now = attacking(enemy);
            // Only the change from not attacking to attacking is a start, so a long attack counts
            // once. The frame with index i has already run here, hence i + 1: a start seen in the
            // very first frame is stamped one kFrame, not zero.
            if (now && !before) w.attackStarts.push_back(static_cast<float>(i + 1) * kFrame);
            before = now;
            // Bullets are polled after each frame, so one that is fired and already spent within
            // the same frame is not counted.
            for (E_BulletController* bullet : engine::FindObjectsOfType<E_BulletController>()) {
                if (!bullet->IS_ALIVE || bullet->m_Zombie.Get() != &enemy) continue;
                // The pool hands the same bullet object out again, so the pointer alone would miss
                // later shots. Paired with the damage id, a bullet seen in many frames counts
                // once, and the same object carrying a new id counts as another shot.
                if (!m_Seen.insert({bullet, bullet->m_DamInstanceID}).second) continue;
                ++w.ownBullets;
                const auto& second = enemy.m_Weapon2;
                // The weapon is recognised by its name code inside the bullet object's name.
                // Renaming bullet templates so that they no longer contain that code would move
                // the shots to the main gun's count.
                if (second && bullet->GetGameObject()->GetName().find(second->m_NameCode) != std::string::npos)
                    ++w.secondBullets;
            }
        }
        return w;
    }

    // Ends a life in three steps: wait for the hero's own fire to take some HP, kill with one
    // blow, then wait for the object to go inactive. It needs an enemy from SpawnAlive, whose HP
    // began at kPlentyHP, and it must come last because the enemy is gone afterwards.
    void ShotDownAndPooled(ZombieController& enemy, const std::string& code) {
        // The hero has up to six seconds to land a hit, and the loop ends at the first HP lost. If
        // the watch already cost the enemy HP, no frame is run here.
        for (int i = 0; i < 6 * 60 && enemy.GetCurrentHP() >= kPlentyHP; ++i) m_Arena->Frame();
        EXPECT_LT(enemy.GetCurrentHP(), kPlentyHP) << code << " takes the hero's damage";
        // A teleporter between its two gates cannot be hit; the blow waits until it is back.
        for (int i = 0; i < 4 * 60 && !enemy.CAN_FOCUS; ++i) m_Arena->Frame();
        Kill(enemy);
        EXPECT_TRUE(enemy.IsDie()) << code;
        // Allows the kind's own disappearing time plus one second. With m_TimeWaitDisappear at 2,
        // for example, that is at most 180 frames.
        for (int i = 0; i < (enemy.m_TimeWaitDisappear + 1) * 60 && enemy.GetGameObject()->activeInHierarchy(); ++i)
            m_Arena->Frame();
        EXPECT_FALSE(enemy.GetGameObject()->activeInHierarchy()) << code << " is back in its pool";
    }

    // The blow is twice the raised HP, so one is enough however little the enemy has lost before.
    // It goes straight through DoHitted and does not depend on the hero's aim.
    static void Kill(ZombieController& enemy) {
        DamModel blow;
        blow.m_Dam = 2 * kPlentyHP;
        blow.m_DamType = DamType::Bullet;
        blow.m_InstanceID = 900000;
        enemy.DoHitted(blow);
    }

    float HeroX() const { return m_Hero->GetTransform()->GetPosition().x; }

    // Kept in the fixture and not inside Fight, so a second watch on the same bench would not
    // count bullets again that were still flying from the first.
    std::set<std::pair<E_BulletController*, int32_t>> m_Seen;
};

// These predicates tell Fight whether an attack is running, because the kinds keep that state in
// different fields. This one reads the flag of the common controller.
bool Attacking(ZombieController& e) { return e.m_Attacking; }
// The cast is unchecked, so this predicate may be paired only with codes that build an
// E_ClassMoveTele.
bool TeleAttacking(ZombieController& e) { return static_cast<E_ClassMoveTele&>(e).m_OnAttack; }
// Snake and worm are separate classes with a dive flag each. Whatever is not a snake is taken to
// be a worm without a check, so a case of another kind must not use this predicate.
bool SnakeDiving(ZombieController& e) {
    if (auto* snake = dynamic_cast<E_ClassSnake*>(&e)) return snake->m_OnDive;
    return static_cast<E_ClassWorm&>(e).m_OnDive;
}

// One row of the life test: where the hero and the enemy start, how long to watch, and what the
// watch must show. A new kind needs a row here and no new test body.
struct KindCase {
    // Also serves as the name of the generated test, so it has to be unique in the table and made
    // of letters, digits and underscores.
    const char* code;
    float heroX;
    engine::Vec2 spawn;
    // In seconds. It must leave room for the first attack, a full cooldown and a second attack,
    // since the life test demands at least two starts.
    float watch;
    // A negative value turns the movement check off, as for penguin_3_0_0, which is not required
    // to leave its place.
    float leastMove;  // how far it gets from where it appeared
    std::function<bool(ZombieController&)> attacking;
    // The checks special to this kind. They run after the watch but before the enemy is killed, so
    // they may still read its guns, its body segments and the enemies it hatched.
    std::function<void(const Watch&, ZombieController&)> attacks;
    bool walkIn = false;  // it hurts by touch alone: the hero steps onto it
};

// Read from the enemy's data record, so the speed limits in the table are multiples of the shipped
// value. With a run speed of 2, turtle_1_0_0 must exceed 4 and turtle_3_0_0 must exceed 7.
float RunSpeed(ZombieController& e) { return e.m_ZombieData->m_RunSpeed; }

const KindCase kKindCases[] = {
    {"turtle_1_0_0", 8, {0, 0.05f}, 16, 1, Attacking,
     [](const Watch& w, ZombieController& e) { EXPECT_GT(w.fastest, 2 * RunSpeed(e)) << "it dives at a multiple of its speed"; }},
    {"turtle_2_0_0", 8, {0, 0.05f}, 16, 1, Attacking,
     [](const Watch& w, ZombieController&) {
         EXPECT_GT(w.ownBullets - w.secondBullets, 2) << "bombs dropped while it dives";
         EXPECT_GT(w.secondBullets, 2) << "bursting into shell shards";
     }},
    {"turtle_3_0_0", 8, {0, 0.05f}, 16, 1, Attacking,
     [](const Watch& w, ZombieController& e) { EXPECT_GT(w.fastest, 3.5f * RunSpeed(e)) << "it rams twice as fast"; }},
    {"turtlrex", 8, {0, 0.05f}, 19, 1, Attacking,
     [](const Watch& w, ZombieController& e) {
         EXPECT_GT(w.ownBullets - w.secondBullets, 0) << "its aimed shot";
         EXPECT_GE(w.secondBullets, e.m_Weapon2->m_BulletsPerShot) << "its second weapon's shot";
         EXPECT_GT(w.fastest, 4 * RunSpeed(e)) << "and the dive after its earth bend";
     }},
    {"bouncing_boss", 8, {0, 0.05f}, 10, 1, Attacking,
     [](const Watch& w, ZombieController& e) {
         EXPECT_GT(w.ownBullets, 1);
         EXPECT_EQ(static_cast<E_ClassGunnerBouncingBoss&>(e).AimLinePoints(), 4) << "the fire point and three bounces";
     }},
    {"gun_mecha_boss", 4, {0, 0.05f}, 14, 1, Attacking,
     [](const Watch& w, ZombieController&) { EXPECT_GT(w.ownBullets, 3) << "a burst and the weapons it draws"; }},
    {"link_boss", 8, {0, 0.05f}, 12, 1, Attacking,
     [](const Watch& w, ZombieController& e) {
         EXPECT_GE(w.ownBullets - w.secondBullets, e.m_CurGun->m_BulletsPerShot) << "a fan of its main gun";
         EXPECT_GE(w.secondBullets, 5) << "then fans of its second weapon";
     }},
    {"predator_boss", 8, {0, 0.05f}, 12, 1, Attacking,
     [](const Watch& w, ZombieController&) {
         EXPECT_GE(w.ownBullets - w.secondBullets, 6) << "two fans of three discs";
         EXPECT_GE(w.secondBullets, 5) << "then a fan of needles";
     }},
    {"twin_boss", 8, {0, 0.05f}, 12, 1, Attacking,
     [](const Watch& w, ZombieController&) {
         EXPECT_GE(w.ownBullets - w.secondBullets, 3) << "a burst of three";
         EXPECT_GE(w.secondBullets, 3) << "then a fan of bolts";
     }},
    {"tele_1_0_0", 3, {-3, 4}, 12, 1.5f, TeleAttacking,
     [](const Watch& w, ZombieController&) { EXPECT_GE(w.ownBullets, 3) << "a fan of three, then away through its gate"; }},
    {"tele_boss", 3, {-3, 5}, 16, 1.5f, TeleAttacking,
     [](const Watch& w, ZombieController&) { EXPECT_GE(w.ownBullets, 5) << "fans of either weapon, then away"; }},
    {"snake_1_0_0", 6, {-4, 5}, 12, 2, SnakeDiving,
     [](const Watch& w, ZombieController& e) {
         // Counts the other snakes that name this enemy as their head and are active, so the head
         // itself and segments resting in the pool stay out of the sum.
         int segments = 0;
         for (auto* s : engine::FindObjectsOfType<E_ClassSnake>())
             if (s != &e && s->m_Head.Get() == &e && s->GetGameObject()->activeInHierarchy()) ++segments;
         // An exact match, so a segment lost during the dives fails as surely as one too many.
         EXPECT_EQ(segments, static_cast<E_ClassSnake&>(e).m_BodyPartCount) << "its chain of segments";
         EXPECT_GT(w.fastest, 2.5f * RunSpeed(e)) << "its dive";
     }},
    {"worm_1_0_0", 6, {-4, 5}, 12, 2, SnakeDiving,
     [](const Watch& w, ZombieController& e) {
         int segments = 0;
         for (auto* s : engine::FindObjectsOfType<E_ClassWorm>())
             if (s != &e && s->m_Head.Get() == &e && s->GetGameObject()->activeInHierarchy()) ++segments;
         EXPECT_EQ(segments, static_cast<E_ClassWorm&>(e).m_BodyPartCount);
         EXPECT_GT(w.ownBullets, 5) << "a spit every 0.75 s between dives";
     }},
    {"penguin_1_0_0", 6, {-4, 2}, 12, 3, Attacking,
     [](const Watch& w, ZombieController& e) { EXPECT_GT(w.fastest, 3 * RunSpeed(e)) << "it dives across at the hero"; }},
    {"penguin_2_0_0", 6, {0, 0.05f}, 10, 1, Attacking,
     [](const Watch& w, ZombieController&) { EXPECT_GT(w.highest, 1.5f) << "it jumps"; }, true},
    {"penguin_3_0_0", 6, {0, 0.05f}, 10, -1, Attacking,
     [](const Watch&, ZombieController& e) {
         // The hatched jumpers are found by kind, life and object name. The hatcher is an
         // E_ClassPenguin too and has to be left out.
         int hatched = 0;
         for (auto* p : engine::FindObjectsOfType<E_ClassPenguin>())
             if (p != &e && p->IS_ALIVE && p->GetGameObject()->GetName().find("penguin_2_0_0") != std::string::npos) ++hatched;
         // A lower bound, because the watch spans at least two attacks and more than one brood may
         // be alive at its end.
         EXPECT_GE(hatched, e.m_ZombieData->m_SpawnAttackCount) << "it hatches jumpers beside itself";
     }, true},
    {"penguin_chef", 8, {0, 0.05f}, 12, 0.5f, Attacking,
     [](const Watch& w, ZombieController&) {
         EXPECT_GE(w.ownBullets - w.secondBullets, 4) << "its first two attacks throw pots";
         EXPECT_GT(w.secondBullets, 0) << "which burst into fish bones";
     }},
};

class ChargerGunBossLifeTest : public KindsArenaTest, public ::testing::WithParamInterface<KindCase> {};

// Runs one table row through a whole life. The general rules on movement, attack rhythm and harm
// to the hero come first, then the row's own checks, and the kill last.
TEST_P(ChargerGunBossLifeTest, ItLivesOneLifeFromItsPoolBackToItsPool) {
    const KindCase& c = GetParam();
    Bench(c.heroX);
    auto* enemy = SpawnAlive<ZombieController>(c.code, c.spawn);
    ASSERT_NE(enemy, nullptr);
    const float cooldown = enemy->m_ZombieData->m_CoolDownATK;
    const Watch w = Fight(*enemy, c.watch, c.attacking, c.walkIn);
    if (c.leastMove >= 0) {
        EXPECT_GT(w.farthest, c.leastMove) << "it moves";
    }
    // Has to stop the test when it fails: the next line reads the first element, and the spacing
    // loop needs two starts to compare anything.
    ASSERT_GE(w.attackStarts.size(), 2u) << "it attacks again and again";
    EXPECT_LE(w.attackStarts[0], cooldown + 5) << "the first attack soon after it lands and its cooldown runs";
    // Starts are seen only at frame ends, so the tenth of a second absorbs rounding. With a
    // cooldown of 3 s, starts at 2.0 and 4.95 pass while starts at 2.0 and 4.8 fail.
    for (size_t i = 1; i < w.attackStarts.size(); ++i)
        EXPECT_GE(w.attackStarts[i] - w.attackStarts[i - 1], cooldown - 0.1f) << "one attack per cooldown";
    EXPECT_GT(w.heroLoss, 0) << "it hurts the hero";
    c.attacks(w, *enemy);
    ShotDownAndPooled(*enemy, c.code);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChargerGunBossLifeTest, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.code); });

// --- what maps may place ----------------------------------------------------------------------------------

TEST_F(KindsArenaTest, EveryBenchKindIsAKindMapsCanPlace) {
    // The list of kinds is read from the director in the scene, so the bench must be set up first,
    // even though nothing is spawned.
    Bench(0);
    auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
    ASSERT_NE(bench, nullptr);
    // The code is parsed and written back as text, and a code the parser does not know would not
    // come back as itself. Walking the bench's own list means that a kind added there is checked
    // without touching this test.
    for (const std::string& code : bench->m_Kinds) {
        // What the room builder asks of a group's kind: a name code of the enemy table with its row.
        EXPECT_EQ(EnemyNameCodeText(ParseEnemyNameCode(code)), code) << code;
        EXPECT_NE(DBHelper::GetDBEnemyByNameCode(code), nullptr) << code << " has its seed row";
    }
}

// --- faults mended ----------------------------------------------------------------------------------------

TEST_F(KindsArenaTest, TheTeleBossTakesItsBulletFromTheDrawnWeaponsTemplateAndGuardsThatOne) {
    Bench(4);
    auto* boss = SpawnAlive<E_ClassTeleBoss>("tele_boss", {-3, 5});
    ASSERT_NE(boss, nullptr);
    // A copy, so this shot's settings are a separate object from the boss's second weapon record.
    boss->customeConfig = std::make_shared<EnemyGunModel>(*boss->m_Weapon2);
    // The main gun's template is gone, the drawn weapon's is there: the shot flies.
    const auto mainBullet = boss->m_PrefabBullet;
    boss->m_PrefabBullet = nullptr;
    boss->m_CurBulPre = boss->m_Weapon2Prefab;
    // No frame runs between the two counts, so the difference can only come from the SpawnBullet
    // call. The second half of the test counts the same way.
    const size_t before = engine::FindObjectsOfType<E_BulletController>().size();
    boss->SpawnBullet({0, 4}, {1, 4, 0});
    EXPECT_GT(engine::FindObjectsOfType<E_BulletController>().size(), before);
    // The drawn weapon has no template: nothing is fired, nothing breaks.
    boss->m_PrefabBullet = mainBullet;
    boss->m_CurBulPre = nullptr;
    const size_t after = engine::FindObjectsOfType<E_BulletController>().size();
    boss->SpawnBullet({0, 4}, {1, 4, 0});
    EXPECT_EQ(engine::FindObjectsOfType<E_BulletController>().size(), after);
}

// The segments are gathered while the head lives and looked at again after its death. Destroyed
// and merely inactive are told apart, because a destroyed segment could not be handed out by the
// pool again.
TEST_F(KindsArenaTest, ASnakeAndAWormGiveTheirSegmentsBackToTheirPools) {
    for (const char* code : {"snake_1_0_0", "worm_1_0_0"}) {
        Bench(6);
        auto* head = SpawnAlive<ZombieController>(code, {-4, 5});
        ASSERT_NE(head, nullptr);
        m_Arena->Frames(30);
        // Handles turn false when their object is destroyed. Raw pointers would dangle in exactly
        // the case this test is meant to detect.
        std::vector<engine::Handle<ZombieController>> segments;
        // The first five characters of the code, "snake" or "worm_", are enough to match the
        // segments by object name, whatever the rest of their name is.
        for (auto* e : engine::FindObjectsOfType<ZombieController>())
            if (e != head && e->GetGameObject()->GetName().find(std::string(code).substr(0, 5)) != std::string::npos)
                segments.emplace_back(e);
        // Stops the test when too few segments are found, since the loop below would pass without
        // checking anything on an empty list.
        ASSERT_GE(segments.size(), 10u) << code;
        Kill(*head);
        m_Arena->Frames(5);
        for (const auto& segment : segments) {
            ASSERT_TRUE(segment) << code << ": a segment is never destroyed";
            EXPECT_FALSE(segment->GetGameObject()->activeInHierarchy()) << code << ": it leaves play with its head";
        }
    }
}

TEST_F(KindsArenaTest, ASnakeSegmentLeftWithoutItsHeadGoesBackToItsPool) {
    Bench(6);
    auto* head = SpawnAlive<E_ClassSnake>("snake_1_0_0", {-4, 5});
    ASSERT_NE(head, nullptr);
    m_Arena->Frames(10);
    engine::Handle<E_ClassSnake> first = head->m_Body;
    ASSERT_TRUE(first);
    // Cuts the link from the segment's side while the head itself lives on, so the segment has to
    // notice the loss in its own update.
    first->m_Head = nullptr;
    m_Arena->Frames(3);
    ASSERT_TRUE(first) << "not destroyed";
    EXPECT_FALSE(first->GetGameObject()->activeInHierarchy());
}

// Calls DoAttack directly instead of waiting for a cooldown, first with the kind's own jump and
// then with a move it has no attack for. Both times m_Attacking must fall again, or the penguin
// would stay in its attack.
TEST_F(KindsArenaTest, EveryPenguinAttackEndsAJumpAndAMoveItDoesNotKnowToo) {
    Bench(6);
    auto* jumper = SpawnAlive<E_ClassPenguin>("penguin_2_0_0", {0, 0.05f});
    ASSERT_NE(jumper, nullptr);
    jumper->DoAttack();
    ASSERT_TRUE(jumper->m_Attacking);
    for (int i = 0; i < 4 * 60 && jumper->m_Attacking; ++i) m_Arena->Frame();
    EXPECT_FALSE(jumper->m_Attacking) << "the jump attack ends once it is down again";

    // Changes the record of this living enemy after its jump has ended, so the second DoAttack
    // takes the branch for a move the penguin does not handle.
    jumper->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Dash;
    m_Arena->Frames(10);
    jumper->DoAttack();
    m_Arena->Frames(3);
    EXPECT_FALSE(jumper->m_Attacking) << "a move it does not know ends at once";
}

TEST_F(KindsArenaTest, ATeleportWithNoGroundFreeSpotGivesUpAndComesBackWhereItLeft) {
    Bench(3);
    auto* tele = SpawnAlive<E_ClassMoveTele>("tele_1_0_0", {-3, 4});
    ASSERT_NE(tele, nullptr);
    tele->m_BoxSize = 1000;  // every spot of its box touches ground
    const engine::Vec3 from = tele->GetTransform()->GetPosition();
    // Ending an attack is what starts the teleport, so the test does not have to wait for a real
    // fan of shots.
    tele->EndAttack();
    bool gone = false;
    // The limit grants one frame per draw of a spot plus four seconds for the rest. The loop may
    // not stop on m_OnTeleSequence alone, because that flag can still be false before the teleport
    // begins; the enemy has to have been gone once.
    for (int i = 0; i < (E_ClassMoveTele::kMaxTeleDraws + 4 * 60) && (!gone || tele->m_OnTeleSequence); ++i) {
        m_Arena->Frame();
        // Latched, because CAN_FOCUS is true again by the end and its final value would not show
        // that the enemy ever left.
        gone = gone || !tele->CAN_FOCUS;
    }
    EXPECT_FALSE(tele->m_OnTeleSequence) << "the teleport ends";
    EXPECT_TRUE(tele->CAN_FOCUS) << "the hero can aim at it again";
    EXPECT_LT((tele->GetTransform()->GetPosition() - from).Length(), 0.5f) << "back where it left";
}

// Makes the death callback throw and then kills the worm. DoHitted must catch the error, report
// failure and write one error line that carries the exception's text.
TEST_F(KindsArenaTest, TheWormsHitHandlingLogsAFailureInsteadOfSwallowingIt) {
    Bench(6);
    auto* worm = SpawnAlive<E_ClassWorm>("worm_1_0_0", {-4, 5});
    ASSERT_NE(worm, nullptr);
    m_Arena->Frames(5);
    std::vector<std::string> errors;
    // The listener holds a reference to the local list, so it has to be removed before this test
    // returns. Lower log levels are ignored, so ordinary messages do not disturb the count.
    engine::SetLogListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    worm->m_OnDie = [](ZombieController*) { throw std::runtime_error("the room's kill count is gone"); };
    DamModel blow;
    // The blow must be deadly, because the throwing callback is reached only through the worm's
    // death.
    blow.m_Dam = 2 * kPlentyHP;
    blow.m_InstanceID = 900002;
    EXPECT_FALSE(worm->DoHitted(blow));
    engine::SetLogListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the room's kill count is gone"), std::string::npos);
    // Removed so that a later death of this worm, for instance while the arena is torn down, does
    // not throw again.
    worm->m_OnDie = nullptr;
}

TEST_F(KindsArenaTest, TheBouncingAimLineLeavesTheWorldsPhysicsSettingsAlone) {
    Bench(8);
    // Switched on before the boss exists, so an aim line that turns the setting off for its ray
    // casts and leaves it off is caught at the end.
    engine::Physics2D::SetQueriesStartInColliders(true);
    auto* boss = SpawnAlive<E_ClassGunnerBouncingBoss>("bouncing_boss", {0, 0.05f});
    ASSERT_NE(boss, nullptr);
    size_t longest = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        m_Arena->Frame();
        // The line's length is kept as a maximum over eight seconds, because the list need not be
        // full in the last frame. Four points are the fire point and three bounces.
        longest = std::max(longest, boss->m_LinePosList.size());
    }
    EXPECT_TRUE(engine::Physics2D::queriesStartInColliders()) << "a world-wide setting stays as it was";
    EXPECT_EQ(longest, 4u) << "the aim line still finds its three bounces";
}

}  // namespace
