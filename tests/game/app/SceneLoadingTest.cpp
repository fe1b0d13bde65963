// Scene changes behind the loading popup and behind the loading screen.
#include <gtest/gtest.h>

#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "app/ScreenLoading.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/app/AppTestEnv.h"

namespace {

// Provides two empty target scenes and prefabs for both kinds of loading display. Root of the
// loading screen starts inactive, so the screen is hidden until something shows it.
class SceneLoadingTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteEmptyScene("Home");
        WriteEmptyScene("SceneShop");
        WriteAsset("Prefabs/UI/Common/PopupLoading.json", R"({"name": "PopupLoading",
            "components": [{"type": "PopupLoading", "fields": {"m_Root": "Root", "bgTransparent": "BG"}}],
            "children": [{"name": "BG"}, {"name": "Root"}]})");
        WriteAsset("Prefabs/Manager/ScreenLoading.json", R"({"name": "ScreenLoading",
            "components": [{"type": "ScreenLoading", "fields": {"m_Root": "Root", "m_PanelLoadingImg": "Root/Img",
                            "m_PanelBlack": "Root/Black", "m_PrgBar": "Root/Bar"}}],
            "children": [{"name": "Root", "active": false, "children": [{"name": "Img"},
                {"name": "Black", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]}]})");
    }
    std::string Active() const { return engine::SceneManager::Instance().GetActiveScene().name; }
};

TEST_F(SceneLoadingTest, AnUnknownSceneIsRefusedWithoutShowingAnything) {
    EXPECT_FALSE(SceneConfig::LoadScene("Nowhere", true));
    // Names are checked against the game's own scenes, so a path is refused even though it ends in
    // the name of a real one.
    EXPECT_FALSE(SceneConfig::LoadSceneWithLoadingScreen("../Home"));
    EXPECT_TRUE(LogContains("'Nowhere' is not a scene of the game"));
    EXPECT_FALSE(PopupLoading::IsShowing());
    // Searches inactive objects as well, and does not use getInstance(), which would make the
    // screen that must not exist.
    EXPECT_EQ(engine::FindObjectOfType<ScreenLoading>(true), nullptr);
}

TEST_F(SceneLoadingTest, PlainLoadResetsTimeScaleAndHidesALeftoverLoadingPopup) {
    PopupLoading::Show("earlier step");
    // Left by slow motion, say; the load has to put it back to 1 at once, before the new scene is
    // active.
    engine::Time::SetTimeScale(0.15f);
    ASSERT_TRUE(SceneConfig::LoadScene("Home", false));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Active() == "Home"; }));
    // Longer than the 0.2 s that the loading popup waits before it hides.
    Step(0.3f);
    EXPECT_FALSE(PopupLoading::IsShowing());
}

TEST_F(SceneLoadingTest, BothLoadsWriteTheGameDataAsTheLoadStarts) {
    OpenDb();
    struct Case {
        const char* name;
        std::function<void()> load;
    };
    const Case cases[] = {{"plain", [] { SceneConfig::LoadScene("Home", true); }},
                          {"loading screen", [] { SceneConfig::LoadSceneWithLoadingScreen("SceneShop"); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = DBHelper::GetGameData();
        // A row is made if there is none yet; otherwise the existing one is raised further.
        if (!data) {
            data = std::make_shared<DBGameData>();
            data->playerUid = DBHelper::GetPlayerId();
            DBHelper::ReplaceGameData(data);
        }
        // The sum differs from what the previous case left on disk, so an old row cannot pass for
        // a new write.
        data->gold += 111;
        DBHelper::SaveGameData(data);
        c.load();
        // On disk in the call itself, before any frame lets the old scene go.
        const auto rows = DBService::getInstance().GetList<DBGameData>();
        // ReplaceGameData and the saves must leave a single row, not add one per case.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->gold, data->gold);
        // Lets the load and its display finish, so that the next case starts with nothing in
        // progress.
        Step(3.0f);
    }
}

TEST_F(SceneLoadingTest, LoadingScreenTimingsAndProgress) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        ScreenLoading* screen = ScreenLoading::getInstance();
        screen->m_ShowBanner = banner;
        // The two passes load different scenes; with the same one the target would already be
        // active when the second pass starts.
        const std::string target = banner ? "SceneShop" : "Home";
        ASSERT_TRUE(SceneConfig::LoadSceneWithLoadingScreen(target));
        EXPECT_TRUE(screen->IsShowing());
        ASSERT_TRUE(screen->m_PrgBar);
        EXPECT_TRUE(screen->m_PrgBar->GetGameObject()->activeSelf());
        Step(0.4f);
        EXPECT_FALSE(engine::SceneManager::Instance().IsLoading());  // starts after 0.5 s of real time
        // Starting below 0 lets the first reading pass the check that progress never falls.
        float last = -1;
        int frameOfOne = -1, frameActive = -1, partialValues = 0;
        // At most 200 frames of 0.02 s, or 4 s, so a load that never ends fails the check below
        // and does not hang the test.
        for (int i = 0; i < 200 && frameActive < 0; ++i) {
            engine::Engine::Instance().Frame(0.02f);
            EXPECT_GE(screen->GetProgress(), last);
            last = screen->GetProgress();
            ASSERT_TRUE(screen->m_PrgBar);
            EXPECT_FLOAT_EQ(screen->m_PrgBar->GetValue(), last);  // the bar shows it
            if (last > 0 && last < 1) ++partialValues;
            if (last >= 1.0f && frameOfOne < 0) frameOfOne = i;
            if (Active() == target) frameActive = i;
        }
        ASSERT_GE(frameActive, 0);
        EXPECT_GE(partialValues, 3);  // the fake steps and the real share
        ASSERT_GE(frameOfOne, 0);
        // Progress may reach 1 before the scene becomes active or in the same frame, but not after
        // it.
        EXPECT_LE(frameOfOne, frameActive);
        // The banner keeps the screen up longer. It is checked 0.1 s before and after the delay:
        // 1.4 s and 1.6 s with the banner, 0.4 s and 0.6 s without.
        const float hideDelay = banner ? 1.5f : 0.5f;
        Step(hideDelay - 0.1f);
        EXPECT_TRUE(screen->IsShowing());
        Step(0.2f);
        EXPECT_FALSE(screen->IsShowing());
    }
}

TEST_F(SceneLoadingTest, BlackFadeModeFadesOverAQuarterSecond) {
    ScreenLoading* screen = ScreenLoading::getInstance();
    // With false the black panel is shown in place of the loading picture, and no scene load is
    // started.
    screen->AnimShow(false);
    ASSERT_TRUE(screen->m_PanelBlack);
    EXPECT_TRUE(screen->m_PanelBlack->GetGameObject()->activeSelf());
    EXPECT_FALSE(screen->m_PanelLoadingImg->activeSelf());
    ASSERT_TRUE(screen->m_PrgBar);
    EXPECT_FALSE(screen->m_PrgBar->GetGameObject()->activeSelf()) << "no load to report: no empty bar";
    EXPECT_FLOAT_EQ(screen->GetBlackAlpha(), 0);
    EXPECT_FLOAT_EQ(screen->m_PanelBlack->GetAlpha(), 0);
    engine::Time::SetTimeScale(0);  // the fade runs on real time
    // The fade is under way after 0.1 s of 0.25 s; the wide bounds do not tie the test to one
    // curve. The next step, to 0.3 s, goes past the end.
    Step(0.1f);
    EXPECT_GT(screen->m_PanelBlack->GetAlpha(), 0.1f);  // the panel itself fades
    EXPECT_LT(screen->m_PanelBlack->GetAlpha(), 0.9f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(screen->GetBlackAlpha(), 1);
    EXPECT_FLOAT_EQ(screen->m_PanelBlack->GetAlpha(), 1);
    // Hiding fades as well, so the screen still counts as showing right after the call.
    screen->AnimHide();
    EXPECT_TRUE(screen->IsShowing());
    Step(0.3f);
    EXPECT_FALSE(screen->IsShowing());
}

// A plain TEST is enough, since FrameRateFor works from its two arguments and needs no engine.
TEST(SceneFrameRateTest, MenusAreDrawnAtMostThirtyTimesASecondAndRunsAtThePlayersRate) {
    struct Case {
        const char* scene;
        int playerRate, expected;
    };
    // Menus get the lower of 30 and the player's rate: 60 becomes 30, but 24 stays 24. StoryMode
    // takes the player's rate unchanged.
    const Case cases[] = {{"Home", 60, 30},      {"SplashScreen", 60, 30}, {"SceneShop", 30, 30},
                          {"StoryMode", 60, 60}, {"StoryMode", 30, 30},    {"Home", 24, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(SceneConfig::FrameRateFor(c.scene, c.playerRate), c.expected) << c.scene << " at " << c.playerRate;
}

}  // namespace
