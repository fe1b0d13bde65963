// The bosses in the arena with real physics against the real hero and the shipped rows: each appears,
// runs every one of its skills, hurts the hero, changes phase at half health, dies and stays; and the
// shared conventions: skill damage from the skill table (with its fallback), a missing animation that
// cannot stall a skill, the fight target that is never waited for forever, routines that stop when a boss
// goes back to its pool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/arena/EmptyBenchFixture.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "bosses/BossAnimator.h"
#include "bosses/BossEvilMech.h"
#include "bosses/BossGremlin.h"
#include "bosses/BossIntro.h"
#include "bosses/BossKit.h"
#include "bosses/BossMantys.h"
#include "bosses/Bulldozer.h"
#include "bosses/PiratesCaptain.h"
#include "enemies/ZombieBomb.h"
#include "content/GamePrefabManager.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies/Z_Gunner.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/GameDataManager.h"
#include "weapons/DamModel.h"

namespace {

using benchtest::kPlentyHP;
constexpr int kFps = 60;

struct BossCase {
    const char* bossClass;
    engine::Vec2 bossAt, heroAt;
    int facing;
    std::vector<std::string> skills;  // every skill it must start on its own
    float seconds;                    // how long the case watches it fight
    bool hasPhases;
};

const BossCase kCases[] = {
    {"Mantys", {5, 0.05f}, {-5, 0.05f}, -1, {"BladeStorm", "Charge"}, 25, false},
    {"EvilMech", {8, 0.05f}, {-6, 0.05f}, -1, {"MachineGun", "RocketDown"}, 25, true},
    {"Bulldozer", {-8, 0.05f}, {6, 0.05f}, 1, {"DozerBlast", "DozerRocket", "DozerCrush"}, 60, true},
    {"PiratesCaptain", {4, 0.05f}, {-3.1f, 0.05f}, -1, {"CannonBarrage", "ExplosiveKeg", "PowerOfTheTide"}, 90, true},
    {"BigSharky", {5, 0.05f}, {-4, 0.05f}, -1, {"Smash", "Dive", "Sharkbite"}, 90, false},
    {"Demolisher", {6, 0.05f}, {-6, 0.05f}, -1, {"DemolisherSaw", "WhirlingDeath", "FlameThrower"}, 90, false},
    // Their second phases are tested in test_pyrobat.cpp and test_garm.cpp.
    {"PyroBat", {6, 5}, {-4, 0.05f}, -1, {"Fire", "Dive"}, 40, false},
    {"Garm", {6, 0.05f}, {-6, 0.05f}, -1, {"Slam", "FireBreath", "CallOfThePack"}, 90, false},
    {"Devastator", {8, 0.05f}, {-4, 0.05f}, -1, {"FuelTank", "BouncingGrenade", "BouncingSawBlade"}, 90, false},
    {"Gremlin", {5, 5}, {-5, 0.05f}, -1, {"ChasingBullet", "ThrowGift", "DropGift"}, 90, true},
};

class BossArenaTest : public benchtest::EmptyBench<::testing::TestWithParam<BossCase>> {
protected:
    void SetUp() override {
        EmptyBench::SetUp();
        engine::SetLogListener([this](engine::LogLevel, std::string_view line) { m_Log.emplace_back(line); });
        ASSERT_NO_FATAL_FAILURE(OpenBench());
        m_Hero->m_HeroData->m_HP = m_Hero->m_HeroDataCurrent->m_HP = kPlentyHP;
    }

    ZombieController* Spawn(const char* bossClass, engine::Vec2 at, int facing) {
        auto prefab = GamePrefabManager::getInstance()->GetPrefabEnemy("None", bossClass);
        EXPECT_NE(prefab, nullptr) << bossClass;
        if (!prefab) return nullptr;
        ZombieController* boss = arena::ArenaHarness::Director()->SpawnEnemy(prefab, at, 0, facing);
        EXPECT_NE(boss, nullptr) << bossClass;
        if (!boss) return nullptr;
        // The play scene hands the hero's target over once the fight banner is done.
        boss->m_TargetAttack = m_Hero->m_ZombieTargetAttack;
        for (int i = 0; i < kFps * 6 && !boss->IS_APPEAR_FINISH; ++i) m_Arena->Frame();
        EXPECT_TRUE(boss->IS_APPEAR_FINISH) << bossClass << " finishes appearing";
        return boss;
    }

    std::set<std::string> SkillsSeen(const std::string& bossClass) const {
        std::set<std::string> seen;
        const std::string prefix = "boss skill: " + bossClass + " ";
        for (const std::string& line : m_Log)
            if (line.rfind(prefix, 0) == 0) seen.insert(line.substr(prefix.size()));
        return seen;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : m_Log)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> m_Log;
};

TEST_P(BossArenaTest, FightsWithEverySkillHurtsTheHeroAndDiesForGood) {
    const BossCase& c = GetParam();
    m_Hero->GetTransform()->SetPosition({c.heroAt.x, c.heroAt.y, 0});
    ZombieController* boss = Spawn(c.bossClass, c.bossAt, c.facing);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsBoss());
    EXPECT_EQ(BossKit::BossName(*boss), c.bossClass);
    // The row's skill table priced every skill: no fallback line.
    EXPECT_EQ(Count("the skill table has no"), 0);
    boss->m_ZombieDataCurrent->m_HP = kPlentyHP;
    boss->m_ZombieData->m_HP = kPlentyHP;
    const float heroHP = m_Hero->m_HeroDataCurrent->m_HP;
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(c.seconds * kFps); ++i) {
        // The hero stays where it was put, so every skill has someone to reach.
        m_Hero->GetTransform()->SetPosition({c.heroAt.x, c.heroAt.y, 0});
        m_Arena->Frame();
        seen = SkillsSeen(c.bossClass);
        if (seen.size() == c.skills.size() && i > 10 * kFps && m_Hero->m_HeroDataCurrent->m_HP < heroHP) break;
    }
    for (const std::string& skill : c.skills) EXPECT_TRUE(seen.count(skill)) << c.bossClass << " starts " << skill;
    EXPECT_LT(m_Hero->m_HeroDataCurrent->m_HP, heroHP) << c.bossClass << " hurts the hero";

    // Half health exactly enters the second phase on that hit.
    if (c.hasPhases) {
        boss->m_ZombieDataCurrent->m_HP = 0.5f * kPlentyHP + 10;
        DamModel hit;
        hit.m_Dam = 10;
        hit.m_InstanceID = 987654;
        boss->DoHitted(hit);
        int phase = 0;
        if (auto* mech = dynamic_cast<BossEvilMech*>(boss)) phase = mech->m_CurPhase;
        if (auto* dozer = dynamic_cast<Bulldozer*>(boss)) phase = dozer->m_CurPhase;
        if (auto* captain = dynamic_cast<PiratesCaptain*>(boss)) phase = captain->m_CurPhase;
        if (auto* gremlin = dynamic_cast<BossGremlin*>(boss)) phase = gremlin->m_CurPhase;
        EXPECT_EQ(phase, 2) << c.bossClass << " enters phase 2 at half health";
    }

    // Death: nothing of its cycle runs after it, and a boss never goes back to its pool by itself.
    boss->DoDie(kPlentyHP, DamType::Bullet, true);
    EXPECT_TRUE(boss->IsDie());
    const size_t skillLines = Count("boss skill: ");
    m_Arena->Frames(kFps * 8);
    EXPECT_EQ(static_cast<size_t>(Count("boss skill: ")), skillLines) << c.bossClass << " starts nothing once dead";
    EXPECT_TRUE(boss->GetGameObject()->activeSelf()) << c.bossClass << " stays after death";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossArenaTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BossCase>& info) { return std::string(info.param.bossClass); });

TEST_P(BossArenaTest, GoingBackToThePoolStopsEveryRoutine) {
    const BossCase& c = GetParam();
    ZombieController* boss = Spawn(c.bossClass, c.bossAt, c.facing);
    ASSERT_NE(boss, nullptr);
    m_Arena->Frames(kFps * 2);
    engine::ObjectPool::Instance().Return(boss->GetGameObject());
    EXPECT_FALSE(engine::TweenManager::Instance().IsTweening(boss->GetInstanceID()));
    const size_t skillLines = Count("boss skill: ");
    m_Arena->Frames(kFps * 8);
    EXPECT_EQ(static_cast<size_t>(Count("boss skill: ")), skillLines);
}

// Each shot-dealing skill on its own, with the hero standing where it aims: its shots or its box hurt the
// hero within the skill, and every rocket or bullet it spawned is back in its pool a few seconds later.
struct SkillCase {
    const char* bossClass;
    const char* skill;  // the DoSkill_ step, started by name
    engine::Vec2 bossAt, heroAt;
    int facing;
    float seconds;
};

const SkillCase kSkillCases[] = {
    {"Mantys", "BladeStorm", {5, 0.05f}, {4.2f, 0.05f}, -1, 6},
    {"EvilMech", "MachineGun", {8, 0.05f}, {-6, 0.05f}, -1, 4},
    {"EvilMech", "RocketDown", {8, 0.05f}, {3, 0.05f}, -1, 4},  // every pattern lands a rocket at x 2 to 4
    {"Bulldozer", "DozerRocket", {-8, 0.05f}, {6, 0.05f}, 1, 5},
    {"Bulldozer", "DozerCrush", {-8, 0.05f}, {2, 0.05f}, 1, 7},
    {"PiratesCaptain", "ExplosiveKeg", {4, 0.05f}, {-3.1f, 0.05f}, -1, 8},
    {"PiratesCaptain", "PowerOfTheTide", {4, 0.05f}, {-3.1f, 0.05f}, -1, 4},
    {"BigSharky", "Sharkbite", {5, 0.05f}, {-4, 0.05f}, -1, 6},
    {"BigSharky", "Dive", {5, 0.05f}, {-4, 0.05f}, -1, 5},
    {"Demolisher", "FlameThrower", {0, 0.05f}, {-3, 0.05f}, -1, 5},
    {"Demolisher", "WhirlingDeath", {0, 0.05f}, {-3, 0.05f}, -1, 4},
    {"Devastator", "FuelTank", {8, 0.05f}, {-1.5f, 0.05f}, -1, 8},  // the first drum lands 6.5 or 10.25 left
    {"Devastator", "BouncingSawBlade", {8, 0.05f}, {-2, 0.05f}, -1, 5},
    {"Gremlin", "ChasingBullet", {5, 5}, {-3, 0.05f}, -1, 8},
    {"Gremlin", "ThrowGift", {5, 5}, {-3, 0.05f}, -1, 5},
    {"Gremlin", "DropGift", {5, 5}, {-3, 0.05f}, -1, 6},
};

class BossSkillTest : public BossArenaTest {};

TEST_F(BossSkillTest, EachSkillHurtsTheHeroAndItsShotsGoBackToTheirPools) {
    for (const SkillCase& c : kSkillCases) {
        SCOPED_TRACE(std::string(c.bossClass) + " " + c.skill);
        m_Hero->m_HeroDataCurrent->m_HP = kPlentyHP;
        ZombieController* boss = Spawn(c.bossClass, c.bossAt, c.facing);
        ASSERT_NE(boss, nullptr);
        BossKit::StopBossRoutines(*boss);
        const float heroHP = m_Hero->m_HeroDataCurrent->m_HP;
        boss->Invoke(std::string("DoSkill_") + c.skill, 0);
        for (int i = 0; i < static_cast<int>(c.seconds * kFps); ++i) {
            m_Hero->GetTransform()->SetPosition({c.heroAt.x, c.heroAt.y, 0});
            m_Arena->Frame();
        }
        EXPECT_LT(m_Hero->m_HeroDataCurrent->m_HP, heroHP) << "the skill hurts the hero";
        BossKit::StopBossRoutines(*boss);
        engine::ObjectPool::Instance().Return(boss->GetGameObject());
        m_Arena->Frames(kFps * 5);
        EXPECT_TRUE(engine::FindObjectsOfType<EvilMechRocket>().empty()) << "every rocket is back in its pool";
        EXPECT_TRUE(engine::FindObjectsOfType<Z_GunnerBullet>().empty()) << "every bullet is back in its pool";
        for (CannonWarning* marker : engine::FindObjectsOfType<CannonWarning>())
            EXPECT_FALSE(marker->GetGameObject()->activeSelf()) << "no barrage marker is left behind";
    }
}

// A rocket sent back to its pool mid-flight (its room ended) stops there: it neither blows up later nor
// leaves its lock-on marker behind.
TEST_F(BossSkillTest, ARocketSentBackMidFlightDoesNothingMore) {
    ZombieController* dozer = Spawn("Bulldozer", {-8, 0.05f}, 1);
    ASSERT_NE(dozer, nullptr);
    BossKit::StopBossRoutines(*dozer);
    dozer->Invoke("DoSkill_DozerRocket", 0);
    std::vector<BulldozerRocket*> rockets;
    for (int i = 0; i < kFps * 3 && rockets.empty(); ++i) {
        m_Arena->Frame();
        rockets = engine::FindObjectsOfType<BulldozerRocket>();
    }
    ASSERT_FALSE(rockets.empty());
    BossKit::StopBossRoutines(*dozer);
    engine::ObjectPool::Instance().Return(dozer->GetGameObject());
    const float heroHP = m_Hero->m_HeroDataCurrent->m_HP;
    for (BulldozerRocket* rocket : rockets) {
        engine::anim::SkeletonAnimation* marker = rocket->m_AnimLockTarget.Get();
        engine::ObjectPool::Instance().Return(rocket->GetGameObject());
        if (marker) {
            EXPECT_FALSE(marker->GetGameObject()->activeSelf()) << "the marker hides with its rocket";
        }
    }
    m_Arena->Frames(kFps * 4);
    EXPECT_FLOAT_EQ(m_Hero->m_HeroDataCurrent->m_HP, heroHP);
}

// A hero held against Mantys through its whole blade storm is cut again and again, for the storm's damage
// per second times 0.5 a cut: the box refreshes every 0.5 s, and a refresh that comes while the hero is
// still in its own no-hit time after a knock-back is refused, so a cut lands every 0.5 to 1 s.
TEST_F(BossSkillTest, TheBladeStormCutsAHeroInContactAgainAndAgain) {
    auto* mantys = dynamic_cast<BossMantys*>(Spawn("Mantys", {5, 0.05f}, -1));
    ASSERT_NE(mantys, nullptr);
    BossKit::StopBossRoutines(*mantys);
    mantys->DoSkill_BladeStorm();
    for (int i = 0; i < kFps * 2 && mantys->m_CurSkill != BossMantys::Skill::BladeStorm; ++i) m_Arena->Frame();
    ASSERT_EQ(mantys->m_CurSkill, BossMantys::Skill::BladeStorm);
    EXPECT_FLOAT_EQ(mantys->m_ZombieDataCurrent->m_DamShot, mantys->m_DamBladeStorm * 0.5f);
    m_Log.clear();
    for (int i = 0; i < static_cast<int>(BossMantys::kBladeStormSeconds * kFps); ++i) {
        const engine::Vec3 at = mantys->GetTransform()->GetPosition();
        m_Hero->GetTransform()->SetPosition({at.x - 0.6f, 0.05f, 0});
        m_Arena->Frame();
    }
    const int hits = Count("hero receive DMG");
    EXPECT_GE(hits, 4) << "a hero standing in the storm is cut more than once";
    EXPECT_LE(hits, 10);
}

class BossConventionTest : public BossArenaTest {};

TEST_F(BossConventionTest, AMissingSkillNameFallsBackToTheShotDamageWithOneLine) {
    ZombieController* boss = Spawn("Mantys", {5, 0.05f}, -1);
    ASSERT_NE(boss, nullptr);
    auto data = std::make_shared<DBEnemyData>(*boss->m_ZombieData->m_EnemyData);
    OrderedMap<DBEnemySkill> kept;
    for (const auto& [name, skill] : *data->skills)
        if (name != "Charge") kept.Set(name, skill);
    data->skills = kept;
    boss->m_ZombieData->m_EnemyData = data;
    boss->m_ZombieData->m_DamShot = 40;
    float storm = 0, charge = 0;
    m_Log.clear();
    BossKit::LoadSkillDamages(*boss, {{"BladeStorm", &storm}, {"Charge", &charge}});
    EXPECT_FLOAT_EQ(storm, 40);
    EXPECT_FLOAT_EQ(charge, 40);
    EXPECT_EQ(Count("the skill table has no \"Charge\""), 1);
}

TEST_F(BossConventionTest, AMissingAnimationCompletesAfterTheLongestWait) {
    ZombieController* boss = Spawn("Mantys", {5, 0.05f}, -1);
    ASSERT_NE(boss, nullptr);
    BossAnimator anim;
    anim.m_MissingSeconds = 1;
    anim.Bind(*boss);
    int completed = 0, started = 0;
    anim.OnComplete("no_such_skill", [&] { ++completed; });
    anim.OnStart("BladeStorm_loop", [&] { ++started; });
    anim.Play(ZombieController::kTrackBody, "no_such_skill", false);
    anim.Queue(ZombieController::kTrackBody, "BladeStorm_loop", true, 0);
    m_Arena->Frames(kFps / 2);
    EXPECT_EQ(completed, 0);
    m_Arena->Frames(kFps);
    EXPECT_EQ(completed, 1) << "the stand-in completes once, after its wait";
    EXPECT_EQ(started, 1) << "and what was queued after it starts then";
    EXPECT_EQ(Count("no animation \"no_such_skill\""), 1);
}

TEST_F(BossConventionTest, AWithheldTargetIsTakenFromTheHeroInTheEnd) {
    ZombieController* boss = Spawn("Mantys", {5, 0.05f}, -1);
    ASSERT_NE(boss, nullptr);
    boss->m_TargetAttack = nullptr;
    float waited = 0;
    EXPECT_FALSE(BossKit::HasFightTarget(*boss, waited, 1));
    EXPECT_FALSE(BossKit::HasFightTarget(*boss, waited, BossKit::kTargetWaitLimit - 2));
    EXPECT_TRUE(BossKit::HasFightTarget(*boss, waited, 1));
    EXPECT_EQ(boss->m_TargetAttack.Get(), m_Hero->m_ZombieTargetAttack.Get());
    EXPECT_EQ(Count("no fight target"), 1);
}

TEST_F(BossConventionTest, TheSkillDrawNeverRepeatsTheLastSkill) {
    for (int i = 0; i < 200; ++i) {
        const int k = BossKit::DrawSkill(3, 2);
        EXPECT_NE(k + 1, 2);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 3);
    }
}

TEST_F(BossConventionTest, EvilMechRocketPatternsLandWhereTheyShould) {
    ZombieController* boss = Spawn("EvilMech", {8, 0.05f}, -1);
    auto* mech = dynamic_cast<BossEvilMech*>(boss);
    ASSERT_NE(mech, nullptr);
    mech->stepDistanceRocketDown = 2;
    mech->m_TargetPosRocket = {0, 0, 0};
    mech->m_RocketThrowStyle = 0;
    const float expected[] = {5, 3, 1, -1, -3, -5};
    for (int n = 1; n <= 6; ++n) EXPECT_FLOAT_EQ(mech->RocketLandingX(n), expected[n - 1]) << "style 0, rocket " << n;
    const float x = mech->GetTransform()->GetPosition().x;
    mech->m_RocketThrowStyle = 1;
    EXPECT_FLOAT_EQ(mech->RocketLandingX(4), x - 4 - 6 - 8);
    mech->m_RocketThrowStyle = 2;
    EXPECT_FLOAT_EQ(mech->RocketLandingX(5), x - 4 - 8 - 12);
}

// EvilMech's counts follow the mission difficulty and its phase, and so does its first skill, 0.5 s after
// it has appeared.
TEST_F(BossConventionTest, EvilMechCountsAndFirstSkillFollowTheDifficulty) {
    struct Case {
        MissionDifficulty difficulty;
        const char* firstSkill;
        int phase1Guns, phase2Guns, phase1Rockets, phase2RocketsMin, phase2RocketsMax;
        float phase2Step;
    };
    const Case cases[] = {
        {MissionDifficulty::Normal, "MachineGun", 4, 2, 1, 1, 1, 1.8f},
        {MissionDifficulty::Hard, "RocketDown", 2, 2, 2, 3, 4, 2},
    };
    GameDataManager* run = GameDataManager::getInstance();
    ASSERT_NE(run, nullptr);
    for (const Case& c : cases) {
        run->m_Difficulty = c.difficulty;
        m_Log.clear();
        auto* mech = dynamic_cast<BossEvilMech*>(Spawn("EvilMech", {8, 0.05f}, -1));
        ASSERT_NE(mech, nullptr);
        EXPECT_EQ(mech->numberRoundMachineGun, c.phase1Guns);
        EXPECT_EQ(mech->numberRoundRocketDown, c.phase1Rockets);
        m_Arena->Frames(kFps / 4);
        EXPECT_EQ(Count("boss skill: EvilMech"), 0) << "nothing before 0.5 s";
        m_Arena->Frames(kFps / 2);
        EXPECT_EQ(SkillsSeen("EvilMech"), std::set<std::string>{c.firstSkill});
        mech->SetPhase(2);
        EXPECT_EQ(mech->numberRoundMachineGun, c.phase2Guns);
        EXPECT_GE(mech->numberRoundRocketDown, c.phase2RocketsMin);
        EXPECT_LE(mech->numberRoundRocketDown, c.phase2RocketsMax);
        EXPECT_FLOAT_EQ(mech->stepDistanceRocketDown, c.phase2Step);
        engine::ObjectPool::Instance().Return(mech->GetGameObject());
    }
    run->m_Difficulty = MissionDifficulty::Normal;
}

// The intro overlay keeps what it shows for a boss class: shown again for the same class it loads nothing
// anew; a new class replaces it. Its end hands over to the fight banner, whose end runs the callback once.
TEST_F(BossConventionTest, TheIntroOverlayReloadsOnlyForANewClassAndEndsThroughTheBanner) {
    engine::GameObject* object = engine::GameObject::Create("UIBossIntro");
    auto* intro = object->AddComponent<BossIntro>();
    intro->m_BossAnimParent = engine::GameObject::Create("Holder", object->GetTransform());
    intro->m_TimeShow = 0.5f;
    auto record = [](BossClass bossClass) {
        auto data = std::make_shared<ZombieModel>();
        data->m_BossClass = bossClass;
        return data;
    };
    const auto first = record(BossClass::Mantys), again = record(BossClass::Mantys), other = record(BossClass::EvilMech);
    int finished = 0;
    intro->ShowIntroBoss(first, [&finished] { ++finished; });
    EXPECT_EQ(intro->m_BossData, first);
    intro->ShowIntroBoss(again, [&finished] { ++finished; });
    EXPECT_EQ(intro->m_BossData, first) << "the same class is not loaded again";
    m_Arena->Frames(kFps * 4);
    EXPECT_EQ(finished, 1) << "the overlay's end shows the banner, whose end runs the last callback";
    EXPECT_FALSE(object->activeSelf());
    intro->ShowIntroBoss(other, {});
    EXPECT_EQ(intro->m_BossData, other);
    engine::Destroy(object);
}

}  // namespace
