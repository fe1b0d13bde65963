// The small heads-up pieces: the game-over panel of its shipped template (title first, buttons half a
// second later, one instance), the quest record's exact names, the star row's limits, a quest row's
// marks, the hero-class badge, and fitting a camera and a background to the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/AppTestEnv.h"
#include "run_ui/FitCamera.h"
#include "run_ui/HudQuestWidgets.h"

namespace {

// Checks small widgets, mostly built in code by Make and Child and wired by hand, so each test
// controls the starting state of every part it looks at. The game-over panel is the exception: it
// comes from its shipped template through a static instance. Copied assets supply that template
// and the class icons.
class HudQuestWidgetTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameComponents();
        for (const char* folder : {"Prefabs/UI/Missions", "Sprites/UI", "Images/IconClass"}) CopyShippedAssets(folder);
    }
    void TearDown() override {
        if (UIGameOver::instance) engine::Destroy(UIGameOver::instance->GetGameObject());
        // Destroyed objects go away during a step, so one is run before the base class tears down
        // the engine.
        Step(0.02f);
        AppTest::TearDown();
    }

    // Creates a new root object with one component of type T. The returned pointer is not owned by
    // the caller; the game object holds the component.
    template <typename T>
    static T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    static engine::GameObject* Child(engine::Component* owner, const char* name, bool active) {
        engine::GameObject* child = engine::GameObject::Create(name);
        // With false the child keeps its local placement under the new parent instead of its place
        // in the world.
        child->GetTransform()->SetParent(owner->GetTransform(), false);
        // The starting state is a parameter so that a test can begin with the opposite of what it
        // expects, or with a state that must be left alone.
        child->SetActive(active);
        return child;
    }
};

TEST_F(HudQuestWidgetTest, TheGameOverPanelShowsItsTitleThenItsButtonsAndStaysTheOnlyOne) {
    UIGameOver* panel = UIGameOver::getInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGameObject()->GetName(), "UIGameOver");
    // The references have to be wired in the template itself. The test stops here if one is
    // missing, because the lines below dereference some of them.
    ASSERT_TRUE(panel->txtGameOver && panel->layoutAction && panel->m_BtnHome && panel->m_BtnReplay && panel->btnCraft);
    EXPECT_EQ(UIGameOver::getInstance(), panel);

    panel->Show();
    EXPECT_TRUE(panel->GetGameObject()->activeSelf());
    EXPECT_TRUE(panel->txtGameOver->activeSelf());
    EXPECT_FALSE(panel->layoutAction->activeSelf());
    // The buttons are due at 0.5 s: still off at 0.4 s, on at 0.6 s, and the title goes off as
    // they appear.
    Step(0.4f);
    EXPECT_FALSE(panel->layoutAction->activeSelf());
    Step(0.2f);
    EXPECT_TRUE(panel->layoutAction->activeSelf());
    EXPECT_FALSE(panel->txtGameOver->activeSelf());
    Step(0.2f);
    EXPECT_NEAR(panel->layoutAction->GetTransform()->GetLocalScale().x, 1, 1e-4f) << "the row scales in to its size";

    // A second panel made from the template gives way to the first.
    engine::GameObject* copy = engine::Instantiate(engine::Resources::Load<engine::ObjectTemplate>(UIGameOver::kTemplatePath));
    // A handle turns false when its object is destroyed, so it can be tested safely after the step
    // where the raw pointer could not.
    engine::Handle<engine::GameObject> copyHandle(copy);
    Step(0.02f);
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(UIGameOver::instance.Get(), panel);

    panel->OnClickReplay();
    EXPECT_FALSE(panel->GetGameObject()->activeSelf());
    // Hidden before its buttons came up: they do not come up later.
    panel->Show();
    panel->Hide();
    // 0.6 s is past the half-second delay, so a pending switch-on would have fired by now.
    // activeSelf reads the row's own flag, so the hidden parent cannot be the reason for the false
    // result.
    Step(0.6f);
    EXPECT_FALSE(panel->layoutAction->activeSelf());
}

TEST_F(HudQuestWidgetTest, AQuestIsNamedByTheExactTextOfItsRequirement) {
    const struct {
        const char* type;
        // The match is case-sensitive: "HP" is found and "hp" is not. Text that matches no quest,
        // the empty one included, gives None instead of failing.
        InGameQuest quest;
    } kCases[] = {{"HP", InGameQuest::HP},          {"hp", InGameQuest::None},
                  {"noshoot", InGameQuest::noshoot}, {"class_sniper", InGameQuest::class_sniper},
                  {"Complete", InGameQuest::None},  {"", InGameQuest::None}};
    for (const auto& c : kCases) {
        ItemRewardModel quest;
        quest.m_RequirementType = c.type;
        EXPECT_EQ(quest.GetQuest(), c.quest) << c.type;
    }
    ItemRewardModel quest;
    quest.m_RewardId = 4;
    quest.reward_normal.gold = 100;
    ItemRewardModel copy = quest.Clone();
    // The change is made in a nested reward, so a clone that shared that part with the original
    // would be caught.
    copy.reward_normal.gold = 5;
    EXPECT_EQ(quest.reward_normal.gold, 100) << "a clone is its own copy";
    EXPECT_EQ(copy.m_RewardId, 4);
}

TEST_F(HudQuestWidgetTest, TheStarRowKeepsItsCountWithinItsMaximumAndOnlySwitchesStarsOn) {
    UIStar* row = Make<UIStar>("Stars");
    // The count comes first and the maximum second, so 4 of 3 is cut to 3.
    row->SetStar(4, 3);
    EXPECT_EQ(row->m_MaxStar, 3);
    EXPECT_EQ(row->m_NumberStar, 3);
    const struct {
        // The count is held between 1 and the maximum: 0 of 5 becomes 1 and 9 of 5 becomes 5. The
        // lower limit wins when the maximum is 0, so 3 of 0 gives 1.
        int number, max, expected;
    } kNormalize[] = {{0, 5, 1}, {9, 5, 5}, {2, 5, 2}, {3, 0, 1}};
    for (const auto& c : kNormalize) {
        // Both fields are written directly, so that Normalize alone is responsible for the result.
        row->m_NumberStar = c.number;
        row->m_MaxStar = c.max;
        row->Normalize();
        EXPECT_EQ(row->m_NumberStar, c.expected) << c.number << " of " << c.max;
    }
    engine::GameObject* a = Child(row, "A", false);
    engine::GameObject* b = Child(row, "B", false);
    engine::GameObject* c = Child(row, "C", true);
    row->m_ListStar = {a, b, c};
    row->m_MaxStar = 2;
    // m_NumberStar is still 1 from the last case above, yet two stars must come on: the row lights
    // up to the maximum, not to the count.
    row->UpdateUI();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf()) << "a star past the maximum is not switched off";
    row->m_MaxStar = 5;  // more than the list holds
    // The list holds three stars and the maximum is 5, so the loop has to end with the list. There
    // is nothing to compare; the call just has to return.
    row->UpdateUI();
}

TEST_F(HudQuestWidgetTest, AQuestRowShowsItsTextAndTheMarkOfItsState) {
    StarInGame* row = Make<StarInGame>("Quest");
    EXPECT_EQ(row->m_State, QuestState::Able);
    auto* toggle = Child(row, "Toggle", true)->AddComponent<engine::Toggle>();
    auto* label = Child(row, "Label", true)->AddComponent<engine::Text>();
    row->m_ToggleStar = toggle;
    row->m_LbQuest = label;
    // Both marks start switched on, so the first case already has to switch the cross off.
    row->m_StarCheck = Child(row, "Check", true);
    row->m_StarUnCheck = Child(row, "Cross", true);
    const struct {
        QuestState state;
        bool on, check, cross;
    } kCases[] = {{QuestState::Finish, true, true, false},
                  {QuestState::Fail, false, false, true},
                  {QuestState::Able, false, false, false}};
    // All cases run on the same row, so each state must also clear what the one before it left:
    // Fail removes the check of Finish, and Able removes the cross of Fail.
    for (const auto& c : kCases) {
        row->SetQuestState(c.state);
        EXPECT_EQ(row->m_State, c.state);
        EXPECT_EQ(toggle->GetIsOn(), c.on) << static_cast<int>(c.state);
        EXPECT_EQ(row->m_StarCheck->activeSelf(), c.check) << static_cast<int>(c.state);
        EXPECT_EQ(row->m_StarUnCheck->activeSelf(), c.cross) << static_cast<int>(c.state);
    }
    ItemRewardModel quest;
    quest.m_RequirementType = "HP";
    quest.m_RequirementDesc = "Keep half your health";
    row->SetQuestData(quest);
    // The row must keep its own copy of the quest; a reference to the caller's object would show
    // this later text in m_QuestData.
    quest.m_RequirementDesc = "changed later";
    EXPECT_EQ(label->GetText(), "Keep half your health");
    EXPECT_EQ(row->m_QuestData.m_RequirementDesc, "Keep half your health");
}

TEST_F(HudQuestWidgetTest, TheClassBadgeShowsTheClassIconAndNameInItsColour) {
    UIHeroClass* badge = Make<UIHeroClass>("Badge");
    auto* label = Child(badge, "Label", true)->AddComponent<engine::Text>();
    auto* icon = Child(badge, "Icon", true)->AddComponent<engine::Image>();
    badge->txtClass = label;
    badge->imgClass = icon;
    const engine::Color tint{0.2f, 0.8f, 0.4f, 1};
    badge->UpdateClass(HeroClass::Sniper, tint);
    EXPECT_EQ(badge->hero_class, HeroClass::Sniper);
    EXPECT_EQ(label->GetText(), "SNIPER");
    ASSERT_TRUE(icon->GetSprite());
    EXPECT_EQ(icon->GetSprite()->path, "Images/IconClass/ic_class_sniper");
    // Green is compared because 0.8 differs from the other channels of the tint and from plain
    // white.
    EXPECT_FLOAT_EQ(label->GetColor().g, 0.8f);
    EXPECT_FLOAT_EQ(icon->GetColor().g, 0.8f);
    EXPECT_EQ(UIHeroClass::IconName(HeroClass::Assault), "ic_class_assault");
    // Every class of the roster has its icon.
    for (HeroClass c : {HeroClass::Tanker, HeroClass::Hitman, HeroClass::Sniper, HeroClass::Assault, HeroClass::Merc,
                        HeroClass::Ship}) {
        badge->UpdateClass(c, tint);
        ASSERT_TRUE(icon->GetSprite());
        // A sprite can exist and still be only a placeholder, so the check for a sprite above does
        // not prove that the icon file was found.
        EXPECT_FALSE(icon->GetSprite()->placeholder) << UIHeroClass::IconName(c);
    }
    // The loop left the icon of the last class in place, so the path below shows that this call
    // changes the picture as well as the text.
    badge->SetAllClass("ALL");
    EXPECT_EQ(label->GetText(), "ALL");
    ASSERT_TRUE(icon->GetSprite());
    EXPECT_EQ(icon->GetSprite()->path, "Images/IconClass/ic_class_all");
}

TEST_F(HudQuestWidgetTest, ACameraKeepsItsWidthOnTallScreensAndItsHeightOnWideOnes) {
    auto* camera = Make<engine::Camera>("Camera");
    // An orthographic size is half the visible height, which is why the checks below compare it
    // with heightToBeSeen / 2.
    camera->SetOrthographic(true);
    auto* fit = camera->GetGameObject()->AddComponent<FitCamera>();
    fit->cam = camera;
    auto* background = Make<SpriteFitCamera>("Background");
    background->mFitCam = fit;

    fit->widthToBeSeen = 3;  // any earlier value is reset first
    fit->Fit(1080, 1920);    // 16:9 upright: the width stays
    EXPECT_FLOAT_EQ(fit->widthToBeSeen, FitCamera::kWidthToBeSeen);
    EXPECT_NEAR(fit->heightToBeSeen, FitCamera::kWidthToBeSeen * 1920 / 1080, 1e-4f);
    EXPECT_NEAR(camera->GetOrthographicSize(), fit->heightToBeSeen / 2, 1e-4f);

    fit->Fit(2000, 1000);  // wider than 16:9 upright: the height stays
    EXPECT_FLOAT_EQ(fit->heightToBeSeen, FitCamera::kHeightToBeSeen);
    // The screen is 2000 / 1000 = 2 times as wide as high, so the visible width is twice the fixed
    // height.
    EXPECT_NEAR(fit->widthToBeSeen, FitCamera::kHeightToBeSeen * 2, 1e-4f);
    EXPECT_NEAR(camera->GetOrthographicSize(), FitCamera::kHeightToBeSeen / 2, 1e-4f);

    // Reads the sizes left by the last Fit call, so the fit has to run before the background is
    // scaled.
    background->DoFitToCamSize();
    const engine::Vec3 scale = background->GetTransform()->GetLocalScale();
    EXPECT_NEAR(scale.x, fit->widthToBeSeen, 1e-4f);
    EXPECT_NEAR(scale.y, fit->heightToBeSeen, 1e-4f);
    EXPECT_FLOAT_EQ(scale.z, 1);
}

}  // namespace
