// The "TestEnemy" bench: its kinds come from the scene and from every kind list of its folder, its points
// are laid out from the count alone inside the frames the on-screen controls leave free, and its labels
// never cover one another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaDirector.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(engine::Vec2 p, const std::vector<engine::Rect>& frames) {
    for (const engine::Rect& f : frames)
        if (p.x >= f.x - 1e-3f && p.x <= f.x + f.w + 1e-3f && p.y >= f.y - 1e-3f && p.y <= f.y + f.h + 1e-3f) return true;
    return false;
}

TEST(TestEnemyBenchLists, ALineGivesACodeAndTheRestOfTheLineIsItsLabel) {
    const auto kinds = TestEnemyDirector::ParseKindList(
        "# a comment\n\nplant_1_0_12   Spitter  \n  spider_1_0_0\tBig spider # the wall crawler\nblood_mother\n   \n"
        "cloud_boss  Glalie  | tall\n");
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[3].code, "cloud_boss");
    EXPECT_EQ(kinds[3].label, "Glalie");
    EXPECT_TRUE(kinds[3].tall);
    EXPECT_FALSE(kinds[0].tall);
    EXPECT_EQ(kinds[0].code, "plant_1_0_12");
    EXPECT_EQ(kinds[0].label, "Spitter");
    EXPECT_EQ(kinds[1].code, "spider_1_0_0");
    EXPECT_EQ(kinds[1].label, "Big spider");
    EXPECT_EQ(kinds[2].label, "blood_mother") << "without a label the code shows";
}

TEST(TestEnemyBenchLayout, EveryCountGetsDistinctCellsInsideTheFrames) {
    const std::vector<engine::Rect> frames{{-16, 8, 19, 9}, {3, 13, 13, 4}, {-7, 2, 10, 5.5f}};
    const engine::Vec2 cell{2.7f, 2.6f};
    for (int count : {1, 7, 34, 50, 80}) {
        SCOPED_TRACE(count);
        const auto points = TestEnemyDirector::LayOut(count, frames, cell);
        ASSERT_EQ(static_cast<int>(points.size()), count);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_TRUE(Inside(points[i], frames)) << i;
            for (size_t j = i + 1; j < points.size(); ++j) {
                const engine::Vec2 d = points[i] - points[j];
                EXPECT_TRUE(std::abs(d.x) > 0.5f || std::abs(d.y) > 0.5f) << i << " and " << j << " share a cell";
            }
        }
    }
    // Highest cells first, left to right within a height.
    const auto points = TestEnemyDirector::LayOut(34, frames, cell);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(points[i].y < points[i - 1].y - 1e-3f ||
                    (std::abs(points[i].y - points[i - 1].y) <= 1e-3f && points[i].x > points[i - 1].x));
    EXPECT_TRUE(TestEnemyDirector::LayOut(0, frames, cell).empty());
    EXPECT_TRUE(TestEnemyDirector::LayOut(5, {}, cell).empty()) << "no frame, no room";
}

class TestEnemyBenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Data = std::filesystem::temp_directory_path() / ("test_enemy_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Data);
        std::filesystem::create_directories(m_Data);
        DBService::SetPackagedDatabasePath(std::string(GAME_BUILD_DIR) + "/rqm_database.db");
        DBHelper::ResetForTests();
    }
    void TearDown() override {
        DBHelper::ResetForTests();
        std::filesystem::remove_all(m_Data);
    }
    std::filesystem::path m_Data;
};

// Every kind of every list in the folder stands on the bench, once, with its label; after every kind has
// come out, no two labels overlap and each stands over its own enemy within the view.
TEST_F(TestEnemyBenchTest, EveryListedKindStandsOnItsPointWithALabelNoOtherCovers) {
    arena::ArenaHarness arena(GAME_ASSETS_DIR, m_Data.string());
    ASSERT_TRUE(arena.LoadArena("TestEnemy"));
    auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
    ASSERT_NE(bench, nullptr);
    std::vector<std::string> listed;
    for (const std::string& path : engine::Resources::ListAll<engine::TextAsset>(bench->m_KindFolder))
        for (const auto& kind : TestEnemyDirector::ParseKindList(engine::Resources::Load<engine::TextAsset>(path)->text))
            listed.push_back(kind.code);
    ASSERT_GE(listed.size(), 30u);
    EXPECT_EQ(bench->m_Kinds, listed) << "the lists' kinds, in file and line order";
    ASSERT_EQ(bench->Spawns().size(), listed.size());
    ASSERT_EQ(bench->Labels().size(), listed.size());

    arena.Frames(static_cast<int>((0.5f + bench->m_SpawnGap * static_cast<float>(listed.size()) + 2) * 60));
    const std::vector<engine::Rect> frames = bench->Frames();
    std::vector<engine::Rect> boxes;
    int held = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        ArenaEnemySpawn* spawn = bench->Spawns()[i].Get();
        ASSERT_NE(spawn, nullptr);
        EXPECT_TRUE(Inside(spawn->GetTransform()->GetPosition().xy(), frames)) << listed[i] << " has its point in a frame";
        ZombieController* enemy = spawn->m_Enemy.Get();
        if (enemy && enemy->GetGameObject()->activeInHierarchy() && !enemy->IsDie()) {
            ++held;
            const engine::Vec2 d = enemy->GetTransform()->GetPosition().xy() - spawn->GetTransform()->GetPosition().xy();
            EXPECT_LT(d.Length(), bench->m_FlyerLift + 0.05f) << listed[i] << " is held on its point";
        }
        const std::optional<engine::Rect> box = bench->Labels()[i]->GetWorldBounds();
        ASSERT_TRUE(box.has_value()) << listed[i];
        boxes.push_back(*box);
    }
    EXPECT_GE(held, static_cast<int>(listed.size()) * 3 / 4) << "most kinds are out and standing";
    // No kind stands above a tall one.
    float lowestTall = 1e9f, highestOther = -1e9f;
    for (const std::string& path : engine::Resources::ListAll<engine::TextAsset>(bench->m_KindFolder))
        for (const auto& kind : TestEnemyDirector::ParseKindList(engine::Resources::Load<engine::TextAsset>(path)->text)) {
            const size_t i = static_cast<size_t>(std::find(listed.begin(), listed.end(), kind.code) - listed.begin());
            const float y = bench->Spawns()[i]->GetTransform()->GetPosition().y;
            (kind.tall ? lowestTall : highestOther) = kind.tall ? std::min(lowestTall, y) : std::max(highestOther, y);
        }
    EXPECT_LE(highestOther, lowestTall + 1e-3f) << "the tall kinds have the highest cells";
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << bench->m_Labels[i] << " covers " << bench->m_Labels[j];
}

}  // namespace
