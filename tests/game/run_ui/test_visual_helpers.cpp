// The small helpers and effects of a run: the head-shot parabola, the aiming line, the ground shadow,
// dropping onto the ground, the circle outline, turning towards a target, staying upright, the chain of
// explosions, the blood-lust soul and the trailing health bar.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run_ui/BloodBar.h"
#include "run_ui/FXSoul.h"
#include "run_ui/LineController.h"
#include "run_ui/PerkStatSupport.h"
#include "run_ui/RunEffects.h"
#include "run_ui/RunUiComponents.h"
#include "run_ui/VisualHelpers.h"

namespace {

// Registers the run UI and hero components once per test; the tests then build the few objects
// they need by hand instead of loading a scene.
class VisualHelperTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunUiComponents();
        RegisterHeroComponents();
    }
};

TEST(HeadShotParabola, TheCoefficientsCanBeGivenOrBuiltOnAnExistingCurve) {
    ParabolEquation given(2, -4, 3);
    // The curve is 2x² - 4x + 3: it gives 3 at 0, 8 - 8 + 3 = 3 at 2, and 18 - 12 + 3 = 9 at 3.
    EXPECT_FLOAT_EQ(given.CalculateEquation(0), 3);
    EXPECT_FLOAT_EQ(given.CalculateEquation(2), 3);
    EXPECT_FLOAT_EQ(given.CalculateEquation(3), 9);
    ParabolEquation ramp;
    ramp.CreateEquation(1, 5);
    EXPECT_FLOAT_EQ(ramp._MinRate, 1);
    EXPECT_FLOAT_EQ(ramp._MaxShot, 5);
    // The value matches a parabola that starts at 1 and reaches 100 at 5: halfway, at 3, it is 1 +
    // 99 x (2 / 4)² = 1 + 24.75.
    EXPECT_FLOAT_EQ(ramp.CalculateEquation(3), 25.75f);
    ramp.CreateEquation(1, 1);  // no room to climb: every hit is certain, and nothing divides by zero
    EXPECT_FLOAT_EQ(ramp.CalculateEquation(4), 100);
}

TEST_F(VisualHelperTest, TheAimingLineIsHalfOpaqueFadesToNothingAndCanBeCastByLength) {
    engine::GameObject* root = engine::GameObject::Create("Line");
    auto* renderer = root->AddComponent<engine::LineRenderer>();
    auto* line = root->AddComponent<LineController>();
    line->m_Line = renderer;
    line->m_PointStart = engine::GameObject::Create("Start", root->GetTransform());
    line->m_PointEnd = engine::GameObject::Create("End", root->GetTransform());
    // The ends are one unit apart, so the cast length tested at the end cannot be confused with
    // the real distance.
    line->m_PointEnd->GetTransform()->SetPosition({1, 0, 0});
    // Hidden on purpose, to show that the component itself switches the end point on when it first
    // runs.
    line->m_PointEnd->SetActive(false);
    Step(0.04f);
    EXPECT_TRUE(line->m_PointEnd->activeSelf()) << "the ends show on the first frame";
    EXPECT_EQ(renderer->GetStartColor(), (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_FLOAT_EQ(renderer->GetEndColor().a, 0);
    line->SetOpacity(1);
    EXPECT_FLOAT_EQ(renderer->GetStartColor().a, 1);
    line->SetColor("FF0000");
    // Setting a colour also puts the opacity back to one half, so a custom opacity has to be set
    // after the colour, not before it.
    EXPECT_EQ(renderer->GetStartColor(), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(line->m_ColorHexCode, "FF0000");
    line->m_CastByLength = true;
    Step(0.02f);
    ASSERT_EQ(renderer->GetPositionCount(), 2);
    // Casting by length ignores how far away the end point is: the line is 10 units long although
    // the points are 1 apart.
    EXPECT_NEAR(renderer->GetPosition(1).x - renderer->GetPosition(0).x, 10, 1e-4f);
}

TEST_F(VisualHelperTest, TheShadowStaysOnTheGroundLineAndShrinksOrHidesWithHeight) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    engine::GameObject* object = engine::GameObject::Create("Shadow");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* shadow = object->AddComponent<FollowedShadow>();
    struct Case {
        bool scaleWhenJump;
        float y;
        float factor;
        bool shown;
    };
    // With scaling on, the shadow shrinks with height, to half at 2.5, and does not go below 0.3
    // however high the target is. With scaling off it keeps its full size but disappears somewhere
    // between heights 1 and 3.
    for (const Case& c : {Case{true, 0, 1, true}, Case{true, 2.5f, 0.5f, true}, Case{true, 10, 0.3f, true},
                          Case{false, 1, 1, true}, Case{false, 3, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.scaleWhenJump << " y " << c.y);
        // The scale is put back so that the factor of one case cannot carry over into the next.
        object->GetTransform()->SetLocalScale({1, 1, 1});
        shadow->m_Target = target;
        shadow->m_ScaleWhenJump = c.scaleWhenJump;
        target->GetTransform()->SetPosition({4, c.y, 0});
        shadow->UpdateFollowedShadow();
        // The shadow takes the target's x and keeps its own ground height, so it stays at y 0 even
        // under a target at 10.
        EXPECT_EQ(object->GetTransform()->GetPosition(), (engine::Vec3{4, 0, 0}));
        EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, c.factor, 1e-5f);
        EXPECT_EQ(sprite->enabled(), c.shown);
    }
    // A shadow without a target hides its sprite instead of staying behind where the target last
    // was.
    shadow->m_Target.Reset();
    shadow->UpdateFollowedShadow();
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(VisualHelperTest, AnObjectDropsOntoGroundBelowItAndStaysWithoutGround) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    // A box one unit high centred at -0.5 has its top at y 0, and its width of 10 covers x from -5
    // to 5.
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
    // The collider needs a physics frame before a cast can hit it.
    Step(0.04f);
    struct Case {
        float x, y, expected;
    };
    // From height 12 the item lands at 0 + 0.25, its own height above the ground. At 29 the ground
    // is out of the cast's reach, and at x 30 there is none below; in both cases the item keeps
    // its position.
    for (const Case& c : {Case{0, 12, 0.25f}, Case{0, 29, 29}, Case{30, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto* cast = engine::GameObject::Create("Item")->AddComponent<CastPosToGround>();
        cast->m_Height = 0.25f;
        cast->GetTransform()->SetPosition({c.x, c.y, 0});
        cast->SetPosToGround();
        EXPECT_NEAR(cast->GetTransform()->GetPosition().y, c.expected, 1e-4f);
    }
}

TEST_F(VisualHelperTest, TheCircleOutlineClosesOnItsFirstPoint) {
    engine::GameObject* object = engine::GameObject::Create("Circle");
    auto* line = object->AddComponent<engine::LineRenderer>();
    auto* circle = object->AddComponent<DrawCircle>();
    circle->m_Radius = 2;
    circle->m_NumSegments = 8;
    circle->DoRenderer();
    // Eight segments need nine points, because the last repeats the first to close the ring. Point
    // 2 is a quarter of the way round, which puts it at the top, at y 2.
    ASSERT_EQ(line->GetPositionCount(), 9);
    EXPECT_NEAR(line->GetPosition(0).x, 2, 1e-5f);
    EXPECT_NEAR(line->GetPosition(2).y, 2, 1e-5f);
    EXPECT_NEAR(line->GetPosition(8).x, line->GetPosition(0).x, 1e-5f);
    EXPECT_NEAR(line->GetPosition(8).y, line->GetPosition(0).y, 1e-5f);
    EXPECT_FLOAT_EQ(line->GetStartWidth(), 0.5f);
}

TEST_F(VisualHelperTest, ASpriteTurnsTowardsItsTargetAndSpansTheDistance) {
    auto sprite = std::make_shared<engine::Sprite>();
    // 50 pixels at 100 pixels per unit make a sprite 0.5 units wide. The x scale that spans a
    // distance is therefore distance / 0.5, for example 6 for a target 3 units away.
    sprite->rect = {0, 0, 50, 10};
    sprite->pixelsPerUnit = 100;
    engine::GameObject* object = engine::GameObject::Create("Beam");
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    auto* rotate = object->AddComponent<RotateToTarget>();
    rotate->m_Target = engine::GameObject::Create("Target");
    struct Case {
        engine::Vec3 at;
        float degrees;
    };
    // The beam stands at the origin, so the target's position is also the offset. A target
    // straight to the left is expected as -180 and not 180, so a change in how the angle is worked
    // out can fail here without looking different.
    for (const Case& c : {Case{{0, 3, 0}, 90}, Case{{-2, 0, 0}, -180}, Case{{1, -1, 0}, -45}}) {
        rotate->m_Target->GetTransform()->SetPosition(c.at);
        Step(0.04f);
        EXPECT_NEAR(object->GetTransform()->GetRotationZ(), c.degrees, 0.01f);
        EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, c.at.Length() / 0.5f, 1e-4f);
    }
}

TEST_F(VisualHelperTest, AKeptObjectStaysUprightUnderATurnedParent) {
    engine::GameObject* parent = engine::GameObject::Create("Arm");
    engine::GameObject* child = engine::GameObject::Create("Label", parent->GetTransform());
    child->AddComponent<KeepRotation>();
    parent->GetTransform()->SetRotationZ(45);
    // Without the component the child would turn with its parent and read 45.
    Step(0.04f);
    EXPECT_NEAR(child->GetTransform()->GetRotationZ(), 0, 1e-4f);
}

TEST_F(VisualHelperTest, TheBoomChainShowsItsBoomsOverItsTimeAndTheLastBoomAfterItsDelay) {
    engine::GameObject* root = engine::GameObject::Create("Booms");
    engine::GameObject* parent = engine::GameObject::Create("Parent", root->GetTransform());
    auto* series = root->AddComponent<FXBoomSeri>();
    series->m_BoomFXParent = parent;
    for (int i = 0; i < 3; ++i)
        series->m_ListBoomFX.emplace_back(
            engine::GameObject::Create("Boom", parent->GetTransform())->AddComponent<engine::anim::SkeletonAnimation>());
    series->m_LastBoomFX = engine::GameObject::Create("Last", root->GetTransform())->AddComponent<engine::anim::SkeletonAnimation>();
    // The scene in this test has no camera to shake.
    series->NEED_SHAKE_CAM = false;
    // The first frames hide both the chain's parent and the last boom, so they can be left active
    // when the objects are set up.
    Step(0.04f);
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_FALSE(series->m_LastBoomFX->GetGameObject()->activeSelf());
    series->DoBoom();
    EXPECT_TRUE(parent->activeSelf());
    for (auto& boom : series->m_ListBoomFX) EXPECT_EQ(boom->SortingOrder(), FXBoomSeri::kSortingOrder);
    // The latest start is therefore about 1.33 + 0.2 = 1.53 s, and 1.7 s lies after it but before
    // the last boom at 2 s.
    Step(1.7f);  // the last of three booms waits 2 / 3 x 2 s, give or take 0.2 s
    EXPECT_FALSE(series->m_LastBoomFX->GetGameObject()->activeSelf());
    for (auto& boom : series->m_ListBoomFX) EXPECT_TRUE(boom->GetGameObject()->activeSelf());
    // The total is now 2.1 s, just past the delay of the last boom.
    Step(0.4f);
    EXPECT_TRUE(series->m_LastBoomFX->GetGameObject()->activeSelf());

    // An empty chain still shows its parent and still ends with the last boom.
    series->m_ListBoomFX.clear();
    // Both objects are hidden again by hand, so that the second run has to show them itself.
    series->m_LastBoomFX->GetGameObject()->SetActive(false);
    parent->SetActive(false);
    series->DoBoom();
    EXPECT_TRUE(parent->activeSelf());
    Step(2.1f);
    EXPECT_TRUE(series->m_LastBoomFX->GetGameObject()->activeSelf());
}

// Uses the shipped soul template and heroes built from bare components. A hero's maximum sits in
// m_HeroData and its present health in m_HeroDataCurrent, 100 and 50 here, so a heal can be read
// as a plain difference.
class SoulTest : public VisualHelperTest {
protected:
    void SetUp() override {
        VisualHelperTest::SetUp();
        for (const char* folder : {"Prefabs/GamePlay/Characters/CommonEffect", "Sprites/Rig"}) CopyShippedAssets(folder);
        m_Prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/CommonEffect/FX_SoulPrefab");
        ASSERT_TRUE(m_Prefab);
    }

    // A hero with blood lust at `at`; with `touchable` its body can be touched by the soul.
    HeroController* Hero(engine::Vec3 at, bool touchable) {
        engine::GameObject* object = engine::GameObject::Create("Hero");
        object->GetTransform()->SetPosition(at);
        // Tag, layer, body and collider together let the soul touch the hero. Gravity is switched
        // off so that the hero stays where the test put it.
        if (touchable) {
            object->SetTag("Hero");
            object->SetLayer(engine::LayerMask::NameToLayer("Hero"));
            object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
            object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        }
        auto* hero = object->AddComponent<HeroController>();
        hero->m_HeroData = std::make_shared<HeroModel>();
        hero->m_HeroData->m_HP = 100;
        hero->m_HeroDataCurrent = std::make_shared<HeroModel>();
        hero->m_HeroDataCurrent->m_HP = 50;
        hero->m_HeroDataCurrent->m_Stat_BloodLustRate = 0.1f;
        hero->ActivateBloodLust = true;
        hero->IS_ALIVE = true;
        return hero;
    }

    // Takes a soul from the pool as the game's effects do. Null means the pool gave nothing or the
    // template lacks the component, and tests assert on it.
    FXSoul* Soul(engine::Vec3 at) {
        engine::GameObject* object = engine::ObjectPool::Instance().Take(m_Prefab, at);
        return object ? object->GetComponent<FXSoul>() : nullptr;
    }

    std::shared_ptr<engine::ObjectTemplate> m_Prefab;
};

TEST_F(SoulTest, ASoulFliesBackAndHealsItsHeroOnTouchThenGoesBackToItsPool) {
    HeroController* hero = Hero({6, 0, 0}, true);
    FXSoul* soul = Soul({0, 0, 0});
    ASSERT_NE(soul, nullptr);
    // The soul gets a frame or two to wake before it is given a hero to fly to.
    Step(0.04f);
    soul->SetHero(hero);
    // Ends on arrival, or after 200 x 0.02 = 4 s if the soul never gets there, so a broken flight
    // fails instead of hanging.
    for (int i = 0; i < 200 && soul->_IsActive; ++i) Step(0.02f);
    EXPECT_FALSE(soul->_IsActive);
    // The heal is the rate times the maximum: 0.1 x 100 = 10, so 50 becomes 60. Taken from the
    // present health it would give 55.
    EXPECT_NEAR(hero->m_HeroDataCurrent->m_HP, 60, 1e-3f) << "no heal of 10 % of 100";
    Step(FXSoul::kDisappearDelay + 0.1f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(soul->GetGameObject()));
}

TEST_F(SoulTest, ASoulThatArrivesByTimeAloneDoesNotHealAndOneWithoutAHeroStays) {
    // This hero has no collider, so the flight can end by its time alone and never by a touch.
    HeroController* hero = Hero({6, 0, 0}, false);
    FXSoul* soul = Soul({0, 0, 0});
    FXSoul* lost = Soul({-3, 2, 0});
    ASSERT_TRUE(soul && lost);
    Step(0.04f);
    soul->SetHero(hero);
    lost->SetHero(nullptr);
    Step(soul->_MoveTime + 0.1f);
    EXPECT_FALSE(soul->_IsActive);
    // The soul still ends exactly on the hero and becomes inactive; the heal belongs to the touch
    // and not to the arrival.
    EXPECT_EQ(soul->GetTransform()->GetPosition(), (engine::Vec3{6, 0, 0}));
    EXPECT_NEAR(hero->m_HeroDataCurrent->m_HP, 50, 1e-3f);
    // Without a hero there is nowhere to fly to: the soul keeps its place and stays active.
    EXPECT_EQ(lost->GetTransform()->GetPosition(), (engine::Vec3{-3, 2, 0}));
    EXPECT_TRUE(lost->GetGameObject()->activeSelf());
}

}  // namespace

namespace {

// Hits faster than the trailing bar closes: one trail follows them all, closing the last gap in about
// 0.2 s, instead of a trail a hit each stepping the bar at once (which sped it up and piled up routines).
TEST_F(VisualHelperTest, TheTrailingHealthBarFollowsQuickHitsWithOneTrail) {
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<BloodBar>();
    // Other routines may already be running, so the test compares against this count instead of
    // expecting zero or one.
    const size_t before = engine::Engine::Instance().LiveRoutines();
    float value = 1;
    // Ten hits of 0.05 take the bar from 1 to 0.5, with 0.02 s between them, far less than a trail
    // needs to close.
    for (int hit = 0; hit < 10; ++hit) {
        value -= 0.05f;
        bar->SetValue(value, true);
        Step(0.02f);
    }
    EXPECT_EQ(engine::Engine::Instance().LiveRoutines(), before + 1) << "one trail runs for all the hits";
    EXPECT_GT(bar->GetSubValue(), value) << "the trail still closes the gap";
    // Halfway through the closing time the trail must still be visibly behind; if every hit had
    // added its own routine, it would have caught up sooner.
    Step(0.1f);
    EXPECT_GT(bar->GetSubValue(), value + 0.01f) << "not yet closed halfway through its 0.2 s";
    Step(0.5f);
    EXPECT_FLOAT_EQ(bar->GetSubValue(), value);
    EXPECT_EQ(engine::Engine::Instance().LiveRoutines(), before) << "the trail ends with the gap";
    // The earlier trail has ended by itself, so this hit must be able to start a new one and not
    // take the old one for still running.
    bar->SetValue(0.2f, true);
    EXPECT_EQ(engine::Engine::Instance().LiveRoutines(), before + 1) << "a later hit starts a trail again";
    bar->SetValue(0.1f, false);
    EXPECT_FLOAT_EQ(bar->GetSubValue(), 0.1f) << "a value without trail snaps and stops the trail";
    EXPECT_EQ(engine::Engine::Instance().LiveRoutines(), before);
}

}  // namespace
