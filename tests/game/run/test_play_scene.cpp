// The play scene's room flow: the start trigger starts a room once, a room ends once, boss events of
// other enemies are ignored; and the story-mode scene's rules for its camera limits and framing, the
// reward's kill, the end screen's room count and the tasks of a won run.
#include <gtest/gtest.h>

#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Text.h"
#include "game/app/AppTestEnv.h"
#include "hero/BtnSkill.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "level/Breakables.h"
#include "level/EnemyZoneController.h"
#include "level/ItemSupport.h"
#include "level/SpawnRecords.h"
#include "run/MissionStoryModeController.h"
#include "liveops/BattlePassTaskNameCode.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "run/LevelBucket.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"
#include "run/SceneStoryMode.h"
#include "run_ui/BloodBar.h"
#include "run_ui/HudBanners.h"
#include "run_ui/RunUiComponents.h"
#include "run_ui/UIMissionComplete.h"
#include "run_ui/HudQuestWidgets.h"
#include "data/OfferData.h"
#include "engine/core/Transform.h"
#include "engine/ui/StateAnimator.h"
#include "hero/HeroModel.h"
#include "progression/heroes/HeroWidgets.h"
#include <filesystem>

namespace {

// Counts the room starts the driver posts.
class StartCounter : public engine::Component {
public:
    // AddObserver is given no function, so the notification finds Count through the name
    // registered here; renaming one without the other would leave the counter at 0.
    ENGINE_METHODS(StartCounter, engine::Component, {"OnMissionStart", &StartCounter::Count})
    int m_Count = 0;
    void Count(NotificationCenter::Notification&) { ++m_Count; }
};

// Holds a bare play scene on an object with a trigger collider, plus a counter listening for room
// starts. Tests that need story-mode behaviour add their own SceneStoryMode beside it, so in those
// two scenes hear the same notifications.
class PlaySceneTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        RegisterRunUiComponents();
        engine::GameObject* object = engine::GameObject::Create("StoryMode");
        auto* trigger = object->AddComponent<engine::BoxCollider2D>();
        trigger->SetTrigger(true);
        m_Scene = object->AddComponent<InGameBase>();
        m_Counter = engine::GameObject::Create("Counter")->AddComponent<StartCounter>();
        NotificationCenter::DefaultCenter()->AddObserver(m_Counter, NotificationKey::OnMissionStart);
    }

    // The tag is what marks a collider as the hero's; the same collider without it must not start
    // a room.
    engine::Collider2D* HitBox() {
        engine::GameObject* hit = engine::GameObject::Create("HitBox");
        hit->SetTag("HeroHitBox");
        return hit->AddComponent<engine::BoxCollider2D>();
    }

    InGameBase* m_Scene = nullptr;
    StartCounter* m_Counter = nullptr;
};

TEST_F(PlaySceneTest, TheStartTriggerStartsTheRoomOnce) {
    engine::Collider2D* hit = HitBox();
    engine::GameObject* other = engine::GameObject::Create("Foot");
    auto* foot = other->AddComponent<engine::BoxCollider2D>();
    m_Scene->OnTriggerHero(*foot);  // not the hero's hit box
    EXPECT_FALSE(m_Scene->m_IsStartMission);
    m_Scene->OnTriggerHero(*hit);
    EXPECT_TRUE(m_Scene->m_IsStartMission);
    EXPECT_TRUE(InGameManager::CAN_SPAWN_ENEMY);
    // Asks for a start directly, past the trigger. The room is already running, so no second
    // notification goes out and the count stays at 1.
    m_Scene->StartMission();
    EXPECT_EQ(m_Counter->m_Count, 1);
}

// A fixed-camera room of one zone opens that zone as the hero arrives (a zone's tutorial shows then), with
// the longer wait before its first wave; a following camera, or a room of two zones, leaves the zones to
// the room's own start.
TEST_F(PlaySceneTest, AFixedCameraRoomOfOneZoneOpensItAsTheHeroArrives) {
    struct Case {
        const char* room;
        bool fixedCam;
        int zones;
        bool opened;
    };
    for (const Case& c : {Case{"fixed camera, one zone", true, 1, true}, Case{"following camera", false, 1, false},
                          Case{"fixed camera, two zones", true, 2, false}}) {
        SCOPED_TRACE(c.room);
        // One scene serves the three cases. A start flag still up from the case before would make
        // StartMission do nothing.
        m_Scene->m_IsStartMission = false;
        m_Scene->m_CurMission = std::make_shared<RoomModel>();
        m_Scene->m_CurMission->m_IsFixedCam = c.fixedCam;
        // Empties the scene's list of the previous case's zones, since the number of zones is what
        // decides; the zone objects themselves stay in the scene.
        m_Scene->m_ListEnemyZone.clear();
        EnemyZoneController* last = nullptr;
        for (int i = 0; i < c.zones; ++i) {
            last = engine::GameObject::Create("Zone")->AddComponent<EnemyZoneController>();
            last->m_ZoneData = std::make_shared<EnemyZoneModel>();
            last->m_ZoneData->Normalize();
            m_Scene->m_ListEnemyZone.emplace_back(last);
        }
        // Set by hand because no map is loaded here. In the case of two zones, this last one is
        // the zone that is checked.
        m_Scene->m_LastZoneController = last;
        m_Scene->StartMission();
        EXPECT_EQ(last->IS_ACTIVE, c.opened);
        // A zone that was not opened keeps its delay of 0, which shows that the wait is handed
        // over together with the opening.
        EXPECT_FLOAT_EQ(last->m_DelaySpawnEnemies, c.opened ? InGameBase::kFixedCamSpawnDelay : 0.0f);
    }
}

TEST_F(PlaySceneTest, TheChasmFlagFollowsThePlacedMap) {
    // Raised beforehand, so the first check proves that loading a map without a chasm lowers the
    // flag and does not merely leave it alone.
    InGameManager::HAS_CHASM = true;
    m_Scene->OnLoadMapFinish();
    EXPECT_FALSE(InGameManager::HAS_CHASM) << "a map without a chasm";
    engine::GameObject::Create("Chasm")->AddComponent<ChasmController>();
    m_Scene->OnLoadMapFinish();
    EXPECT_TRUE(InGameManager::HAS_CHASM) << "a map with a chasm";
    // The chasm object still exists at this point; the teardown clears the static flag regardless,
    // so the next scene does not inherit it.
    m_Scene->OnTearDown();
    EXPECT_FALSE(InGameManager::HAS_CHASM);
}

TEST_F(PlaySceneTest, FinishedItemsClearARoomOnlyOnceItsKillsAreDone) {
    auto* map = engine::GameObject::Create("Map")->AddComponent<MissionStoryModeController>();
    auto* item = engine::GameObject::Create("Angel")->AddComponent<ItemSupportBase>();
    item->m_ItemData = std::make_shared<ItemSupportModel>();
    item->m_ItemData->m_Type = ItemSupportType::Angel;
    // The item is already finished, which leaves the outstanding kills as the one thing that can
    // hold the room back.
    item->IS_FINISH = true;
    map->m_ListItemController.emplace_back(item);
    bool pending = true;
    // The callback captures the local by reference, so changing pending below is seen by the map
    // without installing a new callback.
    map->m_FightPending = [&pending] { return pending; };
    map->OnItemSupportFinish(item);
    EXPECT_FALSE(map->IS_CLEAR) << "5 of 8 enemies killed: the angel does not end the fight";
    pending = false;
    // The same item reports again. The first report, refused while kills were pending, must not
    // have used up the chance to clear.
    map->OnItemSupportFinish(item);
    EXPECT_TRUE(map->IS_CLEAR) << "no kills left: the finished items clear the room";
}

TEST_F(PlaySceneTest, APendingReviveWithATicketUsesItCountsItAndBringsTheHeroBack) {
    OpenDb();
    auto data = std::make_shared<DBGameData>();
    // A single ticket, so the 0 read back at the end shows that exactly one was spent and that the
    // change was saved.
    data->revive = 1;
    DBHelper::SaveGameData(data);
    GameDataManager* run = GameDataManager::getInstance();
    run->m_CountSaveMe = 0;
    // Compared relative to its earlier value, because this count lives in the run singleton and is
    // not zeroed by the test as m_CountSaveMe is.
    const int revivesBefore = run->m_ReviveCount;
    // The revive is put off by half a second. The scene waits in between, and the step of 0.6
    // carries it past that point.
    m_Scene->ShowSaveMe(0.5f);
    EXPECT_TRUE(m_Scene->IS_WAIT_REVIVE);
    Step(0.6f);
    EXPECT_FALSE(m_Scene->IS_WAIT_REVIVE);
    EXPECT_EQ(run->m_CountSaveMe, 1) << "one revive taken in this run";
    EXPECT_EQ(run->m_ReviveCount, revivesBefore + 1);
    EXPECT_EQ(DBHelper::GetGameData()->revive, 0) << "the ticket is spent";
    EXPECT_NE(m_Scene->m_EndGameType, EndGameType::MissionFail);
}

// The text is type, world and room joined by underscores. A new model's mission type reads as
// StoryMode, and a null room gives the same type with zeros instead of failing.
TEST(StoryModeRules, TheReviveLocationNamesTheMissionTypeWorldAndRoom) {
    RoomModel room;
    room.m_WorldID = 2;
    room.m_RoomNumber = 7;
    EXPECT_EQ(InGameBase::ReviveLocation(&room), "StoryMode_2_7");
    room.m_MissionType = MissionType::Bunker;
    EXPECT_EQ(InGameBase::ReviveLocation(&room), "Bunker_2_7");
    EXPECT_EQ(InGameBase::ReviveLocation(nullptr), "StoryMode_0_0");
}

// The room start hides every control; the fight that follows gives both skill buttons back, except in
// the in-run tutorial, which reveals its controls step by step.
TEST_F(PlaySceneTest, BothSkillButtonsShowWhenTheFightStartsOutsideTheTutorial) {
    auto* story = engine::GameObject::Create("Story")->AddComponent<SceneStoryMode>();
    auto* hero = engine::GameObject::Create("Hero")->AddComponent<HeroController>();
    auto* input = engine::GameObject::Create("Input")->AddComponent<HeroControlEventHandler>();
    for (int i = 0; i < 2; ++i) {
        auto* button = engine::GameObject::Create("BtnSkill")->AddComponent<BtnSkill>();
        input->m_BtnSkills.emplace_back(button);
    }
    hero->m_HeroControlEventHandler = input;
    story->m_Hero = hero;
    // The tutorial pass comes first and the ordinary room second, both on the same buttons, so
    // each pass hides them again before asking for them.
    for (bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "story room");
        SceneStoryMode::IS_ON_TUTORIAL = tutorial;
        input->ShowAllControlBtn(false);  // the room start
        story->ShowSkillButtonsForFight();
        // After the hide, a visible button can only come from ShowSkillButtonsForFight; in the
        // tutorial both must still be hidden.
        for (const auto& button : input->m_BtnSkills) EXPECT_EQ(button->GetGameObject()->activeSelf(), !tutorial);
    }
    // The flag is static and would otherwise follow into later tests.
    SceneStoryMode::IS_ON_TUTORIAL = false;
}

TEST_F(PlaySceneTest, ARoomCompletesOnce) {
    // The return value tells whether this call ended the room: true the first time, false once the
    // room has an ending. Callers can tell a real completion from a repeat by it.
    EXPECT_TRUE(m_Scene->DoRoomComplete());
    EXPECT_EQ(m_Scene->m_EndGameType, EndGameType::MissionComplete);
    EXPECT_FALSE(InGameManager::CAN_SPAWN_ENEMY);
    EXPECT_FALSE(m_Scene->DoRoomComplete());
    // A loss after a completed room changes nothing.
    m_Scene->DoMissionFail();
    // The first ending wins, whichever kind comes later.
    EXPECT_EQ(m_Scene->m_EndGameType, EndGameType::MissionComplete);
}

TEST_F(PlaySceneTest, BossEventsWithoutABossAreIgnored) {
    // The cast keeps the entry typed as an enemy pointer that holds null. The second notification
    // carries no entry at all, so both ways of lacking a boss are covered.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, NotificationKey::OnBossAppear,
                                                          {{"enemy", static_cast<ZombieController*>(nullptr)}});
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, NotificationKey::OnBossAppearFinish);
    EXPECT_FALSE(m_Scene->m_Boss);
    EXPECT_FALSE(m_Scene->IS_SHOW_WARNING);
}

// A boss's flow through the play scene: the warning while it enters, the fight banner when it has
// entered, the boss health bar once the banner is over, and slow motion on the kill, ended half a real
// second later; the warning shows once per scene.
TEST_F(PlaySceneTest, TheBossFlowRunsWarningBannerHealthBarAndSlowMotionInOrderOnce) {
    // A minimal banner prefab under the test's assets, so that the scene has something to load
    // when the boss has entered.
    WriteAsset("Prefabs/UI/InGame/UIFight.json", R"({"name": "UIFight", "components": [{"type": "UIFight"}]})");
    std::vector<std::string> lines;
    // The log is the witness for the order of events, since the warning and the banner leave a
    // line each as they show.
    engine::SetLogListener([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto* warning = engine::GameObject::Create("BossWarning")->AddComponent<UIBossWarning>();
    auto* bar = engine::GameObject::Create("BossBar")->AddComponent<BloodBar>();
    m_Scene->m_UIBossWarning = warning;
    m_Scene->m_BossBloodBar = bar;
    engine::GameObject* object = engine::GameObject::Create("Boss");
    // The test leaves the boss's object inactive, so the flow is driven by the notifications
    // posted below and not by the boss acting on its own.
    object->SetActive(false);
    auto* boss = object->AddComponent<ZombieController>();
    boss->m_ZombieData = std::make_shared<ZombieModel>();
    boss->m_ZombieData->m_EnemyNameCode = EnemyNameCode::None;
    // The boss class is what earns the entrance and the slow motion; an enemy with boss rank alone
    // gets just the health bar.
    boss->m_ZombieData->m_BossClass = BossClass::Mantys;
    boss->m_ZombieData->m_HP = 100;
    boss->m_ZombieDataCurrent = boss->m_ZombieData->Clone();
    // Gives the position of the first line equal to the text, or -1 when it was not logged.
    auto order = [&lines](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text) return static_cast<int>(i);
        return -1;
    };
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    center->PostNotification(nullptr, NotificationKey::OnBossAppear, {{"enemy", boss}});
    EXPECT_EQ(m_Scene->m_Boss.Get(), boss);
    EXPECT_TRUE(warning->GetGameObject()->activeSelf());
    center->PostNotification(nullptr, NotificationKey::OnBossAppearFinish, {{"enemy", boss}});
    EXPECT_FALSE(warning->GetGameObject()->activeSelf());
    // Must hold before the comparison that follows: with the warning missing its position would be
    // -1, and a banner at any position would count as later.
    ASSERT_GE(order("boss warning"), 0);
    EXPECT_GT(order("fight banner"), order("boss warning"));
    Step(0.6f);
    EXPECT_TRUE(bar->GetGameObject()->activeSelf()) << "the health bar shows once the banner is over";
    // A second boss entering the same scene brings no second warning.
    center->PostNotification(nullptr, NotificationKey::OnBossAppear, {{"enemy", boss}});
    // Each matching line adds 1. The boss has appeared twice by now, so a count of 1 shows that
    // the second entrance was silent.
    int warnings = 0;
    for (const std::string& line : lines) warnings += line == "boss warning";
    EXPECT_EQ(warnings, 1);
    center->PostNotification(nullptr, NotificationKey::OnEnemyDie, {{"enemy", boss}});
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.15f) << "the kill plays in slow motion";
    EXPECT_FALSE(bar->GetGameObject()->activeSelf());
    // At a scale of 0.15 these 0.6 real seconds are just 0.09 seconds of game time. The slow
    // motion must therefore be timed in real time, or it would still be running here.
    Step(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The listener holds a reference to the local lines, so it has to go before the test returns;
    // a later log line would write into a dead vector.
    engine::SetLogListener({});
}

// An enemy of boss rank without a boss class gets the boss health bar, filled from its own health, and
// loses it with its death; no warning, no banner, and its death is a plain kill.
TEST_F(PlaySceneTest, AnEnemyOfBossRankShowsTheBossHealthBar) {
    auto* warning = engine::GameObject::Create("BossWarning")->AddComponent<UIBossWarning>();
    auto* bar = engine::GameObject::Create("BossBar")->AddComponent<BloodBar>();
    // Bar and warning both start hidden, so whichever is visible after the notification was shown
    // by it.
    bar->GetGameObject()->SetActive(false);
    m_Scene->m_UIBossWarning = warning;
    m_Scene->m_BossBloodBar = bar;
    warning->GetGameObject()->SetActive(false);
    auto* enemy = engine::GameObject::Create("BigPoggy")->AddComponent<ZombieController>();
    enemy->m_ZombieData = std::make_shared<ZombieModel>();
    // Rank without a class: m_BossClass stays at its default, which is what separates this enemy
    // from the boss of the full flow.
    enemy->m_ZombieData->m_EnemyRank = EnemyRank::Boss;
    enemy->m_ZombieData->m_HP = 100;
    enemy->m_ZombieDataCurrent = enemy->m_ZombieData->Clone();
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    center->PostNotification(nullptr, NotificationKey::OnBossAppear, {{"enemy", enemy}});
    EXPECT_TRUE(bar->GetGameObject()->activeSelf());
    EXPECT_EQ(m_Scene->m_Boss.Get(), enemy);
    EXPECT_FALSE(warning->GetGameObject()->activeSelf()) << "no boss entrance";
    // Just the current data is lowered. The bar divides it by the untouched original, 40 of 100,
    // giving 0.4.
    enemy->m_ZombieDataCurrent->m_HP = 40;
    // The scene hangs this callback on the enemy when it appears, to keep the bar up to date. The
    // test then calls it as a hit would, so it must be set first.
    ASSERT_TRUE(enemy->m_OnHitted);
    enemy->m_OnHitted(enemy);
    EXPECT_NEAR(bar->m_Value, 0.4f, 1e-4f);
    center->PostNotification(nullptr, NotificationKey::OnEnemyDie, {{"enemy", enemy}});
    EXPECT_FALSE(bar->GetGameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "a plain kill, no boss slow motion";
}

// In a story room the boss's death completes the room at once: no exit gate is walked through, spawning
// stops, and a second completion (the room's own clear that follows) changes nothing.
TEST_F(PlaySceneTest, ABossDeathCompletesTheStoryRoomAtOnce) {
    auto* story = engine::GameObject::Create("Story")->AddComponent<SceneStoryMode>();
    engine::GameObject* object = engine::GameObject::Create("Boss");
    auto* boss = object->AddComponent<ZombieController>();
    boss->m_ZombieData = std::make_shared<ZombieModel>();
    boss->m_ZombieData->m_EnemyNameCode = EnemyNameCode::None;
    boss->m_ZombieData->m_BossClass = BossClass::EvilMech;
    boss->m_ZombieDataCurrent = boss->m_ZombieData->Clone();
    // Raised first, so finding it lowered afterwards shows that the boss's death stopped the
    // spawning.
    InGameManager::CAN_SPAWN_ENEMY = true;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, NotificationKey::OnEnemyDie, {{"enemy", boss}});
    EXPECT_TRUE(story->IS_ENDED_GAME);
    EXPECT_EQ(story->m_EndGameType, EndGameType::MissionComplete);
    EXPECT_FALSE(InGameManager::CAN_SPAWN_ENEMY);
    // The death has already ended the room, so this stands in for the room's own later clear and
    // must report that nothing was done.
    EXPECT_FALSE(story->DoRoomComplete());
    // Lets more than half a real second pass, the time after which a boss kill's slow motion is
    // over.
    Step(0.6f);
}

TEST(StoryModeRules, CameraLimitsComeFromTheWallsThatExist) {
    const SceneStoryMode::CamLimits start{-100, 200, -100, 200};
    // The view is 40 by 20, so a limit lies half a view inside its wall. With walls at -10, 90, 30
    // and -5, x runs from -10 + 20 = 10 to 90 - 20 = 70, and y from -5 + 10 = 5 to 30 - 10 = 20.
    // In the last case the bottom gives 5 + 10 = 15 and the top 10 - 10 = 0, so the upper limit
    // becomes 15 + 1 = 16. A left wall without a right one changes nothing.
    struct Case {
        const char* what;
        // The walls are given as left, right, top, bottom, while the limits list the lower y
        // before the upper; mixing up the two orders swaps the vertical pair.
        std::optional<float> left, right, top, bottom;
        SceneStoryMode::CamLimits expected;
    } cases[] = {
        {"no walls", {}, {}, {}, {}, {-100, 200, -100, 200}},
        {"all walls", -10, 90, 30, -5, {10, 70, 5, 20}},
        {"left only", -10, {}, {}, {}, {-100, 200, -100, 200}},
        // A bottom wall above the top limit leaves a vertical range of exactly 1.
        {"bottom above top", -10, 90, 10, 5, {10, 70, 15, 16}},
    };
    for (const Case& c : cases) {
        SceneStoryMode::CamLimits got = SceneStoryMode::ComputeCamLimits(start, 40, 20, c.left, c.right, c.top, c.bottom);
        EXPECT_FLOAT_EQ(got.minX, c.expected.minX) << c.what;
        EXPECT_FLOAT_EQ(got.maxX, c.expected.maxX) << c.what;
        EXPECT_FLOAT_EQ(got.minY, c.expected.minY) << c.what;
        EXPECT_FLOAT_EQ(got.maxY, c.expected.maxY) << c.what;
    }
}

TEST(StoryModeRules, TheFramingRatioIsMeasuredFromTheLeftWallAndKeptInItsBand) {
    // A room from x = 100 to 200: the hero's share of it, from the left wall's x.
    EXPECT_FLOAT_EQ(SceneStoryMode::CameraRatioX(150, 100, 100), 0.5f);
    // (145 - 100) / 100 = 0.45 lies within the band of 0.4 to 0.6 and is kept. The next two come
    // to 0.01 and 0.99 and are pulled to its ends.
    EXPECT_FLOAT_EQ(SceneStoryMode::CameraRatioX(145, 100, 100), 0.45f);
    EXPECT_FLOAT_EQ(SceneStoryMode::CameraRatioX(101, 100, 100), 0.4f);
    EXPECT_FLOAT_EQ(SceneStoryMode::CameraRatioX(199, 100, 100), 0.6f);
    // A room of width 0 has no share to compute, so the middle is returned instead of a division
    // by zero.
    EXPECT_FLOAT_EQ(SceneStoryMode::CameraRatioX(5, 0, 0), 0.5f);
}

TEST(StoryModeRules, TheRewardDropsOnOneKillOfTheRoom) {
    // A room without kills still gets 1, so the draw is not made over an empty range.
    EXPECT_EQ(SceneStoryMode::DrawRewardKill(0), 1);
    EXPECT_EQ(SceneStoryMode::DrawRewardKill(1), 1);
    // The draw is random, so repeated draws are held to the range of 1 to 7, both ends allowed,
    // and not to a particular value.
    for (int i = 0; i < 50; ++i) {
        const int kill = SceneStoryMode::DrawRewardKill(7);
        EXPECT_GE(kill, 1);
        EXPECT_LE(kill, 7);
    }
}

TEST(StoryModeRules, TheEndScreenCountsTheRoomsWithoutTheStartRoom) {
    std::vector<std::shared_ptr<RoomModel>> rooms;
    for (int i = 0; i < 8; ++i) rooms.push_back(std::make_shared<RoomModel>());
    // Eight rooms less the start room make the 7 in both texts. At room 5 a lost run shows 4,
    // since that room was not cleared, and a won one shows 5.
    rooms.front()->m_LevelBucket = LevelBucket::Start;
    EXPECT_EQ(UIMissionComplete::RoomClearText(false, 5, rooms), "4/7");
    EXPECT_EQ(UIMissionComplete::RoomClearText(true, 5, rooms), "5/7");
    rooms.front()->m_LevelBucket = LevelBucket::A;
    // The first room is now an ordinary one, so nothing is taken off; the start room is recognised
    // by its bucket and not by its place in the list.
    EXPECT_EQ(UIMissionComplete::GetRoomCount(rooms), 8);
    // An empty list has no start room to leave out, so the count is 0 and does not drop below it.
    EXPECT_EQ(UIMissionComplete::GetRoomCount({}), 0);
}

TEST_F(PlaySceneTest, AnEndScreenOpensOnItsRewardsWhateverPageTheLastOneWasLeftOn) {
    engine::GameObject* object = engine::GameObject::Create("UIMissionComplete");
    auto* screen = object->AddComponent<UIMissionComplete>();
    screen->txtTogglePerks = engine::GameObject::Create("Toggle")->AddComponent<engine::Text>();
    screen->ShowPerksPage(false);
    // The label is remembered instead of spelled out, so the test follows the button's wording
    // whatever it is.
    const std::string namesThePerks = screen->txtTogglePerks->GetText();
    screen->ClickToggleShowPerks();
    EXPECT_TRUE(screen->_showPerks);
    EXPECT_NE(screen->txtTogglePerks->GetText(), namesThePerks);

    // Opened with no hero data and empty lists: the page has to reset even when there is nothing
    // to show.
    screen->Show(false, nullptr, {}, {});
    EXPECT_FALSE(screen->_showPerks);
    EXPECT_EQ(screen->txtTogglePerks->GetText(), namesThePerks);
}

TEST(StoryModeRules, AWonRunRecordsTheTasksOfItsWorldOrEvent) {
    using Code = BattlePassTaskNameCode;
    // The run's 7 hits become the value of the max-hits task, which worlds 1 to 3 have; world 5
    // records nothing. The health task appears for world 2 with the flag set, yet not for world 1
    // with the same flag. In an event the world's tasks give way to the event's: Ice adds a task
    // of its own, Boss just the two shared ones. Endless records none.
    struct Case {
        GameMode mode;
        int world;
        bool hp50;
        EventWorldType event;
        std::vector<std::pair<std::string, int>> expected;
    } cases[] = {
        {GameMode::StoryMode, 1, true, EventWorldType::Fire, {{Code::ClearWorldMaxHitsWorld1, 7}}},
        {GameMode::StoryMode, 2, true, EventWorldType::Fire,
         {{Code::ClearWorldHPAbove50PWorld2, 1}, {Code::ClearWorldMaxHitsWorld2, 7}}},
        {GameMode::StoryMode, 3, false, EventWorldType::Fire, {{Code::ClearWorldMaxHitsWorld3, 7}}},
        {GameMode::StoryMode, 5, true, EventWorldType::Fire, {}},
        {GameMode::Event, 1, true, EventWorldType::Ice,
         {{Code::PlayEvent, 1}, {Code::ClearWorldAnyEvent, 1}, {Code::ClearWorldEventIceDungeon, 1}}},
        {GameMode::Event, 1, true, EventWorldType::Boss, {{Code::PlayEvent, 1}, {Code::ClearWorldAnyEvent, 1}}},
        {GameMode::Endless, 1, true, EventWorldType::Fire, {}},
    };
    for (const Case& c : cases) {
        std::vector<TaskModel> tasks = SceneStoryMode::ClearWorldTasks(c.mode, c.world, c.hp50, 7, c.event);
        // Names and values are put into pairs so that whole lists can be compared, order included:
        // the health task must come before the hits task.
        std::vector<std::pair<std::string, int>> got;
        for (const TaskModel& task : tasks) got.emplace_back(task.taskName, task.value);
        EXPECT_EQ(got, c.expected) << "mode " << static_cast<int>(c.mode) << " world " << c.world;
    }
}

TEST_F(PlaySceneTest, TheHudShowsTheEventCounterOnlyInTheSeasonEventTheHeroCardAndAToggledStarPanel) {
    auto* story = engine::GameObject::Create("Story")->AddComponent<SceneStoryMode>();
    engine::GameObject* counter = engine::GameObject::Create("EventItems");
    auto* count = engine::GameObject::Create("Count", counter->GetTransform())->AddComponent<engine::Text>();
    story->m_LayoutEventItemCollected = counter;
    story->m_LbEventItemCollected = count;
    GameDataManager* run = GameDataManager::getInstance();
    run->m_GameReward = std::make_shared<OfferData>();
    // The counter shows this 4 and not the 12 passed to UpdateCoinCollected, so the two numbers
    // are kept different.
    run->m_GameReward->event_item = 4;

    story->UpdateCoinCollected(12);  // no season event: the counter stays hidden
    EXPECT_FALSE(counter->activeSelf());
    auto gameData = std::make_shared<DBGameData>();
    gameData->data = std::make_shared<DBUserProperty>();
    gameData->data->bl_tester = 1;  // testers see every event running
    // With the tester flag in place the same call as before now shows the counter, so the running
    // event is what makes the difference.
    DBHelper::ReplaceGameData(gameData);
    story->UpdateCoinCollected(12);
    EXPECT_TRUE(counter->activeSelf());
    EXPECT_EQ(count->GetText(), "4");

    // The hero card and class badge show a copy of the run's hero.
    auto* hero = engine::GameObject::Create("Hero")->AddComponent<HeroController>();
    hero->m_HeroData = std::make_shared<HeroModel>();
    hero->m_HeroData->m_Name = "Hank";
    hero->m_HeroData->m_HeroClass = HeroClass::Assault;
    story->m_Hero = hero;
    auto* card = engine::GameObject::Create("Card")->AddComponent<ItemHero>();
    card->txtName = engine::GameObject::Create("Name", card->GetTransform())->AddComponent<engine::Text>();
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<UIHeroClass>();
    badge->txtClass = engine::GameObject::Create("Label", badge->GetTransform())->AddComponent<engine::Text>();
    story->m_ItemHero = card;
    story->m_UIHeroClass = badge;
    story->ShowHeroCard();
    ASSERT_TRUE(card->m_HeroData);
    // A separate object, so changes made to the card's model do not reach the hero that is
    // playing.
    EXPECT_NE(card->m_HeroData, hero->m_HeroData);
    // The model's name is Hank; the card puts it in capitals for display.
    EXPECT_EQ(card->txtName->GetText(), "HANK");
    EXPECT_EQ(badge->txtClass->GetText(), "ASSAULT");

    // The star panel's button hides a shown panel and shows a hidden one, with the shipped animations.
    const auto to = m_Dir / "assets" / "UI" / "Anim";
    std::filesystem::create_directories(to);
    // Assets are read from the test's own folder here, so the shipped animation has to be copied
    // there before the controller is loaded.
    std::filesystem::copy_file(std::filesystem::path(GAME_ASSETS_DIR) / "UI/Anim/StarPanel.json", to / "StarPanel.json");
    engine::GameObject* stars = engine::GameObject::Create("StarPanel");
    // The animator sits on the parent while the animation switches this child on and off, so the
    // button's effect is read from the child.
    engine::GameObject* panel = engine::GameObject::Create("Panel", stars->GetTransform());
    auto* animator = stars->AddComponent<engine::StateAnimator>();
    animator->SetController(engine::AnimatorStates::LoadResource("UI/Anim/StarPanel"));
    ASSERT_TRUE(animator->GetController());
    story->m_AnimStarPanel = animator;
    EXPECT_TRUE(story->m_IsShowStarPanel);
    story->OnClickStarPanel();
    // The flag and the animator's state change within the click, but the child is switched off by
    // the animation itself, hence the step of 0.3 before it is checked.
    EXPECT_FALSE(story->m_IsShowStarPanel);
    EXPECT_EQ(animator->CurrentState(), "anim_hide");
    Step(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    story->OnClickStarPanel();
    EXPECT_TRUE(story->m_IsShowStarPanel);
    EXPECT_EQ(animator->CurrentState(), "anim_show");
    Step(0.3f);
    EXPECT_TRUE(panel->activeSelf());
    // The show animation must end at full size; a panel that is active but still shrunken would
    // pass the check before this one.
    EXPECT_FLOAT_EQ(panel->GetTransform()->GetLocalScale().x, 1);
}

}  // namespace
