// Weighted perk draws.
#include <gtest/gtest.h>

#include "content/GameUtils.h"
#include "game/data/queries/QueryFixture.h"
#include "perks/PerkUtils.h"
#include "run_ui/PerkModel.h"

namespace {

// Builds perk lists whose weights sit in the database, where the draw looks them up by perk code.
// The fixed seed makes the random sequence the same on each run, so the statistical checks can't
// fail now and then.
class PerkDrawTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        GameUtils::SeedRandom(7);
    }

    // Perks with their weights for every world (a weight row per perk).
    PerkUtils::PerkList Weighted(const std::vector<std::pair<std::string, int>>& weights) {
        std::vector<std::shared_ptr<DBPerkChance>> rows;
        PerkUtils::PerkList perks;
        for (const auto& [code, weight] : weights) {
            auto row = std::make_shared<DBPerkChance>();
            row->id = static_cast<int>(rows.size()) + 1;
            row->perk = code;
            row->data = OrderedMap<int>{};
            // The key "0" is the fallback used for a world without a weight of its own.
            row->data->Set("0", weight);
            rows.push_back(row);
            auto perk = std::make_shared<PerkModel>();
            perk->m_NameCode = code;
            perks.push_back(perk);
        }
        Seed<DBPerkChance>(rows);
        return perks;
    }

    static std::vector<std::string> Codes(const PerkUtils::PerkList& perks) {
        std::vector<std::string> codes;
        for (const auto& perk : perks) codes.push_back(perk->m_NameCode);
        return codes;
    }
};

// A should win 1 / (1 + 3) = 0.25 of the draws. With 4000 draws the standard deviation is about
// 0.007, so the tolerance of 0.03 is more than four times that.
TEST_F(PerkDrawTest, ChancesFollowTheWeights) {
    auto perks = Weighted({{"A", 1}, {"B", 3}});
    int a = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        if (PerkUtils::RandomPerkByChance(perks, 1, 1).front()->m_NameCode == "A") ++a;
    EXPECT_NEAR(a / double(draws), 0.25, 0.03);
    // Drawing must leave the caller's list whole.
    EXPECT_EQ(perks.size(), 2u);
}

// A weight of -5 beside 3 must count as 0, leaving a total of 3 and not -2. Asking for 5 perks out
// of 2 returns both once, without repeats.
TEST_F(PerkDrawTest, WeightsOfZeroOrLessAreNeverDrawnAndTakeNoShare) {
    struct Case {
        std::vector<std::pair<std::string, int>> weights;
        int take;
        std::vector<std::string> expected;  // sorted
    };
    const std::vector<Case> cases{
        {{{"A", 0}, {"B", 0}}, 2, {}},
        {{{"A", -5}, {"B", 3}}, 1, {"B"}},
        {{{"A", -5}, {"B", 3}, {"C", 0}}, 3, {"B"}},
        {{{"A", 2}, {"B", 3}}, 5, {"A", "B"}},
        {{{"A", 2}, {"B", 3}}, 0, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto perks = Weighted(cases[i].weights);
        // One lucky draw could hide a mistake, so each case is repeated.
        for (int repeat = 0; repeat < 50; ++repeat) {
            auto codes = Codes(PerkUtils::RandomPerkByChance(perks, 1, cases[i].take));
            std::sort(codes.begin(), codes.end());
            EXPECT_EQ(codes, cases[i].expected) << "case " << i;
        }
    }
}

}  // namespace
