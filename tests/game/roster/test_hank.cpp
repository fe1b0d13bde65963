// Hank: his skill numbers, the grenade and the rocket launcher from the button or key to the blast.
#include <gtest/gtest.h>

#include "RosterFixture.h"
#include "data/tables/HeroTables.h"
#include "engine/anim/SkeletonComponents.h"
#include "hero/HeroParts.h"
#include "weapons/DamModel.h"
#include "engine/ui/Selectable.h"

namespace {

using rostertest::HankTest;
using Code = HeroSkill::NameCode;

// Gives an empty string when nothing plays on the track, so a comparison fails with a readable
// message instead of reading a null entry.
std::string TrackAnimation(HeroHank* hank, int track) {
    auto entry = hank->m_SkeletonAnim->GetAnimationState()->GetCurrent(track);
    return entry ? entry->AnimationName() : "";
}

// Grenades also turn up in a search for rocket controllers, because their class derives from it,
// so the cast filters them out. IS_ALIVE skips rockets that have already gone off but still exist.
RocketLauncherController* FlyingRocket() {
    for (auto* rocket : engine::FindObjectsOfType<RocketLauncherController>())
        if (rocket->IS_ALIVE && !dynamic_cast<GrenadeController*>(rocket)) return rocket;
    return nullptr;
}

TEST_F(HankTest, TakingControlBindsTheControlLayerToHank) {
    ASSERT_TRUE(MakeHank());
    EXPECT_EQ(handler->m_Hero.Get(), hank) << "the hero's control set-up hands itself to the layer (SetHero)";
    // Buttons follow the order of the skill rows in the record: the rocket row is first and the
    // grenade row second.
    EXPECT_EQ(Button(0)->m_SkillData->m_NameCode, Code::RocketLauncher);
    EXPECT_EQ(Button(1)->m_SkillData->m_NameCode, Code::Grenade);
}

TEST_F(HankTest, SkillNumbersComeFromTheRows) {
    ASSERT_TRUE(MakeHank());
    struct Case {
        const char* name;
        std::vector<HeroSkill> rows;
        bool duel;
        float passive;
        float rocket, grenade, knife;
    };
    // The grenade row holds a duel value of 9, yet its ratio stays 2.5 in a duel, while the rocket
    // goes from 3 to 2. A passive of 0.5 is above 0.2 and becomes the knife ratio; 0.1 is not, so
    // the ratio is 1.
    const std::vector<Case> cases = {
        {"the rows' damage ratios", HankRows(), false, 0, 3, 2.5f, 1},
        {"a duel reads the rocket's duel twin only", HankRows(), true, 0, 2, 2.5f, 1},
        {"a row without a ratio deals nothing",
         {Row(Code::RocketLauncher, 12, true, {}), Row(Code::Grenade, 8, false, {{"time", 2}})}, false, 0, 0, 0, 1},
        {"a passive above 0.2 is the knife ratio", HankRows(), false, 0.5f, 3, 2.5f, 0.5f},
        {"a small passive leaves the knife at 1", HankRows(), false, 0.1f, 3, 2.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode has to be set before SetHeroData, which picks the rocket's ratio while loading.
        // The same Hank is reloaded for each case, so a number left over from the case before
        // would show up.
        GameDataManager::getInstance()->m_GameMode = c.duel ? GameMode::PvP : GameMode::StoryMode;
        auto record = Record(c.rows);
        record->m_Data = std::make_shared<DBHeroData>();
        record->m_Data->passive = c.passive;
        hank->SetHeroData(record);
        EXPECT_FLOAT_EQ(hank->m_RocketLauncherDamRatio, c.rocket);
        EXPECT_FLOAT_EQ(hank->m_GrenadeDamRatio, c.grenade);
        EXPECT_FLOAT_EQ(hank->m_KnifeDamRatio, c.knife);
    }
}

TEST_F(HankTest, MissingSkillRowStopsTheLoadingWithTheOldNumbers) {
    ASSERT_TRUE(MakeHank());
    // 7 and 9 are values this load could not produce by itself, so finding them afterwards proves
    // that the fields were not written.
    hank->m_GrenadeDamRatio = 7;
    hank->m_KnifeDamRatio = 9;
    // Drops the grenade skill Hank got from his first record. The new record has only a rocket
    // row, so there is no grenade skill left to read.
    hank->m_SkillGrenade.reset();
    auto record = Record({Row(Code::RocketLauncher, 12, true, {{"dmg", 4}})});
    record->m_Data = std::make_shared<DBHeroData>();
    record->m_Data->passive = 0.5f;
    hank->SetHeroData(record);
    EXPECT_FLOAT_EQ(hank->m_RocketLauncherDamRatio, 4) << "read before the missing row";
    EXPECT_FLOAT_EQ(hank->m_GrenadeDamRatio, 7);
    EXPECT_FLOAT_EQ(hank->m_KnifeDamRatio, 9) << "the clamp after the numbers is skipped";
}

TEST_F(HankTest, GrenadeKeyThrowsAGrenadeThatBlastsABox) {
    ASSERT_TRUE(MakeHank());
    // The box covers x from 2.5 to 3.5 and y from 0 to 3, standing on the floor in the path of the
    // throw.
    ShootableObjectController* box = Box({3, 1.5f}, {1, 3});
    TapKey(engine::KeyCode::R);
    EXPECT_EQ(hank->m_CurrentState, HeroState::Skill);
    EXPECT_EQ(TrackAnimation(hank, HeroHank::kTrackGrenade), "skill_Grenade");
    EXPECT_EQ(Button(1)->m_CurCharge, 0) << "the started skill takes the charge";
    EXPECT_TRUE(Button(1)->m_Progress->COUNTING);
    EXPECT_FALSE(Button(0)->CanActive()) << "the other skill is locked while this one runs";
    Seconds(1.5f);
    // One blast takes 100 × 2.5 = 250 and leaves 9750; a second blast on the same box would fail
    // this check.
    EXPECT_FLOAT_EQ(box->m_HP, 10000 - kDps * 2.5f);
    EXPECT_TRUE(hank->m_CanShoot);
    EXPECT_TRUE(hank->m_CanResetPose);
    EXPECT_TRUE(Button(0)->CanActive()) << "the end of the skill unlocks the buttons";
}

TEST_F(HankTest, RocketReleasedEarlyFiresWhenReady) {
    ASSERT_TRUE(MakeHank());
    ShootableObjectController* box = Box({8, 1.3f}, {1, 4});
    const engine::Vec2 at = CentreOf(Button(0));
    // The press and the release are one 0.02 s step apart, so the release arrives while the
    // launcher is still being prepared. The shot must be remembered and fired once it is ready.
    Step([&](engine::Input& in) { in.InjectMouseDown(0, at); });
    EXPECT_TRUE(hank->m_IsHoldRocketLauncher);
    EXPECT_FALSE(hank->m_ReadyRocketLauncher);
    EXPECT_EQ(TrackAnimation(hank, HeroHank::kTrackRocket), "skill_Rocket_prepare");
    Step([&](engine::Input& in) { in.InjectMouseUp(0, at); });  // before the 0.1 s of preparing
    EXPECT_FALSE(hank->m_IsHoldRocketLauncher);
    EXPECT_EQ(Button(0)->m_CurCharge, 0);
    // Six steps of 0.02 s, just enough to pass the 0.1 s of preparing and see the attack animation
    // begin.
    Seconds(0.12f);
    EXPECT_EQ(TrackAnimation(hank, HeroHank::kTrackRocket), "skill_Rocket_attack");
    Seconds(1.2f);
    // One rocket takes 100 × 3 = 300 and leaves 9700.
    EXPECT_FLOAT_EQ(box->m_HP, 10000 - kDps * 3);
    EXPECT_TRUE(Button(1)->CanActive());
}

TEST_F(HankTest, HeldRocketWaitsForTheRelease) {
    ASSERT_TRUE(MakeHank());
    Step([](engine::Input& in) { in.InjectKeyDown(engine::KeyCode::E); });
    // Four times the preparing time, so the launcher is ready and only the held key keeps the
    // rocket back.
    Seconds(0.4f);
    EXPECT_TRUE(hank->m_ReadyRocketLauncher);
    EXPECT_EQ(FlyingRocket(), nullptr) << "held: nothing leaves";
    Step([](engine::Input& in) { in.InjectKeyUp(engine::KeyCode::E); });
    Seconds(0.2f);
    EXPECT_NE(FlyingRocket(), nullptr);
}

TEST_F(HankTest, RocketThatHitsNothingGoesOffAtTheEndOfItsRange) {
    ASSERT_TRUE(MakeHank());
    TapKey(engine::KeyCode::E);
    RocketLauncherController* rocket = nullptr;
    // The rocket leaves some steps after the key, so the test looks after every step, for up to
    // 0.6 s. Catching it on the first step it is seen keeps the start position close to where it
    // was launched.
    for (int i = 0; i < 30 && !rocket; ++i) {
        Step();
        rocket = FlyingRocket();
    }
    ASSERT_TRUE(rocket);
    const engine::Vec3 start = rocket->GetTransform()->GetPosition();
    EXPECT_NEAR(rocket->m_MoveDirect.x, 1, 1e-4f) << "automatic aim without a target: straight ahead";
    engine::Handle<RocketLauncherController> handle(rocket);
    for (int i = 0; i < 100 && handle->IS_ALIVE; ++i) Step();
    EXPECT_FALSE(handle->IS_ALIVE);
    EXPECT_NEAR(handle->GetTransform()->GetPosition().x - start.x, handle->m_WeaponData->m_Range, 0.05f);
    // The rocket stops being alive when it goes off, but its return to the pool is looked for only
    // after this further wait.
    Seconds(3.1f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(handle->GetGameObject())) << "back in its pool";
}

TEST_F(HankTest, ManualAimFliesAlongTheGun) {
    ASSERT_TRUE(MakeHank());
    // Automatic aim must be off before the key is pressed, or the rocket would not have to follow
    // the gun.
    handler->m_ToggleAutoAim->SetIsOn(false);
    TapKey(engine::KeyCode::E);
    RocketLauncherController* rocket = nullptr;
    for (int i = 0; i < 30 && !rocket; ++i) {
        Step();
        rocket = FlyingRocket();
    }
    ASSERT_TRUE(rocket);
    EXPECT_FALSE(hank->m_CanShoot) << "aiming by hand holds the gun";
    auto* anim = hank->m_SkeletonAnim.Get();
    const engine::Vec2 gun =
        (anim->BoneWorldPosition(hank->m_BoneGunDirect) - anim->BoneWorldPosition(hank->m_BoneFirePoint)).Normalized();
    // For directions of length one, a dot product above 0.9 means less than about 26 degrees
    // between them. The slack allows for the gun having moved since the launch, because the bones
    // are read afterwards.
    EXPECT_GT(gun.x * rocket->m_MoveDirect.x + gun.y * rocket->m_MoveDirect.y, 0.9f);
}

TEST_F(HankTest, HankCarriesHisMarkersAndShowsTheShieldWhileRevivedImmortal) {
    ASSERT_TRUE(MakeHank());
    ASSERT_TRUE(hank->m_HeroPos) << "the off-screen marker is made with him";
    ASSERT_TRUE(hank->m_HeroReviveFX);
    engine::GameObject* shield = hank->m_HeroReviveFX->GetGameObject();
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_TRUE(hank->m_HeroReviveFX->m_AnimImmortalShield) << "the template links its parts";
    // With 1 health left, a single hit of 50 is enough to kill, which the respawn below starts
    // from.
    hank->m_HeroDataCurrent->m_HP = 1;
    DamModel hit;
    hit.m_Dam = 50;
    hank->DoHitted(hit, nullptr);
    ASSERT_EQ(hank->m_CurrentState, HeroState::Die);
    // Health is put back by hand before the respawn, so he does not return with what the hit left
    // him.
    hank->m_HeroDataCurrent->m_HP = 100;
    hank->DoRespawn(0, true, false);
    Seconds(0.1f);
    EXPECT_TRUE(hank->IS_IMMORTAL);
    EXPECT_TRUE(shield->activeSelf()) << "shown while he cannot be hurt";
    // Long enough to outlast the immortality, so both the flag and the shield must have been
    // cleared by then.
    Seconds(7);
    EXPECT_FALSE(hank->IS_IMMORTAL);
    EXPECT_FALSE(shield->activeSelf()) << "gone with the immortality";
}

TEST_F(HankTest, DeadHankSpendsNothing) {
    ASSERT_TRUE(MakeHank());
    // The state is set directly, without a hit, so his health stays full and only the state can
    // refuse the skill.
    hank->m_CurrentState = HeroState::Die;
    TapKey(engine::KeyCode::R);
    // Gives a delayed throw time to appear before the test concludes that none was made.
    Seconds(0.5f);
    EXPECT_EQ(Button(1)->m_CurCharge, 1);
    EXPECT_FALSE(Button(1)->m_Progress->COUNTING);
    EXPECT_TRUE(engine::FindObjectsOfType<GrenadeController>().empty());
}

}  // namespace
