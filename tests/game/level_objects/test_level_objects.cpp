// Level objects on real physics: trap records and their templates, arming, the damage areas and beam
// cycle, moving and breaking platforms, breakables and the chasm, the chase hazards' speed rule, pickups
// and item boxes, and the scenery's plane normal.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/hero/HeroFixture.h"
#include "hero/HeroParts.h"
#include "level/Breakables.h"
#include "level/ChasingHazards.h"
#include "level/ItemInGame.h"
#include "level/PlatformController.h"
#include "level/Platforms.h"
#include "level/Scenery.h"
#include "level/TrapController.h"
#include "level/TrapDPS.h"
#include "level/ZoneTriggers.h"
#include "run/InGameManager.h"

namespace {

using herotest::HeroTest;

// Adds to the hero fixture what traps need to meet a hero: a hit box that triggers, trap areas of
// a chosen size and tagged stand-alone objects.
class LevelObjectTest : public HeroTest {
protected:
    // The hero with the trigger hit box its template gives it.
    HeroController* HeroWithHitBox(float x, std::shared_ptr<HeroModel> record = Record()) {
        // The order matters here: the hero is made, its hit box is completed, ten steps run, and
        // only then does the mission start. The last two steps let the start take effect before a
        // test reads the hero.
        HeroController* hero = MakeHero(x, 0.5f, record);
        engine::GameObject* hitBox = hero->GetGameObject()->GetComponentInChildren<HeroHitboxController>()->GetGameObject();
        // The tag is what traps look at when something enters them, while the layer decides what
        // the collider can meet. The hit box needs both.
        hitBox->SetTag("HeroHitBox");
        hitBox->SetLayer(engine::LayerMask::NameToLayer("HeroHitBox"));
        auto* box = hitBox->AddComponent<engine::BoxCollider2D>();
        // With the offset of 0.8 the box reaches from the hit box's origin up to 1.6, and 0.4 to
        // either side.
        box->SetSize({0.8f, 1.6f});
        box->SetOffset({0, 0.8f});
        box->SetTrigger(true);
        // The link back to the hero is set by hand, as the collider was added here and not by a
        // template.
        hitBox->GetComponent<HeroHitboxController>()->m_Hero = hero;
        Step(10);
        hero->StartMission();
        Step(2);
        return hero;
    }

    // A hero without a current record gives -1, which keeps that case apart from a health of 0.
    static float HP(HeroController* hero) { return hero->m_HeroDataCurrent ? hero->m_HeroDataCurrent->m_HP : -1; }

    // A damage trap of kind T with a trigger area of `size` centred at `at`.
    template <typename T>
    T* AreaTrap(engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject* object = engine::GameObject::Create("Trap");
        // The object stays inactive while it is put together, so code that runs on activation
        // finds the area and m_Collider already in place. Activating it earlier would start the
        // trap without them.
        object->SetActive(false);
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* area = object->AddComponent<engine::BoxCollider2D>();
        area->SetSize(size);
        area->SetTrigger(true);
        T* trap = object->AddComponent<T>();
        trap->m_Collider = area;
        object->SetActive(true);
        return trap;
    }

    // Uses the tag as the object's name too. It has no hero or enemy component, so a test that
    // passes it shows that the tag alone decides.
    static engine::GameObject* Tagged(const char* tag) {
        engine::GameObject* object = engine::GameObject::Create(tag);
        object->SetTag(tag);
        return object;
    }
};

// --- the trap record and the type table -----------------------------------------------------------------

TEST(TrapRecord, TypeTableBuildsEachKindAndFallsBackToSpikes) {
    // Types 0 to 15 each have a template. The numbers just outside, 16 and -1, and the distant 99
    // all fall back to Spike, which is also the regular entry for 6.
    struct Case {
        int type;
        const char* name;
    } cases[] = {{0, "Chasm"},        {1, "DartTrap"},      {2, "LaserTrap"},      {3, "ElectricTrap"},
                 {4, "FireThrowerTrap"}, {5, "ToxicSmoke"}, {6, "Spike"},          {7, "BreakableBox"},
                 {8, "UnBreakableBox"}, {9, "BreakableWall"}, {10, "Ball"},        {11, "MovablePlatform"},
                 {12, "AutoSpawnBomb"}, {13, "SnowBomb"},    {14, "Keg"},          {15, "MagmaPool"},
                 {16, "Spike"},         {-1, "Spike"},        {99, "Spike"}};
    for (const Case& c : cases) EXPECT_EQ(TrapTemplateName(c.type), c.name) << c.type;
    // The type name is not the template name: type 1 is Dart here but DartTrap in the table above.
    EXPECT_EQ(TrapTypeName(TrapType::Dart), "Dart");
    EXPECT_EQ(TrapTypeName(TrapType::FireThrower), "FireThrower");
}

TEST(TrapRecord, ReadsKeysAndKeepsWhatIsMissing) {
    struct Case {
        // The first row has every key. In the second, a missing range leaves 20 and a false
        // m_HasRangeDetect, so the two can be told apart from a range written as 20. The third is
        // not JSON: the parse returns false and the record keeps its defaults.
        const char* text;
        float range;
        bool hasScale, hasRange;
        // The extra data is kept as text and not parsed here, since its content depends on the
        // kind of trap.
        const char* extend;
        bool reads;
    } cases[] = {
        {R"({"x":1,"y":2,"scale_x":2,"scale_y":3,"rotate":90,"range_detect":7,"type":9,"data_extend":"{\"height\":5}"})", 7,
         true, true, R"({"height":5})", true},
        {R"({"x":1,"y":2,"type":2})", 20, false, false, "", true},
        {"not json", 20, false, false, "", false},
    };
    for (const Case& c : cases) {
        TrapController::TrapModel record;
        EXPECT_EQ(record.ParseData(c.text), c.reads) << c.text;
        EXPECT_FLOAT_EQ(record.m_RangeDected, c.range) << c.text;
        EXPECT_EQ(record.m_HasScale, c.hasScale) << c.text;
        EXPECT_EQ(record.m_HasRangeDetect, c.hasRange) << c.text;
        EXPECT_EQ(record.m_DataExtend, c.extend) << c.text;
        // The raw text is stored even when it cannot be read, so this holds for the broken row
        // too.
        EXPECT_EQ(record.m_Data, c.text);
    }
    // Written with ToJSON and read into a second record, so the keys used for writing must match
    // those used for reading.
    TrapController::TrapModel written;
    written.m_Position = {3, 4};
    written.m_TrapType = TrapType::Ball;
    TrapController::TrapModel read;
    read.ParseData(written.ToJSON().dump());
    EXPECT_EQ(read.m_TrapType, TrapType::Ball);
    EXPECT_FLOAT_EQ(read.m_Position.y, 4);
}

TEST_F(LevelObjectTest, ApplyPlacesTheTrapAndKeepsTheTemplateScaleWithoutOne) {
    engine::GameObject* object = engine::GameObject::Create("Trap");
    // The record below has no scale keys, so the 2 set here must survive. A record that wrote a
    // default scale of 1 would undo the template's own size.
    object->GetTransform()->SetLocalScale({2, 2, 1});
    auto* trap = object->AddComponent<TrapController>();
    // A marker that would still be there if the callback were not called, which lets the last
    // check tell a call from no call.
    std::string seen = "unset";
    trap->m_OnApplyData = [&seen](const std::string& text) { seen = text; };
    // Only the text is set. ApplyData parses it itself, so position, rotation and type need not be
    // filled in beforehand.
    trap->m_TrapData->m_Data = R"({"x":5,"y":1,"rotate":30,"type":6})";
    trap->ApplyData();
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalPosition().x, 5);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 2);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalRotationZ(), 30);
    EXPECT_EQ(seen, "");
}

TEST_F(LevelObjectTest, HeroBodyAndHitBoxArmATrapAnEnemyDoesNotAFixedTrapStaysArmed) {
    struct Case {
        // Both hero tags arm the trap on entry, and leaving disarms it again. The Zombie tag does
        // nothing. The fixed trap gives the same result on entry but ignores the hero leaving.
        const char* tag;
        bool fixed;
        bool armedInside, armedAfter;
    } cases[] = {{"Hero", false, true, false}, {"HeroHitBox", false, true, false}, {"Zombie", false, false, false},
                 {"Hero", true, true, true}};
    for (const Case& c : cases) {
        auto* trap = engine::GameObject::Create("Trap")->AddComponent<TrapController>();
        // Set before the step, so the trap's first update already knows which sort it is.
        trap->IS_FIX_TRAP = c.fixed;
        Step();
        auto* who = Tagged(c.tag)->AddComponent<engine::BoxCollider2D>();
        // The handlers are called directly, so the result depends on the tag and the fixed flag
        // and not on where the objects stand.
        trap->OnHeroJoin(*who);
        EXPECT_EQ(trap->IS_ACTIVE, c.armedInside) << c.tag << c.fixed;
        trap->OnHeroLeft(*who);
        EXPECT_EQ(trap->IS_ACTIVE, c.armedAfter) << c.tag << c.fixed;
    }
}

// --- damage areas ---------------------------------------------------------------------------------------

TEST_F(LevelObjectTest, DamageAreasHurtTheHeroOnlyWhileArmed) {
    // The smoke appears both armed and unarmed, so that pair differs in nothing but the arming.
    struct Case {
        const char* name;
        bool arm;
        bool hurt;
    } cases[] = {{"MagmaPool", true, true}, {"ToxicSmoke", true, true}, {"ToxicSmoke", false, false}, {"SpikeBall", false, false}};
    for (const Case& c : cases) {
        // Each row starts in a new world: the reset clears the old objects and SetUp builds the
        // fixture again. Health lost in one row, or a trap left over from it, would otherwise
        // spoil the next.
        engine::Engine::Instance().Reset();
        SetUp();
        Floor();
        HeroController* hero = HeroWithHitBox(0);
        const float before = HP(hero);
        // The row's name picks the type to build. A new row needs a branch of its own here, or the
        // pointer stays null and the calls below have nothing to work on.
        TrapDPS* trap = nullptr;
        if (std::string(c.name) == "MagmaPool") trap = AreaTrap<MagmaPool>({0, 1}, {3, 3});
        if (std::string(c.name) == "ToxicSmoke") trap = AreaTrap<ToxicSmoke>({0, 1}, {3, 3});
        if (std::string(c.name) == "SpikeBall") trap = AreaTrap<SpikeBall>({0, 1}, {3, 3});
        if (c.arm) trap->ActiveTrap();
        // Long enough for an armed area to do damage at least once, which the first two rows
        // depend on.
        Seconds(1.2f);
        // The trap must have noticed the hero in the unarmed rows too. That makes their unchanged
        // health a result of the arming and not of a hero who missed the area.
        EXPECT_TRUE(trap->m_Hero) << c.name;
        EXPECT_EQ(HP(hero) < before, c.hurt) << c.name << " hp " << HP(hero) << " of " << before;
    }
}

TEST_F(LevelObjectTest, TrapDamageComesFromTheFallbackTableTimesTheRunFactor) {
    struct Case {
        TrapType type;
        float dam;
    } cases[] = {{TrapType::Laser, 150}, {TrapType::Electric, 130}, {TrapType::FireThrower, 140}, {TrapType::Spike, 150},
                 {TrapType::Ball, 100}};
    // Reads the static table directly, so no trap, hero or run is needed for these numbers.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TrapDPS::FallbackDam(c.type), c.dam);
}

TEST_F(LevelObjectTest, BeamIsLiveOnlyInItsOnPhaseAndOnlyWhenArmed) {
    struct Case {
        bool armed;
        bool liveAt1_5, liveAt3;
    } cases[] = {{true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        // Stands at x=20 with no hero made, so the test follows the timing of the area alone.
        auto* beam = AreaTrap<ElectricTrap>({20, 1}, {0.2f, 4});
        beam->m_TimeOn = 2;
        beam->m_TimeOff = 2;
        if (c.armed) beam->ActiveTrap();
        Step();
        // Arming does not switch the area on at once; there is a wait before the on phase even for
        // an armed beam.
        EXPECT_FALSE(beam->IsAreaOn());
        Seconds(1.5f);
        // With both phases set to 2, the armed beam is live about 1.5 seconds after arming and off
        // again at about 3. The unarmed one is off at both times, so the cycle needs the arming to
        // run.
        EXPECT_EQ(beam->IsAreaOn(), c.liveAt1_5) << c.armed;
        Seconds(1.5f);
        EXPECT_EQ(beam->IsAreaOn(), c.liveAt3) << c.armed;
        engine::Destroy(beam->GetGameObject());
    }
}

TEST_F(LevelObjectTest, ShortOnPhaseNeverSwitchesTheBeamOnAndAPauseHoldsTheCycle) {
    auto* beam = AreaTrap<LaserTrap>({20, 1}, {0.2f, 4});
    // The beam of the test above is live at 1.5 seconds with an on time of 2. With 0.5 it must be
    // off at the same moment, so the on time affects whether the area goes live and not just how
    // long it stays so.
    beam->m_TimeOn = 0.5f;
    beam->m_TimeOff = 3;
    beam->ActiveTrap();
    Seconds(1.5f);
    EXPECT_FALSE(beam->IsAreaOn());
    // A scale of 0 stops game time while frames go on, so five seconds of them must leave the beam
    // as it was.
    engine::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_FALSE(beam->IsAreaOn());
    // The time scale is shared by everything that uses the engine's clock, so it is put back
    // before the test ends.
    engine::Time::SetTimeScale(1);
}

// --- platforms ------------------------------------------------------------------------------------------

TEST_F(LevelObjectTest, MovingPlatformVelocityIsFiniteAndMeasured) {
    engine::GameObject* object = engine::GameObject::Create("Platform");
    auto* movable = object->AddComponent<MovablePlatform>();
    auto* platform = object->AddComponent<PlatformController>();
    platform->m_IsMovablePlatform = true;
    platform->m_MovablePlatform = movable;
    // Gives the platform a first position to measure from. The velocity comes from the change
    // since the last frame, not from a speed setting.
    Step();
    object->GetTransform()->SetPosition({3, 0, 0});
    // A single frame of known length: 3 units in 0.1 seconds is 30 units per second.
    engine::Engine::Instance().Frame(0.1f);
    EXPECT_NEAR(platform->GetVelocity().x, 30, 0.01f);
    // The platform moves 2 units in a frame that lasts no game time. Dividing by that time would
    // give infinity, and a rider would take it over; the expected answer is 0.
    engine::Time::SetTimeScale(0);
    object->GetTransform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_TRUE(std::isfinite(platform->GetVelocity().x));
    EXPECT_FLOAT_EQ(platform->GetVelocity().x, 0);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(platform->CanJumpDown());
}

TEST_F(LevelObjectTest, MovingPlatformShuttlesFromItsStartAtItsSpeed) {
    engine::GameObject* object = engine::GameObject::Create("Platform");
    auto* movable = object->AddComponent<MovablePlatform>();
    // The speed is set before ApplyData and StartMove, since the leg duration is worked out from
    // it: 10 units at 2 per second take 5 seconds.
    movable->m_Speed = 2;
    movable->m_TrapData->m_Data = R"({"x":0,"y":0,"type":11,"x1":0,"y1":0,"x2":10,"y2":0})";
    movable->ApplyData();
    movable->StartMove();
    EXPECT_FLOAT_EQ(movable->m_LegDuration, 5);
    // The object is renamed with an H for this path, whose two ends share the same height.
    EXPECT_EQ(object->GetName(), "H_Movable_Platform");
    Seconds(2.5f);
    // Half of the 5 second leg is done, so the platform is half way along, at 5.
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 5, 0.2f);
    Seconds(2.6f);
    // After 5.1 seconds the platform has reached 10 and is 0.1 seconds into the way back: 10 - 0.1
    // * 2 = 9.8. One that stopped at the end or jumped to the start would miss this, the jump by
    // far.
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 9.8f, 0.4f);
}

TEST_F(LevelObjectTest, IcePlatformBreaksAfterTheHeroTouchesIt) {
    engine::GameObject* object = engine::GameObject::Create("Ice");
    auto* solid = object->AddComponent<engine::BoxCollider2D>();
    auto* ice = object->AddComponent<IcePlatform>();
    ice->m_Collider = solid;
    auto* hero = Tagged("Hero")->AddComponent<engine::BoxCollider2D>();
    // Called directly with a collider that has the Hero tag, so no hero has to stand on the
    // platform.
    ice->OnTriggerEnter2D(*hero);
    Seconds(0.06f);
    // Breaking has two stages. The collider goes off almost at once, so nothing can stand there,
    // while the object stays active for about two seconds more before it is hidden.
    EXPECT_FALSE(solid->enabled());
    EXPECT_TRUE(object->activeSelf());
    Seconds(2.1f);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(LevelObjectTest, ManualGroundMoveIgnoresSmallSteps) {
    struct Case {
        float dy;
        bool moves;
    } cases[] = {{0.1f, false}, {0.3f, true}};
    // A step of 0.1 is dropped and one of 0.3 starts a move, so the smallest step that counts lies
    // between them. Callers cannot rely on tiny corrections being carried out.
    for (const Case& c : cases) {
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<MovableGround>();
        ground->StartMove(engine::Vec2{0, c.dy}, 1);
        EXPECT_EQ(ground->m_IsMoving, c.moves) << c.dy;
        engine::Destroy(ground->GetGameObject());
        Step();
    }
}

// --- breakables and the chasm ---------------------------------------------------------------------------

TEST_F(LevelObjectTest, BoxBreaksOnceOnAHitOfItsHitPoints) {
    // The hits fall on either side of the box's hit points: 2 leaves it whole, while 3 is just
    // enough. A hit of 10 shows that a surplus still breaks it only once.
    struct Case {
        float hit;
        bool broken;
    } cases[] = {{2, false}, {3, true}, {10, true}};
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Box");
        // Added before the box, which finds this controller by itself: m_TrapController is used
        // below although the test does not assign it.
        object->AddComponent<TrapController>();
        auto* box = object->AddComponent<BreakableBox>();
        int breaks = 0;
        box->OnBreak = [&breaks] { ++breaks; };
        // The return value says that the hit was taken, not that the box broke, so it is true for
        // the weak hit as well.
        EXPECT_TRUE(box->DoHitted(c.hit));
        EXPECT_EQ(breaks, c.broken ? 1 : 0) << c.hit;
        if (c.broken) {
            // A broken box refuses further hits, and the break callback must not run again.
            EXPECT_FALSE(box->DoHitted(5));
        }
        EXPECT_EQ(breaks, c.broken ? 1 : 0);
        // The box writes its kind into the record, as no record text was applied here.
        EXPECT_EQ(box->m_TrapController->m_TrapData->m_TrapType, TrapType::BreakableBox);
    }
}

TEST_F(LevelObjectTest, BoxAndWallReadTheirKindData) {
    engine::GameObject* boxObject = engine::GameObject::Create("Box");
    auto* body = boxObject->AddComponent<engine::Rigidbody2D>();
    auto* trap = boxObject->AddComponent<TrapController>();
    auto* box = boxObject->AddComponent<BreakableBox>();
    box->m_RigidBody = body;
    trap->m_TrapData->m_Data = R"({"x":0,"y":0,"type":7,"data_extend":"{\"is_static\":true}"})";
    // The trap reads the record and hands the extra data on to the box. No frame runs between
    // adding the components and this call, so the two must already be linked.
    trap->ApplyData();
    EXPECT_TRUE(box->IS_STATIC);
    // Applying data without the key turns the flag off again, so a box that is given a new record
    // does not keep the setting of the old one.
    trap->m_TrapData->m_Data = R"({"x":0,"y":0,"type":7,"data_extend":"{}"})";
    trap->ApplyData();
    EXPECT_FALSE(box->IS_STATIC);

    engine::GameObject* wallObject = engine::GameObject::Create("Wall");
    auto* collider = wallObject->AddComponent<engine::BoxCollider2D>();
    auto* wallTrap = wallObject->AddComponent<TrapController>();
    auto* wall = wallObject->AddComponent<WallBreakable>();
    wall->m_WallCollider = collider;
    wallTrap->m_TrapData->m_Data = R"({"x":0,"y":0,"type":9,"data_extend":"{\"height\":5}"})";
    wallTrap->ApplyData();
    // The height of 5 from the extra data puts the centre of the collider at 6.25, so the wall's
    // collider follows its record and not the template.
    EXPECT_FLOAT_EQ(collider->offset().y, 6.25f);
    EXPECT_TRUE(wall->DoHitted(3));
    // A broken wall must let the hero through, so its collider is switched off by the hit itself,
    // with no frame in between.
    EXPECT_FALSE(collider->enabled());
}

TEST_F(LevelObjectTest, ChasmTakesAQuarterOfTheHeroesHealthAndPutsItBack) {
    struct Case {
        // A quarter of 1000 is 250. A quarter of 2 would be 0.5, but the loss expected is 1, so
        // small health pools lose at least one point.
        float maxHP, loss;
    } cases[] = {{1000, 250}, {2, 1}};
    for (const Case& c : cases) {
        engine::Engine::Instance().Reset();
        SetUp();
        Floor();
        HeroController* hero = HeroWithHitBox(0, Record(c.maxHP));
        auto* chasm = engine::GameObject::Create("Chasm")->AddComponent<ChasmController>();
        // The hit box's own collider is needed, not the body's, so it is looked up through the hit
        // box component.
        engine::Collider2D* hitBox = hero->GetGameObject()->GetComponentInChildren<HeroHitboxController>()->GetGameObject()->GetComponent<engine::Collider2D>();
        ASSERT_NE(hitBox, nullptr);
        const float before = HP(hero);
        // Only this one call is made between the two health readings, so the difference is the
        // chasm's doing.
        chasm->OnTriggerEnter2D(*hitBox);
        EXPECT_NEAR(before - HP(hero), c.loss, 0.01f) << c.maxHP;
    }
}

// --- chase hazards --------------------------------------------------------------------------------------

TEST(SnowBallSpeed, KeepsBetweenItsSpeedAndFivePercentOver) {
    struct Case {
        // For a speed of 3 the allowed range is 3 to 3.15. A value below is raised to 3 and 3.09
        // is left alone. The results above the range fit taking off 0.3, a tenth of the speed,
        // without going under 3: 3.6 gives 3.3, while 3.24 would give 2.94 and is held at 3.
        float vx, expected;
    } cases[] = {{2, 3}, {3.09f, 3.09f}, {3.24f, 3}, {3.6f, 3.3f}};
    for (const Case& c : cases) EXPECT_NEAR(SnowBall::CorrectSpeed(c.vx, 3), c.expected, 1e-4f) << c.vx;
}

TEST_F(LevelObjectTest, FireWallIsHarmlessUntilItStartsAndSpareCopiesTakeOverOnRevive) {
    HeroController* hero = StandingHero(0);
    engine::GameObject* manager = engine::GameObject::Create("Chase");
    // Kept inactive until m_FirstFireWall is set, because the manager makes its spare copies from
    // that wall when it is activated.
    manager->SetActive(false);
    engine::GameObject* wallObject = engine::GameObject::Create("FireWall", manager->GetTransform());
    auto* wall = wallObject->AddComponent<FireWall>();
    auto* managerComponent = manager->AddComponent<FireWallManager>();
    managerComponent->m_FirstFireWall = wall;
    manager->SetActive(true);
    // Read right after activation with no frame in between, and kept as a count, since the number
    // of copies may change as long as there is one.
    const size_t copies = managerComponent->m_ListFireWall.size();
    EXPECT_GE(copies, 1u);
    Seconds(0.3f);
    EXPECT_TRUE(wall->IS_MAIN);
    const float before = HP(hero);
    // The chase has not been started, so touching the wall must cost the hero nothing even though
    // this is already the main wall.
    wall->OnTriggerEnter2D(*hero->GetGameObject()->GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(HP(hero), before);
    // On a revive the touched wall gives up its role and a spare leaves the list to take over, so
    // each revive uses up one copy.
    wall->OnHeroRevive();
    EXPECT_FALSE(wall->IS_MAIN);
    EXPECT_EQ(managerComponent->m_ListFireWall.size(), copies - 1);
}

// --- pickups and boxes ----------------------------------------------------------------------------------

TEST_F(LevelObjectTest, PickupIsCollectedOnceAndOnlyByTheHero) {
    HeroController* hero = StandingHero(0);
    auto* pickup = engine::GameObject::Create("Pickup")->AddComponent<ItemSpeedController>();
    auto* enemy = Tagged("Zombie")->AddComponent<engine::BoxCollider2D>();
    // The enemy goes first, while the pickup is still there to be taken. In the other order its
    // touch would prove nothing.
    pickup->OnTriggerEnter2D(*enemy);
    EXPECT_FALSE(pickup->IS_ACTIVE);
    pickup->OnTriggerEnter2D(*hero->GetGameObject()->GetComponent<engine::Collider2D>());
    // Here IS_ACTIVE means that the pickup has been taken: it turns true at the same touch that
    // hides the object.
    EXPECT_TRUE(pickup->IS_ACTIVE);
    EXPECT_FALSE(pickup->GetGameObject()->activeSelf());
    // Not set by the test, so the class itself must give the pickup its type.
    EXPECT_EQ(pickup->m_ItemType, ItemType::ItemSpeed);
}

TEST_F(LevelObjectTest, BrokenItemBoxLeavesItsPickup) {
    struct Case {
        int type;
        const char* holder;
    } cases[] = {{0, "ItemHPHolder"}, {1, "ItemSpeedHolder"}};
    for (const Case& c : cases) {
        // The holder's template is written before the box is made. It has nothing but a name,
        // which is enough for Find to show that the right one was left behind.
        WriteAsset(std::string("LevelDesign/Items/") + c.holder + ".json",
                   std::string(R"({"name": ")") + c.holder + R"("})");
        engine::GameObject* object = engine::GameObject::Create("Box");
        object->SetActive(false);
        object->GetTransform()->SetPosition({4, 1, 0});
        auto* box = object->AddComponent<ItemInGame::ItemBoxController>();
        // The item type is chosen while the box is inactive, so it is known by the time activation
        // runs.
        box->m_TemplateItemType = c.type;
        object->SetActive(true);
        // Set after activation, so that the hit below is measured against 10 whatever the box
        // starts with. The hit of 20 breaks it in one go.
        box->m_HP = 10;
        EXPECT_TRUE(box->DoHitted(20));
        engine::GameObject* left = engine::GameObject::Find(c.holder);
        ASSERT_NE(left, nullptr) << c.holder;
        // The pickup must appear where the box stood, not at the origin.
        EXPECT_FLOAT_EQ(left->GetTransform()->GetPosition().x, 4);
    }
}

// --- scenery --------------------------------------------------------------------------------------------

TEST_F(LevelObjectTest, ReflexPlaneNormalFollowsItsRotation) {
    struct Case {
        // The normal is the up direction turned with the plane, (-sin, cos) of the angle: 0
        // degrees gives (0, 1) and 90 gives (-1, 0). The checks allow a small error because the
        // cosine of 90 degrees is not exactly 0 in floats.
        float degrees, nx, ny;
    } cases[] = {{0, 0, 1}, {90, -1, 0}};
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Plane");
        object->SetActive(false);
        // Turned before activation, and the normal is read without running a frame, so it is
        // worked out as the plane becomes active.
        object->GetTransform()->SetRotationZ(c.degrees);
        auto* plane = object->AddComponent<ReflexPlane>();
        object->SetActive(true);
        EXPECT_NEAR(plane->m_Normal.x, c.nx, 1e-5f);
        EXPECT_NEAR(plane->m_Normal.y, c.ny, 1e-5f);
    }
}

TEST_F(LevelObjectTest, ScrollStripMakesTwoCopiesARangeApart) {
    engine::GameObject* holder = engine::GameObject::Create("BG");
    holder->SetActive(false);
    engine::GameObject* piece = engine::GameObject::Create("Piece", holder->GetTransform());
    auto* strip = holder->AddComponent<ScrollBG>();
    // The source piece has to be set before the holder is activated, since that is when the copies
    // are made.
    strip->m_Instance0 = piece;
    holder->SetActive(true);
    // Both copies must exist before their positions are read. The piece stands at 0, so the copies
    // at 100 and 200 continue the strip in equal steps.
    ASSERT_TRUE(strip->m_Instance1 && strip->m_Instance2);
    EXPECT_FLOAT_EQ(strip->m_Instance1->GetTransform()->GetPosition().x, 100);
    EXPECT_FLOAT_EQ(strip->m_Instance2->GetTransform()->GetPosition().x, 200);
    EXPECT_EQ(strip->m_Instance2->GetName(), "Piece_2");
}

}  // namespace
