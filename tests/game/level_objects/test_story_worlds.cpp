// The story worlds as shipped: every act table loads and every map it names builds its room data, a boss
// met before the last room keeping the run's one boss warning for the last; each story world with rooms
// has its rows in step (rooms numbered from 1 with a map for every bucket, the last a boss room, drops and
// milestones naming boxes that exist, a name and a world picture), and each world is harder and pays
// more than the one before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "game/app/AppTestEnv.h"
#include "GameComponents.h"
#include "level/SpawnRecords.h"
#include "run/GameDataManager.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"

namespace {

nlohmann::json Seed(const char* table) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/db/" + table + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<const RoomModel*> RoomsOf(const JsonActInfo& act) {
    std::vector<const RoomModel*> rooms;
    for (const auto* bucket : {&act.StartBucket, &act.ABucket, &act.BBucket, &act.CBucket, &act.ChessBucket,
                               &act.BossBucket, &act.AngelBucket})
        for (const RoomModel& room : *bucket) rooms.push_back(&room);
    return rooms;
}

class StoryWorldsTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameComponents();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
    }
    // The act table of world `n`, or nothing when the world has none.
    static std::optional<JsonActInfo> ActTable(int n) {
        auto text = engine::Resources::Load<engine::TextAsset>(GameDataManager::kActTablePrefix + std::to_string(n));
        if (!text) return std::nullopt;
        nlohmann::json j = nlohmann::json::parse(text->text, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return JsonActInfo::FromJson(j);
    }
};

TEST_F(StoryWorldsTest, EveryActTableLoadsAndEveryMapItNamesBuildsItsRoom) {
    std::vector<std::string> errors;
    engine::SetLogListener([&errors](engine::LogLevel level, std::string_view line) {
        // Content errors name their file (a wrong reference, an unknown field, a colour in the wrong form).
        if (level == engine::LogLevel::Error && line.find(".json:") != std::string_view::npos) errors.emplace_back(line);
    });
    struct ListenerReset {
        ~ListenerReset() { engine::SetLogListener(nullptr); }
    } reset;  // an assertion that ends the test early leaves no listener behind
    // A zone's tutorial shows only when its row has steps to show.
    std::set<std::string> tutorials;
    std::set<int> tutorialsWithSteps;
    for (const auto& step : Seed("DBTutorialAction")) tutorialsWithSteps.insert(step.value("tutorialId", -1));
    for (const auto& row : Seed("DBTutorial"))
        if (tutorialsWithSteps.count(row.value("tutorialId", -1))) tutorials.insert(row.value("name_code", ""));
    int tables = 0, jetRaces = 0;
    // Worlds are built in any order: a world without a table yet is skipped, not the end of the list.
    for (int n = 1; n <= 8; ++n) {
        if (!std::filesystem::exists(std::string(GAME_ASSETS_DIR) + "/" + GameDataManager::kActTablePrefix +
                                     std::to_string(n) + ".json"))
            continue;
        SCOPED_TRACE("act table " + std::to_string(n));
        std::optional<JsonActInfo> act = ActTable(n);
        ASSERT_TRUE(act) << "not JSON";
        ++tables;
        const auto rooms = RoomsOf(*act);
        EXPECT_GE(rooms.size(), 10u);
        EXPECT_EQ(act->StartBucket.size(), 1u);
        EXPECT_FALSE(act->BossBucket.empty());
        for (const RoomModel* room : rooms) {
            const std::string path = room->GetFullFilePath();
            SCOPED_TRACE(path);
            EXPECT_EQ(room->m_WorldID, n);
            auto map = engine::Resources::Load<engine::ObjectTemplate>(path);
            ASSERT_NE(map, nullptr);
            engine::GameObject* built = engine::Instantiate(map);
            auto* controller = built->GetComponent<MissionStoryModeController>();
            ASSERT_NE(controller, nullptr);
            ASSERT_TRUE(controller->ExtractMapData());
            EXPECT_EQ(controller->m_ListTrapController.size(), controller->m_RoomModel->m_ListTrapData.size());
            if (controller->m_RoomModel->m_PlayType == PlayType::JetRace) ++jetRaces;
            for (const auto& zone : controller->m_RoomModel->m_ListZoneData)
                if (!zone->m_TutNameCode.empty()) {
                    EXPECT_TRUE(tutorials.count(zone->m_TutNameCode)) << "zone tutorial " << zone->m_TutNameCode;
                }
            // The boss warning shows once per play scene: a boss fought halfway through a world comes
            // unannounced, or the warning would be spent before the world's last boss.
            const bool bossRoom = room->m_LevelBucket == LevelBucket::ABoss || room->m_LevelBucket == LevelBucket::Boss;
            for (const auto& zone : controller->m_RoomModel->m_ListZoneData)
                for (const auto& wave : zone->m_ListWaveData)
                    for (const auto& subwave : wave->m_ListSubwaveData)
                        for (const auto& group : subwave->m_ListGroupData)
                            if (group->IsBoss() && !bossRoom) {
                                EXPECT_FALSE(group->NEED_WARNING) << "a boss before the last room is announced";
                            }
            engine::Destroy(built);
            engine::Engine::Instance().Frame(0.02f);
        }
    }
    EXPECT_GE(tables, 8);
    EXPECT_GE(jetRaces, 1) << "no room is raced on the jet craft";
    for (const std::string& line : errors) ADD_FAILURE() << line;
}

TEST_F(StoryWorldsTest, EachStoryWorldsRowsAreInStep) {
    const nlohmann::json worlds = Seed("DBWorldConfig"), rooms = Seed("DBRoom"), boxes = Seed("DBGachaBox"),
                         achievements = Seed("DBAchievement"), texts = Seed("DBGameLanguage"), enemies = Seed("DBEnemy");
    ASSERT_TRUE(worlds.is_array() && rooms.is_array() && boxes.is_array() && achievements.is_array() &&
                texts.is_array() && enemies.is_array());
    std::set<std::string> boxIds, textCodes;
    for (const auto& box : boxes) boxIds.insert(box.value("boxId", ""));
    for (const auto& text : texts) textCodes.insert(text.value("name_code", ""));
    int withRooms = 0;
    // Per world with rooms: its easiest room's enemy health factor, and the gold and core XP its rooms pay.
    struct Scale {
        float easiest = 0;
        int gold = 0, xp = 0;
    };
    std::map<int, Scale> scales;
    for (const auto& world : worlds) {
        const int index = world.value("index", 0);
        if (world.value("type", "") != "story" || index < 1) continue;
        std::map<int, nlohmann::json> rows;
        for (const auto& room : rooms)
            if (room.value("worldId", -1) == index) rows[room.value("room_number", 0)] = room;
        if (rows.empty()) continue;
        ++withRooms;
        SCOPED_TRACE("world " + std::to_string(index));
        EXPECT_EQ(world.value("name_code", ""), "world_" + std::to_string(index));
        EXPECT_TRUE(textCodes.count("WORLD_" + std::to_string(index))) << "no name";
        EXPECT_TRUE(std::filesystem::exists(std::string(GAME_ASSETS_DIR) + "/Images/Kestrun/World/world_" +
                                            std::to_string(index) + ".png"))
            << "no world picture";
        // Rooms 0..n-1, each once, the first the start room and the last the boss room: the start room is
        // room 0, so the rooms that count for the run are numbered 1 to their count and none is lowered onto
        // another's number when it is reached (with the start room as room 1 the boss room took room 11's).
        EXPECT_EQ(rows.begin()->first, 0);
        EXPECT_EQ(rows.rbegin()->first, static_cast<int>(rows.size()) - 1);
        EXPECT_EQ(rows.begin()->second.value("level_bucket", ""), "Start");
        EXPECT_EQ(rows.rbegin()->second.value("level_bucket", ""), "ABoss");
        std::optional<JsonActInfo> act = ActTable(index);
        ASSERT_TRUE(act) << "a world with rooms has an act table";
        std::map<std::string, int> mapsOfBucket;
        for (const RoomModel* room : RoomsOf(*act))
            ++mapsOfBucket[room->m_FilePath.substr(room->m_FilePath.rfind('/') + 1)];
        float lastHp = -1;
        Scale& scale = scales[index];
        scale.easiest = rows.begin()->second.value("ehpi", 0.0f);
        for (const auto& [number, row] : rows) {
            SCOPED_TRACE("room " + std::to_string(number));
            const nlohmann::json pay = row.value("data", nlohmann::json::object());
            scale.gold += pay.value("gold_max", 0);
            scale.xp += pay.value("core_xp_max", 0);
            const std::string bucket = row.value("level_bucket", "");
            EXPECT_GT(mapsOfBucket[bucket], 0) << "no map for bucket " << bucket;
            EXPECT_GT(row.value("ehpi", 0.0f), lastHp) << "rooms get harder one after another";
            lastHp = row.value("ehpi", 0.0f);
            for (const auto& box : row.value("gachabox", nlohmann::json::array()))
                EXPECT_TRUE(boxIds.count(box.get<std::string>())) << "drop " << box;
        }
        // The world's room milestones pay boxes that exist and can be reached.
        int milestones = 0;
        for (const auto& achievement : achievements) {
            if (achievement.value("type", "") != "World" + std::to_string(index)) continue;
            ++milestones;
            EXPECT_TRUE(boxIds.count(achievement.value("gachabox", ""))) << achievement.value("achieveId", "");
            EXPECT_LT(achievement.value("value", 0), static_cast<int>(rows.size()));
        }
        if (index >= 3) {
            EXPECT_GT(milestones, 0);
        }
        // The boss room's map places a boss.
        const std::string bossPath = "LevelDesign/Level/StoryMode/Act_" + std::to_string(index) + "/ABoss";
        bool boss = false;
        for (const std::string& path : engine::Resources::ListAll<engine::ObjectTemplate>(bossPath)) {
            engine::GameObject* built = engine::Instantiate(engine::Resources::Load<engine::ObjectTemplate>(path));
            auto* controller = built->GetComponent<MissionStoryModeController>();
            if (controller && controller->ExtractMapData())
                for (const auto& zone : controller->m_RoomModel->m_ListZoneData)
                    for (const auto& wave : zone->m_ListWaveData)
                        for (const auto& subwave : wave->m_ListSubwaveData)
                            for (const auto& group : subwave->m_ListGroupData) boss = boss || group->IsBoss();
            engine::Destroy(built);
            engine::Engine::Instance().Frame(0.02f);
        }
        EXPECT_TRUE(boss) << "the boss room places no boss";
    }
    EXPECT_GE(withRooms, 8);
    // Each world is harder, and pays more, than the world before it that has rooms.
    for (auto it = scales.begin(); it != scales.end() && std::next(it) != scales.end(); ++it) {
        const auto& [index, scale] = *std::next(it);
        SCOPED_TRACE("world " + std::to_string(index) + " after world " + std::to_string(it->first));
        EXPECT_GT(scale.easiest, it->second.easiest);
        EXPECT_GT(scale.gold, it->second.gold);
        EXPECT_GT(scale.xp, it->second.xp);
    }
}

}  // namespace
