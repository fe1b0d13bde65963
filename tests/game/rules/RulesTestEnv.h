#pragma once
// A temporary data folder with an open database, a player with game data, a stored token, the client's
// fake transport, and the queue manager on a hand-driven clock.
#include "game/net/NetTestEnv.h"

#include "data/tables/DBGameConfig.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Platform.h"
#include "rules/OfflineLogic.h"
#include "rules/RandomItemCache.h"
#include "rules/RulesQueries.h"
#include "rules/TaskCreator.h"
#include "rules/UpdateTaskMgr.h"

class RulesTestEnv : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        m_Net.Install();
        OpenDb();
        engine::SetInternetReachable(true);
        RulesQueries::SeedRandom(7);
        RandomItemCache::ResetForTests();
        UpdateTaskMgr::ResetForTests();
        UpdateTaskMgr::getInstance().SetClock([this] { return m_Clock; });
        UpdateTaskMgr::getInstance().Update();  // the manager starts at time 0
        DBHelper::SavePlayerId("player-1");
        auto player = std::make_shared<DBPlayer>();
        player->uid = "player-1";
        player->username = "Ann";
        DBHelper::SavePlayer(player);
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "gd-1";
        m_Game->playerUid = "player-1";
        m_Game->level = 1;
        m_Game->data = std::make_shared<DBUserProperty>();
        m_Game->stamina = std::make_shared<DBStamina>();
        DBHelper::ReplaceGameData(m_Game);
        APIHelper::SetPlayerToken("player-1|x|session-token");
    }

    void TearDown() override {
        PumpFor(0.02);
        UpdateTaskMgr::ResetForTests();
        RandomItemCache::ResetForTests();
        NetTestEnv::TearDown();
    }

    void Config(const std::string& name, const std::string& value) {
        auto row = std::make_shared<DBGameConfig>();
        row->id = ++m_ConfigId;
        row->name = name;
        row->value = value;
        DBHelper::AddNewItem(row);
    }

    // A game-data push reply holding the server's gold.
    void ReplyGold(int gold) {
        m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"gold":)" + std::to_string(gold) + "}}");
    }
    void ReplyRefused(int code) {
        m_Net.Reply(200, R"({"success":0,"error_code":)" + std::to_string(code) + "}");
    }

    static nlohmann::json BodyOf(const engine::HttpRequest& request) {
        return nlohmann::json::parse(request.body, nullptr, false);
    }
    size_t RequestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : m_Net.requests)
            if (r.url.find(path) != std::string::npos) ++n;
        return n;
    }

    RowList<DBUpdateTask> AllTasks() { return DBService::getInstance().GetList<DBUpdateTask>(); }
    size_t TasksNamed(const std::string& name) {
        size_t n = 0;
        for (const auto& task : AllTasks())
            if (task->name_code == name) ++n;
        return n;
    }

    // Steps the queue's clock in small increments up to `seconds` later, pumping replies.
    void Advance(double seconds) {
        double end = m_Clock + seconds;
        while (m_Clock < end - 1e-9) {
            m_Clock = std::min(end, m_Clock + 0.25);
            UpdateTaskMgr& mgr = UpdateTaskMgr::getInstance();
            mgr.Update();
            // A pass (the worker read and the request) finishes before game time moves on.
            PumpUntil([&mgr] {
                mgr.Update();
                return !mgr.hasTaskRunning;
            });
        }
    }

    std::shared_ptr<DBGameData> m_Game;
    double m_Clock = 0;
    int m_ConfigId = 0;
};
