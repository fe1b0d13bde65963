/*
 * Resets the engine's global state before a test, then routes the hub's outside calls into this
 * fixture. A test puts true into m_Opens for a screen that should open, runs the hub, and checks
 * m_Asked or m_Urls for what was requested. The Add helpers insert table rows through DBHelper, so
 * they are called after SetUp and before the code that reads them.
 */
#pragma once
// The rules environment (database, player, game data, fake server) plus a fresh engine with the UI
// runtime and the hub's components, the real assets for templates, and every hub link replaced by a
// recorder, so a test sees which outside screen the hub asked for.
#include <map>
#include <string>
#include <vector>

#include "game/rules/RulesTestEnv.h"

#include "GameConnections.h"

#include "app/AppComponents.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/BattlePassTables.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/tween/TweenManager.h"
#include "home/HomeComponents.h"
#include "home/HomeLinks.h"
#include "home/SceneHome.h"
#include "run/GameDataManager.h"
#include "rules/UserData.h"
#include "app/GameEvent.h"
#include "app/NotificationCenter.h"

class HomeTestEnv : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        // The engine, tweens, pool and caches are shared by all tests in the process, so leftovers
        // are cleared before anything new is installed.
        engine::Engine::Instance().Reset();
        engine::TweenManager::Instance().KillAll();
        engine::ObjectPool::Instance().Clear();
        engine::Resources::ClearCache();
        engine::Sprite::ClearCache();
        engine::Time::SetTimeScale(1);
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        // The null argument means no render device: these tests run the interface without drawing.
        engine::InstallEngineRuntime(nullptr);
        RegisterAppComponents();
        RegisterHomeComponents();
        HomeLinks::Reset();
        InstallGameConnections();
        // This comes last because it assigns over the links set up before it; in the other order
        // the connections could replace the recorders.
        RecordLinks();
        SceneHome::FROM_SCENE.clear();
        MyUtils::ResetFormulasForTests();
        // A fixed server time keeps results that depend on the day or hour the same on every run.
        GameDataManager::getInstance()->m_ServerTime = engine::DateTime(2026, 3, 10, 12, 0, 0);
    }

    void TearDown() override {
        engine::Engine::Instance().Reset();
        // The recorders capture this fixture, so the links are dropped before it is destroyed.
        HomeLinks::Reset();
        RulesTestEnv::TearDown();
    }

    // Every link a test may look at answers as the stand-in does, and records that it was asked.
    void RecordLinks() {
        HomeLinks& links = HomeLinks::Get();
        auto note = [this](const std::string& what) { m_Asked.push_back(what); };
        // Reading m_Opens with operator[] adds a missing key as false, so a screen the test did
        // not mention answers that it did not open.
        links.comebackGiftCheck = [this, note] { note("comeback"); return m_Opens["comeback"]; };
        links.endlessRewardCheck = [this, note] { note("endless_reward"); return m_Opens["endless_reward"]; };
        // The key passed in is what gets recorded, but the answer comes from the single
        // "home_notice" entry. The tutorial link below uses its trigger for both.
        links.homeNoticeTrigger = [this, note](const std::string& key) { note(key); return m_Opens["home_notice"]; };
        links.startChestCheck = [this, note] { note("start_chest"); return m_Opens["start_chest"]; };
        links.triggerOffer = [this, note](engine::GameObject*) { note("offer"); return m_Opens["offer"]; };
        links.triggerTutorial = [this, note](const std::string& trigger) { note(trigger); return m_Opens[trigger]; };
        links.triggerSceneToHome = [this, note](const std::string& from, int level) {
            // Coming from "game" at level 3 is recorded, and answered, as "game_to_home_3".
            note(from + "_to_home_" + std::to_string(level));
            return m_Opens[from + "_to_home_" + std::to_string(level)];
        };
        // This query is answered but not recorded. The "opened_" prefix keeps a finished tutorial
        // apart from one that should open now.
        links.isTutorialOpened = [this](const std::string& name) { return m_Opens["opened_" + name]; };
        links.openTowerInfo = [note] { note("tower_info"); };
        links.openStoryMode = [note](bool) { note("story_mode"); };
        links.openUrl = [this](const std::string& url) {
            m_Urls.push_back(url);
            return true;
        };
        links.showReward = [note](HomeLinks::Reward, HomeLinks::Done done) {
            note("reward");
            // The reward screen counts as closed at once, so a flow waiting for it goes on within
            // the same call. The callback may be empty.
            if (done) done();
        };
    }

    void AddPlayerLevels(int count) {
        for (int level = 1; level <= count; ++level) {
            auto row = std::make_shared<DBPlayerLevel>();
            row->id = level;
            row->level = level;
            // The cost grows by 10 a level: 500 for level 1, 510 for level 2, 520 for level 3.
            row->xp = 500 + (level - 1) * 10;
            DBHelper::AddNewItem(row);
        }
    }

    std::shared_ptr<DBWorldConfig> AddWorld(int id, int index, const std::string& type = "story") {
        auto row = std::make_shared<DBWorldConfig>();
        row->id = id;
        row->index = index;
        row->type = type;
        // The name follows the index, not the id: id 7 with index 2 becomes "world_2".
        row->name_code = "world_" + std::to_string(index);
        DBHelper::AddNewItem(row);
        return row;
    }

    void AddRooms(int world, int count) {
        for (int n = 0; n < count; ++n) {
            auto row = std::make_shared<DBRoom>();
            // World 2 with three rooms gets ids 200, 201 and 202, numbered from room 0. More than
            // 100 rooms would run into the ids of the next world.
            row->id = world * 100 + n;
            row->worldId = world;
            row->room_number = n;
            row->data = std::make_shared<RoomData>();
            DBHelper::AddNewItem(row);
        }
    }

    void AddWorldAchievement(int id, int world, int value) {
        auto row = std::make_shared<DBAchievement>();
        row->id = id;
        // World 1 with value 10 gives "world1_room10", met when World1.Levels >= 10.
        row->achieveId = "world" + std::to_string(world) + "_room" + std::to_string(value);
        row->type = "World" + std::to_string(world);
        row->variable = "World" + std::to_string(world) + ".Levels";
        row->comparison = ">=";
        row->value = value;
        DBHelper::AddNewItem(row);
    }

    // Matches the whole recorded text and does not tell how often or in which order it was asked.
    bool Asked(const std::string& what) const {
        for (const auto& item : m_Asked)
            if (item == what) return true;
        return false;
    }

    std::map<std::string, bool> m_Opens;
    std::vector<std::string> m_Asked;
    std::vector<std::string> m_Urls;
};
