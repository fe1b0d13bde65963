// Skill buttons: charges, cooldown rings and labels, one-time buttons and locks; the count-down fill and
// the hit overlay they and the control layer use.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "engine/tween/TweenManager.h"

namespace {

using controlstest::ControlsTest;

// Runs a skill button through its cycle by direct calls and counted frames. Loaded puts a skill on
// button 0; DoActiveSkill raises the handler's start action, and the callback set in SetUp
// confirms it at once, which takes a charge and starts the ring in m_Progress. When the ring ends,
// a charge comes back and another cooldown begins if the button is still short. Later tests drive
// the count-down and the hit overlay without a skill button.
class SkillButtonTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        handler->SetupSkillButtons();
        handler->StartControl();
        // The hero confirms every start, which takes the charge.
        handler->ActionActiveSkill = [](std::shared_ptr<HeroSkill>, HeroControlEventHandler::Action done) { done(); };
    }
    // The frame after loading lets the button take up the skill before a test reads its labels.
    // Options that affect loading are set on the button beforehand.
    BtnSkill* Loaded(const HeroSkill& skill) {
        BtnSkill* button = Button(0);
        button->SetSkillData(skill);
        Step();
        return button;
    }
    std::string ChargeText(BtnSkill* b) { return b->m_LbCharge->GetText(); }
    // Looks at the object's own flag only, so a hidden parent does not make a widget count as
    // hidden.
    static bool Shown(engine::Component* c) { return c && c->GetGameObject()->activeSelf(); }
    // Turns seconds into frames of 0.02 s. Adding 0.5 rounds to the nearest count: 1.04 s gives 52
    // frames even if the division lands slightly below 52.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) Step();
    }
};

TEST_F(SkillButtonTest, ChargesComeBackOneCooldownAtATime) {
    BtnSkill* b = Loaded(Skill(HeroSkill::NameCode::Grenade, 3, 1, false));
    EXPECT_EQ(ChargeText(b), "3/3");
    EXPECT_TRUE(Shown(b->m_ImgCharge.Get())) << "several charges show the badge";
    EXPECT_FALSE(b->m_Progress->COUNTING);
    b->DoActiveSkill();
    // Two starts in a row run a single ring: the charges come back one after the other, not
    // together.
    b->DoActiveSkill();
    EXPECT_EQ(ChargeText(b), "1/3");
    EXPECT_TRUE(b->m_Progress->COUNTING);
    EXPECT_TRUE(Shown(b->m_ProgressHighlight.Get())) << "charges left: the highlight ring counts";
    EXPECT_FALSE(Shown(b->m_ProgressNormal.Get()));
    // The label follows the ring: the small one while charges are left, the normal one when the
    // button is empty.
    EXPECT_EQ(b->m_LbCountTime.Get(), b->m_LbCountTimeSmall.Get());
    // Slightly more than the cooldown of 1 s, so one charge is back and the next ring is still
    // running.
    Seconds(1.04f);
    EXPECT_EQ(ChargeText(b), "2/3");
    EXPECT_TRUE(b->m_Progress->COUNTING) << "still below the maximum: the next cooldown starts at once";
    Seconds(1.04f);
    EXPECT_EQ(ChargeText(b), "3/3");
    EXPECT_FALSE(b->m_Progress->COUNTING);
}

TEST_F(SkillButtonTest, EmptyButtonShowsRedCountAndTheBigLabel) {
    BtnSkill* b = Loaded(Skill(HeroSkill::NameCode::RocketLauncher, 1, 4, false));
    EXPECT_FALSE(Shown(b->m_ImgCharge.Get())) << "a single charge has no badge";
    EXPECT_TRUE(b->m_Joystick->GetGameObject()->GetComponent<engine::Image>()->enabled());
    b->DoActiveSkill();
    // The red markup wraps the zero only; the maximum keeps its normal colour.
    EXPECT_EQ(ChargeText(b), "<color='#f00'>0</color>/1");
    EXPECT_EQ(b->m_LbCountTime.Get(), b->m_LbCountTimeNormal.Get());
    EXPECT_TRUE(Shown(b->m_ProgressNormal.Get()));
    EXPECT_FALSE(Shown(b->m_ProgressHighlight.Get()));
    EXPECT_FALSE(b->m_Joystick->GetGameObject()->GetComponent<engine::Image>()->enabled())
        << "an unusable button hides its stick";
    Seconds(0.3f);
    EXPECT_TRUE(Shown(b->m_LbCountTimeNormal.Get())) << "the seconds show while counting";
    // About 3.7 s are left, and from one second up the label shows whole seconds, rounded: 4.
    EXPECT_EQ(b->m_LbCountTimeNormal->GetText(), "4");
    // The icon is at scale 1 while the button cools down and at 1.5 once it can be used again.
    EXPECT_FLOAT_EQ(b->m_ImgSkill->GetTransform()->GetLocalScale().x, 1.0f);
    Seconds(4);
    EXPECT_EQ(ChargeText(b), "1/1");
    EXPECT_FALSE(Shown(b->m_LbCountTimeNormal.Get()));
    EXPECT_FLOAT_EQ(b->m_ImgSkill->GetTransform()->GetLocalScale().x, 1.5f);
}

TEST_F(SkillButtonTest, OneTimeButtonIsSpentAfterItsCharges) {
    BtnSkill* b = Button(0);
    // Set before the skill is loaded, so the button takes up its two charges as a one-time button.
    b->IS_ONE_TIME = true;
    b = Loaded(Skill(HeroSkill::NameCode::MegaBullet, 2, 0.5f, false));
    int prepared = 0;
    handler->ActionPrepareSkill = [&](std::shared_ptr<HeroSkill>, HeroControlEventHandler::Action) { ++prepared; };
    b->DoActiveSkill();
    b->DoActiveSkill();
    // This counts the uses still left, not the uses made: two charges, both spent, leave 0.
    EXPECT_EQ(b->m_CountUseSkill, 0);
    EXPECT_FALSE(b->CanActive());
    b->DoPrepareSkill();
    EXPECT_EQ(prepared, 0);
    // Four times the cooldown of 0.5 s, long enough for a charge to return if a ring had been
    // started.
    Seconds(2);
    EXPECT_FALSE(b->m_Progress->COUNTING) << "a spent one-time button starts no cooldown";
    EXPECT_FALSE(b->CanActive());
}

TEST_F(SkillButtonTest, BlockedButtonShowsItsShade) {
    BtnSkill* b = Loaded(Skill(HeroSkill::NameCode::Grenade, 1, 2, false));
    auto* stickImage = b->m_Joystick->GetGameObject()->GetComponent<engine::Image>();
    b->SetCanActive(false);
    EXPECT_TRUE(Shown(b->m_ImgShadow.Get()));
    EXPECT_FALSE(stickImage->enabled());
    b->DoActiveSkill();
    EXPECT_EQ(b->m_CurCharge, 1) << "a blocked button is not used";
    b->SetCanActive(true);
    EXPECT_FALSE(Shown(b->m_ImgShadow.Get()));
    EXPECT_TRUE(stickImage->enabled());
    // The stick needs two things, an unblocked button and a charge. Here the only charge is spent
    // and no frame passes, so lifting the block alone does not bring it back.
    b->DoActiveSkill();
    b->SetCanActive(false);
    b->SetCanActive(true);
    EXPECT_FALSE(stickImage->enabled()) << "unblocked without a charge: the stick stays hidden";
}

TEST_F(SkillButtonTest, ButtonLoadedAfterItStartedHasItsCharges) {
    // The button started empty in SetUp; the hero's skills arrive later.
    BtnSkill* b = Loaded(Skill(HeroSkill::NameCode::Grenade, 2, 3, false));
    EXPECT_EQ(b->m_CurCharge, 2);
    EXPECT_TRUE(b->CanActive());
}

TEST_F(SkillButtonTest, CooldownOwedWhileOffStartsWhenSwitchedOn) {
    BtnSkill* b = Loaded(Skill(HeroSkill::NameCode::Grenade, 2, 0.4f, false));
    b->DoActiveSkill();
    b->DoActiveSkill();
    b->SetEnable(false);  // a button left on screen while the hero is out of control
    // The ring already running when the button was switched off still ends after 0.4 s and returns
    // one charge; only the following one is held back.
    Seconds(0.5f);
    EXPECT_EQ(b->m_CurCharge, 1);
    EXPECT_FALSE(b->m_Progress->COUNTING) << "no cooldown starts while the button is off";
    b->SetEnable(true);
    EXPECT_TRUE(b->m_Progress->COUNTING) << "the owed cooldown starts when it comes back";
    Seconds(0.5f);
    EXPECT_EQ(b->m_CurCharge, 2);
}

TEST(SkillButtonFormat, SecondsLabel) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {{0.42f, "0.4"}, {3.7f, "4"}, {0.96f, "1"}, {1.0f, "1"}, {0.0f, "0"},
                          {0.05f, "0.1"}, {2.5f, "3"},  {12.2f, "12"}};
    for (const Case& c : cases) EXPECT_EQ(BtnSkill::FormatSeconds(c.seconds), c.text) << c.seconds;
}

// --- the count-down fill and the hit overlay ---

class HudWidgetTest : public ControlsTest {};

TEST_F(HudWidgetTest, CountDownFromHalfEmptiesAndRefusesARestart) {
    auto* progress = m_Root->AddComponent<CountDownProgress>();
    progress->INCREASE = false;
    int finished = 0;
    progress->OnCountDownFinish = [&] { ++finished; };
    // Starting a 10 s count at fraction 0.5 leaves 5 s to run.
    progress->StartCountDown(10, 0.5f);
    EXPECT_FLOAT_EQ(progress->currentTimeCount, 5);
    for (int i = 0; i < 100; ++i) Step();  // 2 s
    progress->StartCountDown(10, 1);
    EXPECT_NEAR(progress->currentTimeCount, 3, 0.05f) << "a running count is not restarted";
    // 3.2 s, a little more than the 3 s left. The finish callback must have run once, with nothing
    // added by the refused restart.
    for (int i = 0; i < 160; ++i) Step();
    EXPECT_FALSE(progress->COUNTING);
    EXPECT_TRUE(progress->CAN_USE);
    EXPECT_EQ(finished, 1);
}

// A length of 0 leaves no time to count, yet the count must still end and report its finish once,
// not hang or repeat it on the second frame.
TEST_F(HudWidgetTest, CountDownOfNoLengthFinishesAtOnce) {
    auto* progress = m_Root->AddComponent<CountDownProgress>();
    int finished = 0;
    progress->OnCountDownFinish = [&] { ++finished; };
    progress->StartCountDown(0, 1);
    Step();
    Step();
    EXPECT_FALSE(progress->COUNTING);
    EXPECT_EQ(finished, 1);
}

TEST_F(HudWidgetTest, HitOverlayFlashesAndRestsByHealth) {
    BloodScreen* screen = handler->m_BloodScreen.Get();
    ASSERT_TRUE(screen);
    engine::Image* overlay = screen->m_ImgBloodScreen.Get();
    screen->SetupHP(100);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0);
    screen->DoHitted(5);  // the current health becomes the reference: it rests clear afterwards
    // 0.34 s after the hit the overlay is near its peak; 0.6 s later the flash is over.
    for (int i = 0; i < 17; ++i) Step();
    EXPECT_GT(overlay->GetAlpha(), 0.6f);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0);
    // With 5 as the reference, 0.4 is 8 percent, low enough for the overlay to rest at 0.75.
    screen->UpdateHP(0.4f);
    screen->ResetOpacity();
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.75f);
    screen->DoDie();
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.75f);
    // The resting opacity goes in steps by share of health: 12 percent still shows half, 15
    // percent shows nothing.
    EXPECT_FLOAT_EQ(BloodScreen::OpacityFor(12, 100), 0.5f);
    EXPECT_FLOAT_EQ(BloodScreen::OpacityFor(15, 100), 0);
}

}  // namespace
