// The in-run input handler: move stick and keys to move, stop and crouch actions; the fire stick to the
// aim choice; skill buttons to prepare and activate; the go arrows.
#include <gtest/gtest.h>

#include <map>

#include "ControlsFixture.h"
#include "app/GameSetting.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/ui/Selectable.h"

namespace {

using controlstest::ControlsTest;
using engine::KeyCode;

// Counts every action the handler raises, by name.
class InputHandlerTest : public ControlsTest {
protected:
    // Sets up the buttons and controls first, then points the handler's actions at counters and
    // lists. The callbacks capture the fixture, so the handler must not raise an action once the
    // fixture is gone.
    void SetUp() override {
        ControlsTest::SetUp();
        // What binding a hero does, without a hero.
        handler->SetupSkillButtons();
        handler->SetupControlButton();
        // The counter's entry is created the first time its action is raised. An action that was
        // not raised has no key at all, which lets a test compare the whole map and so catch
        // unexpected actions too.
        auto count = [this](const char* name) { return [this, name] { ++raised[name]; }; };
        handler->ActionMoveLeft = count("left");
        handler->ActionMoveRight = count("right");
        handler->ActionMoveEnd = count("end");
        handler->ActionCrouchStart = count("crouch");
        handler->ActionCrouchEnd = count("crouch end");
        handler->ActionShootStart = count("shoot");
        handler->ActionShootEnd = count("shoot end");
        handler->ActionJumpStart = count("jump");
        handler->ActionJumpEnd = count("jump end");
        handler->ActionPrepareSkill = [this](std::shared_ptr<HeroSkill> skill, HeroControlEventHandler::Action) {
            prepared.push_back(skill->m_NameCode);
        };
        // The hero accepts every start at once, as a hero that is free to use the skill does.
        handler->ActionActiveSkill = [this](std::shared_ptr<HeroSkill> skill, HeroControlEventHandler::Action done) {
            activated.push_back(skill->m_NameCode);
            // Confirming inside the callback means the charge is already taken when the press has
            // been handled.
            done();
        };
    }
    // One frame (one physics step) with the given keys held; what it raised.
    std::map<std::string, int> StepHolding(std::initializer_list<KeyCode> keys) {
        // Drops whatever earlier frames or stick touches raised, so the result belongs to this
        // frame alone.
        raised.clear();
        Step([&](engine::Input& in) {
            for (KeyCode k : keys) in.InjectKeyDown(k);
        });
        // Copied before the keys go up, because the release frame raises actions of its own, such
        // as the stop.
        std::map<std::string, int> seen = raised;
        // Leaves no key held for the next call. What this frame raises stays in the map until the
        // next clear.
        Step([&](engine::Input& in) {
            for (KeyCode k : keys) in.InjectKeyUp(k);
        });
        return seen;
    }

    std::map<std::string, int> raised;
    std::vector<HeroSkill::NameCode> prepared, activated;
};

// Crouching needs the stick down and close to the centre line: x = 0.2 with y = -0.5 crouches,
// while x = 0.35 at the same height walks. The cases that do not crouch raise "crouch end" as
// well, even when no crouch came before, as in the last two.
TEST_F(InputHandlerTest, MoveStickGivesMoveStopAndCrouch) {
    struct Case {
        const char* name;
        float x, y;
        std::map<std::string, int> expected;
        // The direction the handler settles on, -1, 0 or 1, not the stick's own value: 0.35
        // becomes 1.
        float axisX;
    };
    const Case cases[] = {
        {"down near the centre crouches", 0.2f, -0.5f, {{"crouch", 1}}, 0},
        {"down but to the side walks", 0.35f, -0.5f, {{"crouch end", 1}, {"right", 1}}, 1},
        {"inside the dead band stops", -0.05f, -0.3f, {{"crouch end", 1}, {"end", 1}}, 0},
        {"left walks left", -0.6f, 0.1f, {{"crouch end", 1}, {"left", 1}}, -1},
    };
    engine::OnScreenStick* stick = handler->m_MoveJoystick.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldStick(stick, c.x, c.y);
        EXPECT_NEAR(stick->Horizontal(), c.x, 1e-3f);
        std::map<std::string, int> seen = StepHolding({});
        EXPECT_EQ(seen, c.expected);
        // Read after the release frame of StepHolding, while the stick is still held, so the value
        // comes from the stick. Whole numbers can be compared exactly.
        EXPECT_EQ(handler->m_AxisX, c.axisX);
        Release(stick);
    }
}

TEST_F(InputHandlerTest, KeysOverrideTheStick) {
    engine::OnScreenStick* stick = handler->m_MoveJoystick.Get();
    // The stick points left during the first two checks, so a "right" can only come from the D
    // key.
    HoldStick(stick, -0.7f, 0);
    EXPECT_EQ(StepHolding({KeyCode::D}), (std::map<std::string, int>{{"crouch end", 1}, {"right", 1}}));
    // A and D cancel each other, and the "left" seen here is the stick's.
    EXPECT_EQ(StepHolding({KeyCode::A, KeyCode::D}), (std::map<std::string, int>{{"crouch end", 1}, {"left", 1}}))
        << "both keys leave the stick's value";
    Release(stick);
    // With the stick released, the arrow keys are checked on their own.
    EXPECT_EQ(StepHolding({KeyCode::Right}), (std::map<std::string, int>{{"crouch end", 1}, {"right", 1}}));
    EXPECT_EQ(StepHolding({KeyCode::Left}), (std::map<std::string, int>{{"crouch end", 1}, {"left", 1}}));
    EXPECT_EQ(StepHolding({KeyCode::S}), (std::map<std::string, int>{{"crouch", 1}})) << "down drops through";
    // A sideways key wins over down: the hero walks and does not crouch, as with the stick held
    // down but to the side.
    EXPECT_EQ(StepHolding({KeyCode::Down, KeyCode::D}), (std::map<std::string, int>{{"crouch end", 1}, {"right", 1}}));
    EXPECT_EQ(StepHolding({}), (std::map<std::string, int>{{"crouch end", 1}, {"end", 1}}));
}

// Hiding covers the move stick, the fire stick and the jump button. The skill buttons stay and
// move to another spot, and the keyboard goes on working.
TEST_F(InputHandlerTest, HiddenTouchControlsLeaveTheKeysAndTheSkillButtons) {
    // Looks at the whole hierarchy, so a control under a hidden parent counts as hidden even if
    // its own flag is on.
    auto shown = [](auto& handle) { return handle && handle->GetGameObject()->activeInHierarchy(); };
    // The setting lives in a shared singleton, so the test puts it back to false at its end. The
    // handler takes up a changed value when ApplyTouchControlsSetting is called.
    GameSetting::getInstance()->HIDE_TOUCH_CONTROLS = true;
    handler->ApplyTouchControlsSetting();
    handler->ShowBtnJump(true);
    handler->ShowBtnMove(true);
    EXPECT_FALSE(shown(handler->m_MoveJoystick));
    EXPECT_FALSE(shown(handler->m_FireJoystick));
    EXPECT_FALSE(shown(handler->m_BtnJump)) << "a later show keeps them hidden";
    EXPECT_TRUE(shown(handler->m_BtnSkills[0]));
    auto* skillRect = handler->m_BtnSkills[0]->GetGameObject()->GetComponent<engine::RectTransform>();
    // Taken while the touch controls are hidden, as the reference for the two position checks
    // below.
    const engine::Vec2 cornerSpot = skillRect->GetAnchoredPosition();
    EXPECT_EQ(StepHolding({KeyCode::D}), (std::map<std::string, int>{{"crouch end", 1}, {"right", 1}}));

    // Shows the controls although the stored setting still says to hide them; the two are
    // separate.
    handler->SetTouchControlsShown(true);  // as the tutorial teaches with them
    handler->ShowBtnJump(true);
    EXPECT_TRUE(shown(handler->m_BtnJump));
    EXPECT_NE(skillRect->GetAnchoredPosition().x, cornerSpot.x) << "beside the touch controls, the template's place";
    handler->SetTouchControlsShown(false);
    EXPECT_EQ(skillRect->GetAnchoredPosition().x, cornerSpot.x) << "without them, the corner again";

    GameSetting::getInstance()->HIDE_TOUCH_CONTROLS = false;
    handler->ApplyTouchControlsSetting();
    EXPECT_TRUE(handler->TouchControlsShown());
}

// The map is empty although D is held: in this mode not even the "crouch end" of an ordinary idle
// or walking frame is raised.
TEST_F(InputHandlerTest, AutomaticModeReadsNoInput) {
    handler->IS_AUTO = true;
    EXPECT_TRUE(StepHolding({KeyCode::D}).empty());
    EXPECT_TRUE(handler->IsAutoAim());
}

// The push is measured as the stick's length, not per axis. (0.56, 0.56) has length 0.79 and stays
// automatic, while (0.6, 0.6) has length 0.85 and passes the 0.8 limit, though neither axis does
// so alone.
TEST_F(InputHandlerTest, FireStickChoosesAutomaticOrManualAim) {
    struct Case {
        const char* name;
        float x, y;
        bool switchOn;
        bool autoAim;
    };
    const Case cases[] = {
        {"pushed a little keeps automatic aim", 0.56f, 0.56f, true, true},
        {"pushed past 0.8 aims by hand", 0.6f, 0.6f, true, false},
        {"switch off never aims automatically", 0.0f, 0.0f, false, false},
    };
    engine::OnScreenStick* fire = handler->m_FireJoystick.Get();
    auto* toggle = handler->m_ToggleAutoAim.Get();
    ASSERT_TRUE(toggle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toggle->SetIsOn(c.switchOn);
        // Cleared after the switch is set and before the touch, so the counts below cover this
        // touch only.
        raised.clear();
        HoldStick(fire, c.x, c.y);
        // A missing key reads as 0 through the index operator, so an action that was not raised
        // fails the comparison and does not throw.
        EXPECT_EQ(raised["shoot"], 1) << "touching the fire stick starts shooting";
        EXPECT_EQ(handler->IsAutoAim(), c.autoAim);
        Release(fire);
        EXPECT_EQ(raised["shoot end"], 1);
        EXPECT_EQ(handler->IsAutoAim(), c.switchOn) << "a released stick is centred";
    }
}

// A touch at the very centre already jumps: the press counts, not the direction. While held, the
// display grows to 1.2 and the background's alpha is 75 of 255 (0.29); after the release the scale
// is back to 1 and the image's alpha is 50 of 255 (0.20).
TEST_F(InputHandlerTest, JumpStickPressesAndReleasesTheJump) {
    engine::OnScreenStick* jump = handler->m_JumpJoystick.Get();
    engine::GameObject* display = handler->m_BtnJumpDisplay.Get();
    HoldStick(jump, 0, 0);
    EXPECT_EQ(raised["jump"], 1);
    EXPECT_FLOAT_EQ(display->GetTransform()->GetLocalScale().x, 1.2f);
    EXPECT_NEAR(handler->m_BtnJumpBG->GetColor().a, 75.0f / 255, 1e-4f);
    Release(jump);
    EXPECT_EQ(raised["jump end"], 1);
    EXPECT_FLOAT_EQ(display->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_NEAR(handler->m_BtnJumpImg->GetColor().a, 50.0f / 255, 1e-4f);
}

TEST_F(InputHandlerTest, SkillButtonsPrepareAndActivateByTouch) {
    handler->StartControl();
    // After the name code come the number of charges, the cooldown in seconds and whether the
    // skill is aimed.
    HeroSkill grenade = Skill(HeroSkill::NameCode::Grenade, 1, 8, false);
    HeroSkill rocket = Skill(HeroSkill::NameCode::RocketLauncher, 1, 12, true);
    Button(0)->SetSkillData(rocket);
    Button(1)->SetSkillData(grenade);
    Step();

    // Not aimed: prepared and activated in the same frame as the press.
    const engine::Vec2 grenadeAt = CentreOf(Button(1));
    // The touch is played as a mouse press at the button's centre, so it goes through input
    // handling and not through a direct call to the button.
    Step([&](engine::Input& in) { in.InjectMouseDown(0, grenadeAt); });
    EXPECT_EQ(prepared, std::vector<HeroSkill::NameCode>{HeroSkill::NameCode::Grenade});
    EXPECT_EQ(activated, std::vector<HeroSkill::NameCode>{HeroSkill::NameCode::Grenade});
    EXPECT_EQ(Button(1)->m_CurCharge, 0) << "the hero's confirmation takes the charge";
    Step([&](engine::Input& in) { in.InjectMouseUp(0, grenadeAt); });
    // The size is still 1 after the release: an unaimed skill does not fire a second time.
    EXPECT_EQ(activated.size(), 1u);

    // Aimed: prepared on the press, activated on the release; the button's own stick steers the aim.
    prepared.clear();
    activated.clear();
    const engine::Vec2 rocketAt = CentreOf(Button(0));
    Step([&](engine::Input& in) { in.InjectMouseDown(0, rocketAt); });
    EXPECT_EQ(prepared, std::vector<HeroSkill::NameCode>{HeroSkill::NameCode::RocketLauncher});
    EXPECT_TRUE(activated.empty());
    // While an aimed skill is held, the attack stick is the button's own. The release hands the
    // role back to the fire stick, which is checked after the activation.
    EXPECT_EQ(handler->m_CurJoystickAttack.Get(), Button(0)->m_Joystick.Get());
    Step([&](engine::Input& in) { in.InjectMouseUp(0, rocketAt); });
    EXPECT_EQ(activated, std::vector<HeroSkill::NameCode>{HeroSkill::NameCode::RocketLauncher});
    EXPECT_EQ(handler->m_CurJoystickAttack.Get(), handler->m_FireJoystick.Get());

    // Used up: touches do nothing until the cooldown gives the charge back.
    prepared.clear();
    // The rocket's single charge went a moment ago and its cooldown is 12 seconds, so this press
    // finds nothing to use.
    Step([&](engine::Input& in) { in.InjectMouseDown(0, rocketAt); });
    Step([&](engine::Input& in) { in.InjectMouseUp(0, rocketAt); });
    EXPECT_TRUE(prepared.empty());
}

// Stopping makes a loaded button unusable and hides the attack layout. Starting again restores the
// button without loading its skill a second time.
TEST_F(InputHandlerTest, StoppedControlDisablesTheButtons) {
    handler->StartControl();
    Button(1)->SetSkillData(Skill(HeroSkill::NameCode::Grenade, 1, 8, false));
    handler->StopControll();
    EXPECT_FALSE(Button(1)->CanActive());
    EXPECT_FALSE(handler->m_LayoutAttackControl->activeSelf());
    handler->StartControl();
    EXPECT_TRUE(Button(1)->CanActive());
    EXPECT_TRUE(handler->m_LayoutMoveControl->activeSelf());
}

// The cooldown and lock calls take a skill, not a button index, and reach the button that carries
// the same name code.
TEST_F(InputHandlerTest, CooldownAndLocksFindButtonsByNameCode) {
    handler->StartControl();
    HeroModel hero;
    hero.m_ListSkill = std::make_shared<std::vector<HeroSkill>>(
        std::vector<HeroSkill>{Skill(HeroSkill::NameCode::RocketLauncher, 1, 12, true),
                               Skill(HeroSkill::NameCode::Grenade, 1, 8, false)});
    // Skills go to the buttons in list order: the rocket to button 0, the grenade to button 1.
    handler->LoadHeroSkill(hero);
    EXPECT_EQ(Button(0)->m_SkillData->m_NameCode, HeroSkill::NameCode::RocketLauncher);
    EXPECT_EQ(Button(1)->m_SkillData->m_NameCode, HeroSkill::NameCode::Grenade);

    // This skill is on neither button, so the call must change nothing and start no ring.
    handler->StartCoolDown(Skill(HeroSkill::NameCode::Melt, 1, 5, false));
    EXPECT_FALSE(Button(0)->m_Progress->COUNTING);
    EXPECT_FALSE(Button(1)->m_Progress->COUNTING);
    handler->StartCoolDown(hero.m_ListSkill->at(1));
    EXPECT_FALSE(Button(0)->m_Progress->COUNTING);
    EXPECT_TRUE(Button(1)->m_Progress->COUNTING);

    // The order matters: everything is locked first, then one skill is opened again. The other way
    // round both buttons would end up locked.
    handler->SetCanActiveAllSkill(false);
    handler->SetCanActiveSkill(hero.m_ListSkill->at(0), true);
    EXPECT_TRUE(Button(0)->CanActive());
    EXPECT_FALSE(Button(1)->CanActive());
}

// Showing one arrow hides the other three. A direction that is none of the named ones, here 7,
// falls back to the right arrow.
TEST_F(InputHandlerTest, GoArrowShowsOneDirectionThenHides) {
    struct Case {
        int direct;
        engine::anim::SkeletonGraphic* shown;
    };
    const Case cases[] = {{HeroControlEventHandler::GoLeft, handler->m_AnimGo_Left.Get()},
                          {HeroControlEventHandler::GoUp, handler->m_AnimGo_Up.Get()},
                          {HeroControlEventHandler::GoDown, handler->m_AnimGo_Down.Get()},
                          {HeroControlEventHandler::GoRight, handler->m_AnimGo_Right.Get()},
                          {7, handler->m_AnimGo_Right.Get()}};
    engine::anim::SkeletonGraphic* all[] = {handler->m_AnimGo_Left.Get(), handler->m_AnimGo_Right.Get(),
                                            handler->m_AnimGo_Up.Get(), handler->m_AnimGo_Down.Get()};
    // Sixty frames of 0.02 s are 1.2 s. Without the wait, that first scheduled hide could fall
    // into the checks below.
    for (int i = 0; i < 60; ++i) Step();  // the hide the layer schedules when it is made has run
    // No frame passes inside the loop, so the time measured afterwards starts from the last call,
    // which shows the right arrow.
    for (const Case& c : cases) {
        handler->ShowGoArrow(c.direct, 2);
        for (auto* arrow : all)
            EXPECT_EQ(arrow->GetGameObject()->activeSelf(), arrow == c.shown) << "direction " << c.direct;
    }
    for (int i = 0; i < 140; ++i) Step();  // 2.8 s: shown 2 s, then hidden 1 s after that
    EXPECT_TRUE(handler->m_AnimGo_Right->GetGameObject()->activeSelf());
    // Fifteen more frames bring the total to 3.1 s, just past the 3 s at which the arrow goes.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_FALSE(handler->m_AnimGo_Right->GetGameObject()->activeSelf());
}

}  // namespace
