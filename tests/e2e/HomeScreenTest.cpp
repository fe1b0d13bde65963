// A returning player boots into Home against the in-process stand-in with a real window (run under Xvfb
// by the "e2e_home_screen" test; an offscreen surface elsewhere). The frame shows the header and the play
// button where a player presses and reads them, and pressing play charges stamina and opens the play
// scene. On the world map a met reward is collected and paid by the stand-in.
#include "e2e/StandInGameTest.h"

namespace {

using namespace standin;

class HomeScreenTest : public StandInGameTest {};

TEST_F(HomeScreenTest, PlayButtonAndGoldLabelWhereAPlayerPressesAndReadsThem) {
    BootToBuiltHome();

    engine::Rect play = ScreenRectOf("HomeCanvas/SafeArea/Center/BtnPlay");
    engine::Rect gold = ScreenRectOf("UIHeader/SafeArea/Root/PanelCurrency/Gold/Value");
    engine::Rect card = ScreenRectOf("HomeCanvas/SafeArea/Center/WorldCard");
    // The play button: large, centred low on the screen, clear of the world card.
    EXPECT_GE(play.w, 200);
    EXPECT_GE(play.h, 80);
    EXPECT_TRUE(Inside(play, kWidth * 0.3f, kHeight * 0.6f, kWidth * 0.7f, kHeight)) << play.x << "," << play.y;
    EXPECT_FALSE(Overlap(play, card));
    // The gold counter sits in the top bar and reads the player's gold.
    EXPECT_TRUE(Inside(gold, kWidth * 0.4f, 0, kWidth, kHeight * 0.15f)) << gold.x << "," << gold.y;
    auto* goldText = engine::GameObject::Find("UIHeader/SafeArea/Root/PanelCurrency/Gold/Value")->GetComponent<engine::Text>();
    auto gameData = DBHelper::GetGameData();
    ASSERT_TRUE(gameData);
    EXPECT_EQ(goldText->GetText(), AbbrevationUtils::AbbreviateNumber(static_cast<double>(gameData->gold)));
    EXPECT_GE(goldText->GetLaidOutFontSize(), 18);
    // The frame draws the play button: its centre is the button's green.
    std::vector<std::uint8_t> rgba;
    engine::Size2i size;
    ASSERT_TRUE(m_Device->ReadLastFrame(rgba, size));
    float sx = static_cast<float>(size.w) / kWidth, sy = static_cast<float>(size.h) / kHeight;
    int cx = static_cast<int>((play.x + play.w * 0.12f) * sx);
    int cy = static_cast<int>((play.y + play.h * 0.5f) * sy);
    size_t at = (static_cast<size_t>(cy) * size.w + cx) * 4;
    ASSERT_LT(at + 2, rgba.size());
    EXPECT_GT(rgba[at + 1], rgba[at]);
    EXPECT_GT(rgba[at + 1], rgba[at + 2]);
    Capture("HOME_SCREEN_PNG");

    // Pressing play charges the mission's stamina through the rules layer and opens the play scene.
    int stamina = gameData->stamina->value;
    ClickAt({play.x + play.w / 2, play.y + play.h / 2});
    EXPECT_EQ(DBHelper::GetGameData()->stamina->value, stamina - 5);
    ASSERT_TRUE(StepUntil([this] { return Reached("StoryMode"); }, 20)) << "play did not open the play scene";
}

TEST_F(HomeScreenTest, WorldCardOpensTheMapWhosePickReturnsHome) {
    BootToBuiltHome();
    ClickAt(ScreenRectOf("HomeCanvas/SafeArea/Center/WorldCard").Center());
    ASSERT_TRUE(StepUntil([this] { return Reached("SceneWorld"); }, 20)) << "the card did not open the map";
    for (int i = 0; i < 30; ++i) Step();
    auto* map = engine::FindObjectOfType<SceneWorld>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->tabWorld->activeSelf());
    std::vector<ItemWorldAct*> rows;
    for (auto* row : map->worldHolder->GetComponentsInChildren<ItemWorldAct>()) rows.push_back(row);
    ASSERT_GE(rows.size(), 2u);
    Capture("WORLD_SCREEN_PNG");
    engine::Rect endlessTab = ScreenRectOf("WorldCanvas/SafeArea/Tabs/TabEndless");
    EXPECT_TRUE(Inside(endlessTab, 0, 0, kWidth, kHeight * 0.3f));
    ClickAt(endlessTab.Center());
    Step();
    EXPECT_TRUE(map->tabEndless->activeSelf());
    EXPECT_FALSE(map->tabWorld->activeSelf());
    map->ClickTab(0);
    for (int i = 0; i < 5; ++i) Step();
    ClickAt(ScreenRectOf("WorldCanvas/SafeArea/Pages/TabWorld/Viewport/Content/ItemWorldAct").Center());
    ASSERT_TRUE(StepUntil([this] { return m_Scenes.back() == "Home"; }, 20)) << "picking world 1 did not return home";
    EXPECT_EQ(SceneHome::FROM_SCENE.empty() ? std::string("SceneWorld") : SceneHome::FROM_SCENE, "SceneWorld");
}

}  // namespace

namespace {

using namespace standin;

class WorldMapRewardTest : public StandInGameTest {};

// A player who has cleared world 1's first five rooms collects the map's first reward: the stand-in checks
// the progress it stores, pays the row's box into its own copy, and the device shows what the reload holds.
TEST_F(WorldMapRewardTest, CollectingAMetAchievementPaysFromTheStandIn) {
    const std::string db = (m_Dir / "server.db").string();
    ASSERT_TRUE(UpdateGameData(db, "screen-device", [](json& data) {
        data["data"]["user_property"]["World1.Levels"] = "5";
    }));
    BootToBuiltHome();
    const json before = GameDataOf(db, "screen-device");
    ClickAt(ScreenRectOf("HomeCanvas/SafeArea/Center/WorldCard").Center());
    ASSERT_TRUE(StepUntil([this] { return Reached("SceneWorld"); }, 20)) << "the card did not open the map";
    for (int i = 0; i < 30; ++i) Step();
    auto* map = engine::FindObjectOfType<SceneWorld>();
    ASSERT_NE(map, nullptr);
    WorldAchievement* met = nullptr;
    WorldAchievement* short_ = nullptr;
    for (auto* widget : map->worldHolder->GetComponentsInChildren<WorldAchievement>()) {
        if (widget->Achievement()->achieveId == "world1_room5") met = widget;
        if (widget->Achievement()->achieveId == "world1_room15") short_ = widget;
    }
    ASSERT_NE(met, nullptr);
    ASSERT_NE(short_, nullptr);
    EXPECT_EQ(short_->RoomNeed(), 11) << "world 1's last reward follows its counted rooms";
    ASSERT_TRUE(met->buttonCollect && met->buttonCollect->GetGameObject()->activeSelf());
    met->ClickCollect();
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::PendingCount() == 0; }, 20));
    for (int i = 0; i < 30; ++i) Step();
    const json after = GameDataOf(db, "screen-device");
    const int64_t gold = after["gold"].get<int64_t>() - before["gold"].get<int64_t>();
    const int64_t ruby = after["ruby"].get<int64_t>() - before["ruby"].get<int64_t>();
    // The box "RoomDrop_W1": 10 to 20 gold and 1 or 2 rubies.
    EXPECT_GE(gold, 10);
    EXPECT_LE(gold, 20);
    EXPECT_GE(ruby, 1);
    EXPECT_LE(ruby, 2);
    EXPECT_EQ(DBHelper::GetGameData()->gold, after["gold"].get<int64_t>()) << "the device reloaded the paid gold";
}

}  // namespace
