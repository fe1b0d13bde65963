// The play-time singleton: damage ids, pause and resume, view tests, spawn parents and the handicap.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroModel.h"
#include "hero/CharacterBase.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/RunUiComponents.h"

namespace {

// The tests call InGameManager's static entry points and read the result back from its static
// flags, its handicap shares and the engine's time scale. Those statics outlive a test, so the
// fixture puts the pause flag and the shares back both before and after each one. Within a test
// the order of calls counts, because a later check starts from what the earlier call left behind.
class InGameManagerTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        RegisterRunUiComponents();
        // The flag is static: a paused state left by an earlier test in the same process would
        // change what the first PauseGame or ResumeGame does here.
        InGameManager::IS_PAUSE = false;
        InGameManager::ResetFakePower();
    }
    void TearDown() override {
        InGameManager::IS_PAUSE = false;
        InGameManager::ResetFakePower();
        AppTest::TearDown();
    }
};

// Sets just the two inputs the power tests vary, the required power and the world; the other
// fields keep RoomModel's defaults.
RoomModel FixedRoom(int required, int world) {
    RoomModel room;
    room.m_PowerRequire = required;
    room.m_WorldID = world;
    return room;
}

// The test places no manager itself, so getInstance has to supply one, and a second lookup must
// return that same one or the ids would start over.
TEST_F(InGameManagerTest, DamageIdsCountUpFromOneAndNeverRepeat) {
    InGameManager* manager = InGameManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->GetName(), "InGameManager");
    EXPECT_EQ(InGameManager::getInstance(), manager);
    EXPECT_EQ(manager->GenDamInstanceID(), 1);
    EXPECT_EQ(manager->GenDamInstanceID(), 2);
    EXPECT_EQ(InGameManager::getInstance()->GenDamInstanceID(), 3);
}

TEST_F(InGameManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsCounting) {
    InGameManager* first = InGameManager::getInstance();
    // Uses up id 1, so the 2 expected at the end shows that the first manager's counter was
    // neither reset nor advanced by the second.
    first->GenDamInstanceID();
    engine::GameObject::Create("Other")->AddComponent<InGameManager>();
    EXPECT_EQ(InGameManager::getInstance(), first);
    EXPECT_EQ(first->GenDamInstanceID(), 2);
}

TEST_F(InGameManagerTest, PausingTwiceThenResumingIsOnePauseAndOneResume) {
    float value = 0;
    // The tween takes ten seconds, so it is still under way after both steps of 0.2 and its value
    // can show whether tweens are moving.
    engine::DOVirtual::Float(0, 1, 10, [&](float v) { value = v; });
    InGameManager::PauseGame();
    InGameManager::PauseGame();
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Step(0.2f);
    const float frozen = value;
    // One resume undoes both pauses. If pauses were counted, the game would still be held here.
    InGameManager::ResumeGame(0);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Step(0.2f);
    EXPECT_GT(value, frozen);  // the tweens run again
}

TEST_F(InGameManagerTest, ResumeWithoutAPauseRunsAtOnce) {
    // Starts from a slowed game that is not paused. The 3 would be a count-down for a paused one;
    // here time must be at full speed without a frame having passed.
    engine::Time::SetTimeScale(0.15f);
    InGameManager::ResumeGame(3);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(InGameManagerTest, SlowMotionScalesTimeAndEndsAtOne) {
    // The opposite override is set first, so the start of slow motion has to switch it off as well
    // as turn its own on.
    engine::anim::SkeletonAnimation::SetForceUnscaledTime(true);
    InGameManager::DoSlowMotionStart();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.15f);
    EXPECT_TRUE(engine::anim::SkeletonAnimation::ForceScaledTime());
    EXPECT_FALSE(engine::anim::SkeletonAnimation::ForceUnscaledTime());
    InGameManager::DoSlowMotionEnd();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::anim::SkeletonAnimation::ForceScaledTime());
}

TEST_F(InGameManagerTest, CameraTestsNeedACameraWhileScreenTestsAlwaysPass) {
    // Even the origin counts as outside when there is no camera to measure from, while the screen
    // test ignores its coordinates.
    EXPECT_FALSE(InGameManager::CheckPointInsideCamera(0, 0));
    EXPECT_TRUE(InGameManager::CheckPointInsideScreen(1e6f, -1e6f, 0));

    engine::GameObject* camObject = engine::GameObject::Create("GameCamera");
    camObject->GetTransform()->SetPosition({100, 10, -10});
    camObject->AddComponent<GameCameraController>();  // view 20 x 10
    struct Case {
        float x, y, offset;
        bool inside;
    };
    // The camera stands at (100, 10), so its view spans x 90 to 110 and y 5 to 15, borders
    // included: (110, 15) is inside. An offset of 2 narrows the view by 1 on each side, putting
    // the right border at 109: x = 109 passes and 109.5 does not.
    const Case cases[] = {
        {100, 10, 0, true}, {110, 15, 0, true}, {110.5f, 10, 0, false},
        {100, 4.9f, 0, false}, {109, 10, 2, true}, {109.5f, 10, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " offset " << c.offset);
        EXPECT_EQ(InGameManager::CheckPointInsideCamera(c.x, c.y, c.offset), c.inside);
    }
}

// Each getter makes its parent on first use and returns the same one afterwards; a destroyed
// parent must be noticed and replaced, or later spawns would hang under a dead object.
TEST_F(InGameManagerTest, ParentsAreMadeOnceAndAgainAfterTheyWereDestroyed) {
    InGameManager::getInstance();
    engine::Transform* bullets = InGameManager::GetBulletParent();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->GetGameObject()->GetName(), "BulletParent");
    EXPECT_EQ(InGameManager::GetBulletParent(), bullets);
    EXPECT_EQ(InGameManager::GetEnemyParent()->GetGameObject()->GetName(), "Enemies");
    EXPECT_EQ(InGameManager::GetHeroFXParent()->GetGameObject()->GetName(), "HeroFX");
    engine::Destroy(bullets->GetGameObject());
    engine::Transform* again = InGameManager::GetBulletParent();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetGameObject(), bullets->GetGameObject());
}

TEST_F(InGameManagerTest, TheHandicapGrowsWithThePowerDeficit) {
    HeroModel hero;
    // With 2000 power against a room that asks for 4000 the deficit is 2000. The shares are static
    // and each check below builds on the last, so the order of the blocks matters.
    hero.m_TotalPower = 2000;
    GameDataManager::getInstance()->m_GameMode = GameMode::StoryMode;

    // Deficit of two thousand in world 2: the default configuration's shares.
    EXPECT_FALSE(InGameManager::CheckPowerToPlay(hero, FixedRoom(4000, 2)));
    EXPECT_FLOAT_EQ(InGameManager::FAKE_DAM_ENEMY, 1.25f);
    EXPECT_FLOAT_EQ(InGameManager::FAKE_HP_ENEMY, 0.7f);
    EXPECT_FLOAT_EQ(InGameManager::FAKE_HP_HERO, -0.25f);

    // A room without a requirement keeps the previous check's shares.
    EXPECT_TRUE(InGameManager::CheckPowerToPlay(hero, FixedRoom(0, 2)));
    // The requirement of 0 returns true early, so the 1.25 from the check before is still
    // standing.
    EXPECT_FLOAT_EQ(InGameManager::FAKE_DAM_ENEMY, 1.25f);

    // The first world on normal difficulty forgives, and leaves the speed share alone.
    InGameManager::FAKE_SPEED_ENEMY = 0.3f;
    EXPECT_FALSE(InGameManager::CheckPowerToPlay(hero, FixedRoom(4000, 1)));
    EXPECT_FLOAT_EQ(InGameManager::FAKE_DAM_ENEMY, 0);
    EXPECT_FLOAT_EQ(InGameManager::FAKE_HP_ENEMY, 0);
    EXPECT_FLOAT_EQ(InGameManager::FAKE_HP_HERO, 0);
    // The 0.3 was planted just before the check, so it shows the forgiving branch zeroes three
    // shares and skips this one.
    EXPECT_FLOAT_EQ(InGameManager::FAKE_SPEED_ENEMY, 0.3f);

    // A strong enough hero clears every share.
    hero.m_TotalPower = 5000;
    EXPECT_TRUE(InGameManager::CheckPowerToPlay(hero, FixedRoom(4000, 2)));
    // The same planted 0.3 is gone now: passing the check resets the speed share too, unlike the
    // first world's forgiveness.
    EXPECT_FLOAT_EQ(InGameManager::FAKE_SPEED_ENEMY, 0);
}

}  // namespace

namespace {

// Takes over the manager fixture's resets. What differs is that the test places an InGameBase, and
// with a play scene present a resume with a delay counts down first.
class PlaySceneResumeTest : public InGameManagerTest {};

TEST_F(PlaySceneResumeTest, APlaySceneHoldsItsCharactersUntilTheCountDownEnds) {
    engine::GameObject::Create("StoryMode")->AddComponent<InGameBase>();
    CharacterBase* character = engine::GameObject::Create("Walker")->AddComponent<CharacterBase>();
    InGameManager::PauseGame();
    // The character was not handed to the scene or the manager by the test, so the pause has to
    // find it on its own.
    EXPECT_TRUE(character->IS_PAUSE);
    InGameManager::ResumeGame(3);
    Step(2.5f);  // frames move real time while game time stands still
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    EXPECT_TRUE(character->IS_PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The two steps add up to 3.1 seconds, just past the count-down of 3, so the release falls
    // within this step.
    Step(0.6f);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_FALSE(character->IS_PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // A resume of 0 is at once, with no count-down left behind.
    InGameManager::PauseGame();
    InGameManager::ResumeGame(0);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_FALSE(character->IS_PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
