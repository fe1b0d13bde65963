// A jet-race room is flown on the jet craft: entering one from a room on foot puts the hero on the craft,
// the next room on foot puts it back, and each new hero keeps the run's health and perks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "game/app/AppTestEnv.h"
#include "GameComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkStatSupport.h"
#include "roster/PenguinJetController.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/SceneStoryMode.h"

namespace {

// The tests walk one run through a series of rooms and look at the hero after each. EnterRoom sets
// the room's play type, lets the scene decide whether the current hero still fits, and then loads
// one if needed. The run's hero model sits in the GameDataManager singleton, which the scene
// shares with the perks.
class JetRaceHeroTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameComponents();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        // The manager is placed before the scene because the scene's hero is also published there;
        // the test compares the two references in each room.
        engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        m_Scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
        auto hero = std::make_shared<HeroModel>();
        hero->m_HeroClass = HeroClass::Hitman;
        hero->m_Name = hero->m_NameCode = "Lowkey";
        hero->m_HP = 400;
        hero->m_Dmg = 20;
        GameDataManager::getInstance()->m_CurHero = hero;
    }

    // The mission must be set first, since its play type decides between craft and walker.
    // ChangeHeroForRoom then runs before LoadHero, so a hero that no longer fits is dealt with
    // before the load.
    void EnterRoom(PlayType type) {
        m_Scene->m_CurMission = std::make_shared<RoomModel>();
        m_Scene->m_CurMission->m_PlayType = type;
        m_Scene->ChangeHeroForRoom();
        m_Scene->LoadHero();
    }

    // The cast yields null for a walker and for a null hero alike, so callers check for null
    // first.
    static bool IsCraft(HeroController* hero) { return dynamic_cast<PenguinJetController*>(hero) != nullptr; }

    SceneStoryMode* m_Scene = nullptr;
};

TEST_F(JetRaceHeroTest, TheHeroBoardsTheCraftForAJetRaceAndLeavesItAfterKeepingHealthAndPerks) {
    EnterRoom(PlayType::Normal);
    HeroController* onFoot = m_Scene->m_Hero.Get();
    ASSERT_NE(onFoot, nullptr);
    EXPECT_FALSE(IsCraft(onFoot));
    auto armor = std::make_shared<PerkModel>();
    armor->m_NameCode = "TestArmor";
    armor->m_MainStat = std::make_shared<PerkStatSupportModel>();
    armor->m_MainStat->m_SupportType = PerkStatSupportFromName("armor");
    armor->m_MainStat->m_SupportValue = 0.1f;
    GameDataManager::getInstance()->AddPerk(armor, false);
    // Asserted before the rooms begin: if the perk had not reached the first hero, the later armor
    // checks would say nothing about carrying it over.
    ASSERT_FLOAT_EQ(onFoot->m_HeroDataCurrent->m_Stat_Armor, 0.1f);
    const float hpMax = onFoot->m_HeroData->m_HP;
    // Well below the starting 400, so a rebuilt hero that came back with full health would be
    // caught.
    onFoot->m_HeroDataCurrent->m_HP = 150;

    struct Step {
        const char* room;
        PlayType type;
        // rebuilt is relative to the room just before: walker to walker keeps the object, walker
        // to craft replaces it, craft to craft keeps it, craft to walker replaces it.
        bool craft, rebuilt;
    };
    const Step steps[] = {{"a second room on foot", PlayType::Normal, false, false},
                          {"a jet race", PlayType::JetRace, true, true},
                          {"a second jet race", PlayType::JetRace, true, false},
                          {"back on foot", PlayType::Normal, false, true}};
    HeroController* before = onFoot;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.room);
        EnterRoom(step.type);
        // One frame passes before the checks, so health and perks must also survive the new hero's
        // first update, not just the load.
        engine::Engine::Instance().Frame(0.02f);
        HeroController* hero = m_Scene->m_Hero.Get();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(IsCraft(hero), step.craft);
        EXPECT_EQ(m_Scene->m_HeroIsCraft, step.craft);
        EXPECT_EQ(hero != before, step.rebuilt);
        // The manager's reference has to follow the swap, or code that reaches the hero through it
        // would still hold the old one.
        EXPECT_EQ(InGameManager::getInstance()->m_Hero.Get(), hero);
        EXPECT_FLOAT_EQ(hero->m_HeroData->m_HP, hpMax);
        EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 150);
        EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_Stat_Armor, 0.1f) << "the run's perk holds on the new hero";
        before = hero;
    }
}

}  // namespace
