// The perks of a run: eligibility against the held perks, the refresh of the selectable list and pools,
// the offers' draws, and what a taken perk leaves in the run.
#include <fstream>

#include "PerkRunFixture.h"
#include "run_ui/PerkModelQueries.h"

namespace perktest {
namespace {

// X is the perk under test in each row, and the three expected flags are judged apart, so a row
// shows which check fails. A stacking of 0 acts like 1: X is free while not held and full after
// one copy.
TEST_F(PerkRunTest, EligibilityOverStackExcludeAndRequireCases) {
    struct Case {
        const char* name;
        PerkRow perk;
        std::vector<std::string> held;  // collected, in order
        bool fullStack, excluded, requirementMet;
    };
    // Several requirements count by distinct perk, not by the number of held copies. X asking for
    // "A,B" against a held {A, A} has two matches but only one of the two perks, so it is not met,
    // while {A, B, B} meets it. Exclusions work the other way: one held perk out of the list is
    // enough.
    const std::vector<Case> cases{
        {"not held", {"X"}, {}, false, false, true},
        {"stacking 1 held once", {"X"}, {"X"}, true, false, true},
        {"stacking 2 held once", {"X", 2}, {"X"}, false, false, true},
        {"stacking 2 held twice", {"X", 2}, {"X", "X"}, true, false, true},
        {"stacking 0 not held", {"X", 0}, {}, false, false, true},
        {"stacking 0 held once", {"X", 0}, {"X"}, true, false, true},
        {"excluded by a held perk", {"X", 1, "", "B"}, {"B"}, false, true, true},
        {"exclusion of another perk", {"X", 1, "", "B"}, {"A"}, false, false, true},
        {"second of two exclusions", {"X", 1, "", "A,B"}, {"B"}, false, true, true},
        {"requirement not held", {"X", 1, "A"}, {}, false, false, false},
        {"requirement held", {"X", 1, "A"}, {"A"}, false, false, true},
        {"requirement held twice", {"X", 1, "A"}, {"A", "A"}, false, false, true},
        {"two requirements held", {"X", 1, "A,B"}, {"A", "B"}, false, false, true},
        {"two requirements, one held twice", {"X", 1, "A,B"}, {"A", "A"}, false, false, false},
        {"two requirements, one held", {"X", 1, "A,B"}, {"B"}, false, false, false},
        {"two requirements, one held twice and both", {"X", 1, "A,B"}, {"A", "B", "B"}, false, false, true},
    };
    for (const Case& c : cases) {
        // A and B get a stacking of 5, above the two copies a case holds at most, so X's own row
        // decides the outcome.
        GameDataManager& run = Load({c.perk, {"A", 5}, {"B", 5}});
        Hold(run, c.held);
        auto perk = DBHelper::GetPerkModelByNameCode("X");
        ASSERT_TRUE(perk) << c.name;
        EXPECT_EQ(GameDataManager::CheckIsFullStack(*perk), c.fullStack) << c.name;
        EXPECT_EQ(GameDataManager::CheckIsPerkExclude(*perk), c.excluded) << c.name;
        EXPECT_EQ(GameDataManager::CheckPerkRequire(*perk), c.requirementMet) << c.name;
        const bool eligible = !c.fullStack && !c.excluded && c.requirementMet;
        auto selectable = Codes(GameDataManager::GetAllPerkCanSelect());
        // Counting X instead of searching for it also catches a list that offers the same perk
        // twice.
        EXPECT_EQ(std::count(selectable.begin(), selectable.end(), "X"), eligible ? 1 : 0) << c.name;
    }
}

TEST_F(PerkRunTest, PassivePerksCountAsHeld) {
    GameDataManager& run = Load({{"X", 1, "A"}, {"A"}});
    // The perk goes straight into the passive list and m_ListPerks is left alone, so the
    // requirement can only be met through the passive side.
    run.m_ListPerksPassive.push_back(DBHelper::GetPerkModelByNameCode("A"));
    EXPECT_TRUE(GameDataManager::CheckPerkRequire(*DBHelper::GetPerkModelByNameCode("X")));
    EXPECT_EQ(Codes(run.GetListActivePerks()), (std::vector<std::string>{"A"}));
}

TEST_F(PerkRunTest, APerkDroppedAtARefreshStaysOutWhileAFreshJudgementListsIt) {
    GameDataManager& run = Load({{"X", 1, "A"}, {"A"}, {"B", 2}});
    // X's requirement is not held at the first refresh (at load): it leaves the selectable list.
    EXPECT_EQ(Sorted(Codes(run.m_ListAllPerksCanSelect)), (std::vector<std::string>{"A", "B"}));
    // Holding A meets X's requirement and also fills A's single stack, while B still has one of
    // its two copies free.
    Hold(run, {"A", "B"});
    run.RefreshListPerks();
    // RefreshListPerks narrows the list it already has: A leaves because it is full, and X does
    // not come back although it would now pass. GetAllPerkCanSelect judges the table anew, so X
    // shows up there.
    EXPECT_EQ(Codes(run.m_ListAllPerksCanSelect), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Sorted(Codes(GameDataManager::GetAllPerkCanSelect())), (std::vector<std::string>{"B", "X"}));
    // Draws are random, hence the repeats. Three perks are asked for while only B is selectable,
    // so there is room for X to slip in if a draw judged eligibility itself instead of using the
    // refreshed list.
    for (int i = 0; i < 20; ++i) {
        for (const auto& code : Codes(GameDataManager::GetRandomPerkForLevelUp(1, 3, {}))) EXPECT_NE(code, "X");
        for (const auto& code : Codes(GameDataManager::GetRandomPerkForAds(1, 3))) EXPECT_NE(code, "X");
    }
}

TEST_F(PerkRunTest, PoolsFollowTheirFlagsAndAnEmptyPoolTakesEveryPerk) {
    // The fifth value of a row puts a perk in the level-up pool and the sixth in the angel pool.
    // Late has its level-up flag set but must be missing from the full list, and so from the pools
    // too.
    GameDataManager& run = Load({{"L"}, {"G", 1, "", "", false, true}, {"Late", 1, "", "", true, false, false, 10, 9}});
    EXPECT_EQ(Codes(run.m_ListAllPerks), (std::vector<std::string>{"L", "G"}));
    EXPECT_EQ(Codes(run.m_ListPerksForLevelUp), (std::vector<std::string>{"L"}));
    EXPECT_EQ(Codes(run.m_ListPerksForAngel), (std::vector<std::string>{"G"}));
    // This is the empty-pool case: the ads pool ends up with the whole of m_ListAllPerks, so an
    // ads draw still has something to offer.
    EXPECT_EQ(Codes(run.m_ListPerksForAds), (std::vector<std::string>{"L", "G"}));
    // No lookup by code has run yet, so the entry must come from loading the table.
    EXPECT_TRUE(run.m_CachePerkData.count("G"));
}

TEST_F(PerkRunTest, LevelUpDrawUsesTheSelectableListWhenThePoolIsShortAndLeavesOutTheExcluded) {
    GameDataManager& run = Load({{"L1"}, {"L2"}, {"O1", 1, "", "", false}, {"O2", 1, "", "", false}});
    for (int i = 0; i < 30; ++i) {
        // The level-up pool holds exactly L1 and L2, enough for two, so O1 and O2 must stay out.
        // The result is sorted because the draw's order is random.
        auto two = Codes(GameDataManager::GetRandomPerkForLevelUp(1, 2, {}));
        EXPECT_EQ(Sorted(two), (std::vector<std::string>{"L1", "L2"}));
    }
    // Three is more than the pool's two perks, so the draw moves to the four selectable ones and
    // can fill the offer.
    auto all = Codes(GameDataManager::GetRandomPerkForLevelUp(1, 3, {}));
    EXPECT_EQ(all.size(), 3u);
    // With O1 left out only three perks remain for a request of four. The draw returns the shorter
    // offer and neither repeats a perk nor brings O1 back.
    auto excluded = GameDataManager::GetRandomPerkForLevelUp(1, 4, {DBHelper::GetPerkModelByNameCode("O1")});
    EXPECT_EQ(Sorted(Codes(excluded)), (std::vector<std::string>{"L1", "L2", "O2"}));
    // Leaving perks out must not touch the run's own list, or each offer would shrink the next
    // one.
    EXPECT_EQ(run.m_ListAllPerksCanSelect.size(), 4u);
}

TEST_F(PerkRunTest, AngelSecondPerkIsTheConfiguredOneOnlyWhileItIsEligible) {
    struct Case {
        const char* name;
        PerkRow heal;
        std::vector<std::string> held;
        int count;
        bool replaced;
    };
    // PerkHeal has its angel flag off, so it can reach an offer only by being put in the second
    // place. That needs a draw of two or more and a PerkHeal that is neither full nor excluded.
    const std::vector<Case> cases{
        {"eligible", {"PerkHeal", 5, "", "", false, false}, {}, 2, true},
        {"one-perk draw", {"PerkHeal", 5, "", "", false, false}, {}, 1, false},
        {"at full stack", {"PerkHeal", 1, "", "", false, false}, {"PerkHeal"}, 2, false},
        {"excluded", {"PerkHeal", 5, "", "G1", false, false}, {"G1"}, 2, false},
    };
    for (const Case& c : cases) {
        // G1 stacks to 9 so that holding it in the last case does not fill it. It excludes
        // PerkHeal there while the angel pool keeps its three perks.
        PerkRow g1{"G1", 9, "", "", false, true}, g2{"G2", 1, "", "", false, true}, g3{"G3", 1, "", "", false, true};
        GameDataManager& run = Load({g1, g2, g3, c.heal});
        Hold(run, c.held);
        for (int i = 0; i < 20; ++i) {
            auto offer = Codes(GameDataManager::GetRandomPerkForAngel(1, c.count));
            ASSERT_EQ(offer.size(), static_cast<size_t>(c.count)) << c.name;
            EXPECT_NE(offer[0], "PerkHeal") << c.name;
            if (c.count > 1) {
                // The comparison works in both directions: an eligible PerkHeal has to be second
                // in all twenty draws, not just in some, and an ineligible one in none.
                EXPECT_EQ(offer[1] == "PerkHeal", c.replaced) << c.name;
            }
        }
    }
}

TEST_F(PerkRunTest, ShuffledListIsTheEligiblePerksAtMostCount) {
    // C asks for Z, which is not held, so a request for five perks gives just A and B.
    Load({{"A"}, {"B"}, {"C", 1, "Z"}});
    EXPECT_EQ(GameDataManager::GetRandomPerkList(1).size(), 1u);
    EXPECT_EQ(Sorted(Codes(GameDataManager::GetRandomPerkList(5))), (std::vector<std::string>{"A", "B"}));
}

TEST_F(PerkRunTest, TakenPerksAreRecordedByKind) {
    GameDataManager& run = Load({{"A", 3}, {"B"}});
    auto instant = DBHelper::GetPerkModelByNameCode("B");
    // The flag is set on the looked-up model before it is added, because AddPerk decides by it: an
    // instant perk is recorded in neither list.
    instant->m_IsInstant = true;
    run.AddPerk(DBHelper::GetPerkModelByNameCode("A"), false);
    run.AddPerk(instant, false);
    // The second argument picks the list: true records the perk as passive. A then sits once in
    // each list, and GetListActivePerks returns both entries without merging them.
    run.AddPerk(DBHelper::GetPerkModelByNameCode("A"), true);
    EXPECT_EQ(Codes(run.m_ListPerks), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Codes(run.m_ListPerksPassive), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Codes(run.GetListActivePerks()), (std::vector<std::string>{"A", "A"}));
    run.ResetPerks();
    EXPECT_TRUE(run.GetListActivePerks().empty());
}

TEST_F(PerkRunTest, SavedRunRestoresItsCollectedPerksSkippingUnknownCodes) {
    GameDataManager& run = Load({{"A", 2}, {"B"}});
    // A is restored twice and reaches its stacking of 2, so it must also leave the selectable
    // list. The test calls no refresh itself, so parsing has to bring that list up to date. The
    // unknown code in the middle does not stop the entries after it.
    run.ParseListPerk({"A", "Gone", "A"});
    EXPECT_EQ(Codes(run.m_ListPerks), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(Codes(run.m_ListAllPerksCanSelect), (std::vector<std::string>{"B"}));
    // Each restored copy is its own object, so changing one does not change the other.
    EXPECT_NE(run.m_ListPerks[0], run.m_ListPerks[1]);
}

TEST_F(PerkRunTest, LookupsCopyTheCacheAndFallBackToBuiltInAssets) {
    GameDataManager& run = Load({{"PerkHeal"}});
    auto first = GameDataManager::GetPerkData("PerkHeal");
    ASSERT_TRUE(first);
    // The lookup returns a different object from the cached one, so a caller can change its perk
    // without altering the cache.
    EXPECT_NE(first, run.m_CachePerkData["PerkHeal"]);
    EXPECT_EQ(GameDataManager::GetPerkData("Missing"), nullptr);
    // A failed lookup leaves a key behind too. A present key in the cache therefore does not mean
    // that the perk exists.
    EXPECT_TRUE(run.m_CachePerkData.count("Missing"));

    // PerkBlast has no table row, so only the asset can supply it. PerkHeal is in both places, and
    // its asset sets m_IsInstant to true so that the flag tells which source answered.
    WriteAsset("Config/Perk/PerkBlast.json",
               R"({"type": "PerkConfig", "perkData": {"m_NameCode": "PerkBlast", "m_IsInstant": true}})");
    WriteAsset("Config/Perk/PerkHeal.json",
               R"({"type": "PerkConfig", "perkData": {"m_NameCode": "PerkHeal", "m_IsInstant": true}})");
    auto blast = GameDataManager::LoadPerkConfig("PerkBlast");
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->m_IsInstant);
    auto heal = GameDataManager::LoadPerkConfig("PerkHeal");
    ASSERT_TRUE(heal);
    EXPECT_FALSE(heal->m_IsInstant);  // the table's row comes first
    EXPECT_EQ(GameDataManager::LoadPerkConfig("Nowhere"), nullptr);
    EXPECT_EQ(GameDataManager::LoadPerkConfig(""), nullptr);
}

}  // namespace
}  // namespace perktest
