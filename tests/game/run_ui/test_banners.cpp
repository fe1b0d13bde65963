// The two banners at the top of the play screen with their shipped templates: the guide text's one-line
// and two-line forms and its timing, and that the two never show together.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/AppTestEnv.h"
#include "perks/UIApplyPerkInGame.h"
#include "run_ui/GuideText.h"
#include "run_ui/PerkModel.h"

namespace {

// Drives the two banner singletons through their own calls, with components registered and the
// shipped prefabs and sprites copied before the first instance is asked for. Step then moves time
// forward so scaling and hiding can be observed. The instances are static and would outlive a
// test, so TearDown destroys them.
class BannerTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameComponents();
        for (const char* folder : {"Prefabs/Utils", "Prefabs/UI/InGame", "Sprites/UI"}) CopyShippedAssets(folder);
    }
    void TearDown() override {
        // A test may use only one banner, so each instance is tested first. The whole tree goes
        // from its root, and this happens before the base class tears down the engine.
        if (GuideText::instance) engine::Destroy(GuideText::instance->GetTransform()->GetRoot()->GetGameObject());
        if (UIApplyPerkInGame::instance)
            engine::Destroy(UIApplyPerkInGame::instance->GetTransform()->GetRoot()->GetGameObject());
        AppTest::TearDown();
    }

    // A label that was never wired counts as not shown. Only the label's own switch is read, not
    // that of its parents.
    static bool Shown(const engine::Handle<engine::Text>& label) { return label && label->GetGameObject()->activeSelf(); }
};

TEST_F(BannerTest, AGuideWithoutAMessageShowsItsTitleOnOneLineForItsTimeAndHides) {
    GuideText* guide = GuideText::getInstance();
    ASSERT_NE(guide, nullptr);
    guide->ShowGuide("World 1 - Room 2/10", "", 2);
    EXPECT_TRUE(guide->GetGameObject()->activeSelf());
    EXPECT_TRUE(Shown(guide->lbMsgSingle));
    EXPECT_FALSE(Shown(guide->lbTitle));
    EXPECT_FALSE(Shown(guide->lbMsg));
    EXPECT_EQ(guide->lbMsgSingle->GetText(), "World 1 - Room 2/10");
    EXPECT_FLOAT_EQ(guide->GetTransform()->GetLocalScale().x, 0);
    Step(0.2f);
    EXPECT_FLOAT_EQ(guide->GetTransform()->GetLocalScale().x, 1);
    // 2.1 s after the call the guide is still up although it was given 2 s. The next step ends at
    // 2.4 s, so the hide must fall between those two moments.
    Step(1.9f);
    EXPECT_TRUE(guide->GetGameObject()->activeSelf());
    Step(0.3f);
    EXPECT_FALSE(guide->GetGameObject()->activeSelf());
}

TEST_F(BannerTest, AGuideWithAMessageShowsBothLabelsAndWithNoTimeStaysUntilHidden) {
    GuideText* guide = GuideText::getInstance();
    ASSERT_NE(guide, nullptr);
    // A time of 0 sets no end: the guide outlasts the 5 s step and goes only when told to.
    guide->ShowGuide("Jump", "Tap twice to jump higher", 0);
    EXPECT_FALSE(Shown(guide->lbMsgSingle));
    EXPECT_TRUE(Shown(guide->lbTitle));
    EXPECT_TRUE(Shown(guide->lbMsg));
    EXPECT_EQ(guide->lbMsg->GetText(), "Tap twice to jump higher");
    EXPECT_FLOAT_EQ(guide->lbMsg->GetColor().a, 1);
    Step(5);
    EXPECT_TRUE(guide->GetGameObject()->activeSelf());
    guide->ForceHideGuideText();
    EXPECT_FALSE(guide->GetGameObject()->activeSelf());
    EXPECT_EQ(GuideText::getInstance(), guide) << "one banner for the whole game";
}

TEST_F(BannerTest, ShowingTheGuideHidesTheAppliedPerkBanner) {
    auto perk = std::make_shared<PerkModel>();
    perk->m_NameCode = "PerkArmor";
    perk->m_Name = "Armor";
    perk->m_Desc = "Takes less damage";
    UIApplyPerkInGame::Show(perk, 0);
    ASSERT_TRUE(UIApplyPerkInGame::instance);
    EXPECT_TRUE(UIApplyPerkInGame::instance->GetGameObject()->activeSelf());
    GuideText* guide = GuideText::getInstance();
    ASSERT_NE(guide, nullptr);
    guide->ShowGuide("Hint", 1);
    // The same instance is read again through its handle, so the perk banner has to be switched
    // off here, not destroyed.
    EXPECT_FALSE(UIApplyPerkInGame::instance->GetGameObject()->activeSelf());
}

}  // namespace
