// The developers' run tools: outside test mode the panel and the in-run overlay remove themselves; in
// test mode the panel adds gold or skin buttons by its reward type; the time-scale control.
#include <gtest/gtest.h>

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "game/app/AppTestEnv.h"
#include "game/run/PlayerDataFixture.h"
#include "run/DevRunTools.h"
#include "run/RunComponents.h"

namespace {

class DevRunToolsTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        RegisterRunComponents();
        runtest::SeedGameData(100);
    }
    // Test mode and time scale are global and outlive the test, so both go back to their normal
    // values for whichever test runs next.
    void TearDown() override {
        Constants::TEST_MODE = false;
        engine::Time::SetTimeScale(1);
        AppTest::TearDown();
    }
};

TEST_F(DevRunToolsTest, OutsideTestModeThePanelAndTheOverlayRemoveThemselves) {
    struct Case {
        bool testMode;
        int disablePref;
        bool panelStays, overlayStays;
    };
    // The preference affects only the overlay: with test mode on and the preference at 1, the
    // panel stays and the overlay goes.
    for (const Case& c : {Case{false, 0, false, false}, Case{true, 0, true, true}, Case{true, 1, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.testMode << " " << c.disablePref);
        ResetEngine();
        RegisterRunComponents();
        // The static pointer would still refer to the panel of the previous case, whose engine has
        // just been reset. Clearing it makes getInstance build a new panel under this case's
        // settings.
        TestGameManager::instance = nullptr;
        Constants::TEST_MODE = c.testMode;
        GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_CONFIG_DISABLE_TEST_MODE, c.disablePref);
        // A handle turns false once its object is destroyed, so the checks below can ask whether
        // it still exists without touching a dead pointer.
        engine::Handle<engine::GameObject> panel(TestGameManager::getInstance()->GetGameObject());
        engine::GameObject* overlayObject = engine::GameObject::Create("TestInGame");
        engine::GameObject* layout = engine::GameObject::Create("Layout", overlayObject->GetTransform());
        layout->SetActive(false);
        // The overlay stays inactive until m_LayoutTest is set, so that its start-up code finds
        // the layout when the object is activated.
        overlayObject->SetActive(false);
        auto* overlay = overlayObject->AddComponent<UITestInGame>();
        overlay->m_LayoutTest = layout;
        engine::Handle<engine::GameObject> overlayHandle(overlayObject);
        overlayObject->SetActive(true);
        Step(0.1f);
        EXPECT_EQ(static_cast<bool>(panel), c.panelStays);
        EXPECT_EQ(static_cast<bool>(overlayHandle), c.overlayStays);
        if (c.overlayStays) {
            // The layout was switched off above, so only the overlay can have turned it on.
            EXPECT_TRUE(layout->activeSelf());
        }
    }
}

TEST_F(DevRunToolsTest, ThePanelAddsGoldOrSkinButtonsByItsRewardType) {
    Constants::TEST_MODE = true;
    struct Case {
        RewardType type;
        const char* typed;
        int gold, skinButtons;
    };
    const int buttonsBefore = DBHelper::GetSkinButton();
    // The player's data carries over from case to case. Gold goes from the seeded 100 to 350 and
    // then stays there, while skin buttons rise by 3 from whatever count was there before. The
    // ruby case must change neither.
    for (const Case& c : {Case{RewardType::gold, "250", 350, buttonsBefore},
                          Case{RewardType::skin_button, "3", 350, buttonsBefore + 3},
                          Case{RewardType::ruby, "40", 350, buttonsBefore + 3}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestGameManager* panel = TestGameManager::getInstance();
        engine::GameObject* field = engine::GameObject::Create("Value");
        auto* input = field->AddComponent<engine::InputField>();
        input->SetTextWithoutNotify(c.typed);
        panel->m_LbAssetValue = input;
        panel->m_RewardType = c.type;
        panel->OnClickAdd();
        EXPECT_EQ(DBHelper::GetGameData()->gold, c.gold);
        EXPECT_EQ(DBHelper::GetSkinButton(), c.skinButtons);
    }
}

// The component takes over the current scale when it is added, so 0.5 has to be set first.
// SetupTimeScale then works the other way and applies the field's 2 to the engine.
TEST_F(DevRunToolsTest, TheTimeScaleControlTakesTheScaleAndSetsItsOwn) {
    engine::Time::SetTimeScale(0.5f);
    engine::GameObject* object = engine::GameObject::Create("TimeScale");
    auto* control = object->AddComponent<TestTimeScale>();
    EXPECT_FLOAT_EQ(control->m_TimeScale, 0.5f);
    control->m_TimeScale = 2;
    control->SetupTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

}  // namespace
