// The in-run reward popups with their shipped templates over a standing hero in the play scene: the black
// market's stock, buys, rerolls and close; the hidden treasure's lock, spin and claim; the advert boost's
// wheel, claim and banner.
#include <filesystem>
#include <map>

#include "app/MyUtils.h"
#include "data/tables/DBGameData.h"
#include "data/tables/GachaTables.h"
#include "data/tables/RewardTables.h"
#include "economy/EconomyComponents.h"
#include "economy/EconomyEvents.h"
#include "economy/PopupAdBoost.h"
#include "economy/PopupBlackMarket.h"
#include "economy/PopupHiddenTreasure.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "game/hero/HeroFixture.h"
#include "game/perks/PerkRunFixture.h"
#include "home/HomeComponents.h"
#include "level/ItemSupport.h"
#include "level/LevelComponents.h"
#include "perks/ItemPerk.h"
#include "perks/PerkComponents.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "progression/ProgressionComponents.h"
#include "run/SceneStoryMode.h"

namespace {

using perktest::PerkRow;

// Shared fixture for these popup tests: it builds a run around one standing hero with fixed
// balances, so that every expected price and remainder can be worked out by hand. The starting
// figures are 1000 gold, 10 ruby and level 5.
class InRunRewardsTest : public herotest::HeroTest {
protected:
    // The order matters. The base fixture comes first because the later steps use its directory
    // and hero, component types are registered before objects carry them, and the shipped folders
    // are in place before a test asks for a popup.
    void SetUp() override {
        HeroTest::SetUp();
        RegisterRunComponents();
        RegisterPerkComponents();
        RegisterHomeComponents();
        RegisterProgressionComponents();
        RegisterEconomyComponents();
        // The tests run on the real templates, so a popup whose template needs something from
        // another folder needs that folder added here too.
        for (const char* folder : {"Prefabs/UI/InGame", "Prefabs/UI/Perk", "Prefabs/UI/Common", "Prefabs/UI/Items",
                                   "Prefabs/UI/Treasure", "Prefabs/UI/AdBoost", "Images", "Config/Perk", "Sprites/UI", "Physics"})
            CopyShipped(folder);
        m_Env.SetUp();
        m_Env.remoteDefaults["chest_open_type"] = 2;  // no reveal: a granted reward ends at once
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Env.remoteDefaults);
        // The play scene component exists before the hero is handed to InGameManager, so the
        // popups find a run in progress to pause and to give rewards to.
        engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
        m_Hero = StandingHero();
        // The popup tests read this hero's body type: Static while a popup is open, Dynamic once
        // it has closed.
        InGameManager::getInstance()->m_Hero = m_Hero;
        m_GameData = std::make_shared<DBGameData>();
        m_GameData->data = std::make_shared<DBUserProperty>();
        m_GameData->level = 5;
        m_GameData->gold = 1000;
        m_GameData->ruby = 10;
        DBHelper::ReplaceGameData(m_GameData);
        // This hook supplies the perks that can still be taken. Here it is answered by the real
        // run manager, so a perk offer draws on the two perks seeded below.
        EconomyEvents::SelectablePerks() = [] { return GameDataManager::GetAllPerkCanSelect(); };
        perktest::SeedPerks({{"PerkA"}, {"PerkB"}});
        GameDataManager& run = *GameDataManager::getInstance();
        // The run's perks are reset and then loaded after seeding, so the manager sees PerkA and
        // PerkB and starts with nothing picked. Tests that compare the whole picked list with one
        // code depend on that empty start.
        run.ResetPerks();
        run.LoadAllPerksData();
    }

    // Undoes SetUp from the outside in: the economy hooks first, then the environment, and the
    // base fixture last, as the others were set up on top of it.
    void TearDown() override {
        EconomyEvents::ResetForTests();
        m_Env.TearDown();
        HeroTest::TearDown();
    }

    // Mirrors one shipped folder into the test's own asset directory under the same relative path.
    // Existing files are overwritten, so overlapping folders or a second call do not fail.
    void CopyShipped(const std::string& folder) {
        const auto from = std::filesystem::path(GAME_ASSETS_DIR) / folder;
        const auto to = m_Dir / "assets" / folder;
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                            std::filesystem::copy_options::overwrite_existing);
    }

    // Adds one offer to MerchantT's stock. The upper bound behaves as exclusive: the tests pass
    // max = min + 1 and expect exactly min, so (2, 3) gives a count of two and (1, 2) a count of
    // one. Keep that gap at one wherever a test checks an exact price.
    void Stock(const std::string& type, int min, int max, const std::string& unit, int perkChance = 0) {
        auto row = std::make_shared<DBMerchantShop>();
        row->id = ++m_RowId;
        row->merchant_id = "MerchantT";
        row->type = type;
        row->min = min;
        row->max = max;
        row->price_unit = unit;
        row->perk_chance = perkChance;
        DBHelper::AddNewItem(row);
    }
    // Adds the price of a single piece, matched to an offer by type and currency. An offer's total
    // is this price times its count, so 120 gold with a count of two shows as 240.
    void Price(const std::string& type, const std::string& unit, int price) {
        auto row = std::make_shared<DBMerchantPrice>();
        row->id = ++m_RowId;
        row->type = type;
        row->price_unit = unit;
        row->price = price;
        DBHelper::AddNewItem(row);
    }

    // Returns the market's current cells. Fetch them again after a purchase, a reroll or a new
    // Show, since pointers from an earlier call may belong to cells that have been replaced.
    std::vector<MerchantItem*> Cells(PopupBlackMarket& popup) {
        Step(1);  // the cells of the last stock are gone at the end of the frame
        return popup.itemListHolder->GetComponentsInChildren<MerchantItem>(false);
    }
    // The handle is tested before it is used, so an empty one counts as not shown. Checking the
    // hierarchy also reports an object as hidden when one of its parents is switched off.
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    int Gold() { return DBHelper::GetGameData()->gold; }
    int Ruby() { return DBHelper::GetGameData()->ruby; }

    HeroController* m_Hero = nullptr;
    perktest::PerkTestEnv m_Env;
    // Kept so that a test can change a balance and store the record again through ReplaceGameData,
    // as the reroll test does with its ruby.
    std::shared_ptr<DBGameData> m_GameData;
    // Shared by Stock and Price and raised before each use, so the first row gets 9001 and no two
    // rows added by one test have the same id.
    int m_RowId = 9000;
};

// Follows one visit from opening to automatic close, with the same material offered for gold and
// for ruby. The hide callback is counted rather than flagged, so a double close would fail the
// test too.
TEST_F(InRunRewardsTest, BlackMarketListsItsStockAndSellsEachOfferOnce) {
    Stock("ComponentRainbow", 2, 3, "gold");
    Stock("ComponentRainbow", 1, 2, "ruby");
    Price("ComponentRainbow", "gold", 120);
    Price("ComponentRainbow", "ruby", 15);
    PopupBlackMarket* popup = PopupBlackMarket::getInstance();
    ASSERT_TRUE(popup);
    int hidden = 0;
    popup->Show("MerchantT", nullptr, [&] { ++hidden; }, nullptr);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_TRUE(InGameManager::IS_SHOWING_POPUP_PERK);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Static);
    EXPECT_TRUE(Shown(popup->rectBtnHolderRight)) << "merchant_reroll is 1 by default";

    std::vector<MerchantItem*> cells = Cells(*popup);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->txtPrice->GetText(), "240");
    EXPECT_EQ(cells[0]->txtCount->GetText(), "x2");
    EXPECT_EQ(cells[1]->txtPrice->GetText(), "15");
    EXPECT_EQ(cells[1]->txtCount->GetText(), "") << "a count of one shows no count";
    EXPECT_EQ(cells[1]->txtPrice->GetColor(), MyUtils::GetPriceColor(false)) << "10 ruby cannot pay 15";

    // Both offers sell the universal material, so they share one mark: buying one sells both.
    cells[0]->Click();
    // The purchase gets a few frames to run through before the balance and the closed state are
    // read.
    Step(3);
    EXPECT_EQ(Gold(), 1000 - 240);
    EXPECT_TRUE(popup->IsFinishBuy());
    EXPECT_FALSE(popup->IsShowing()) << "a sold-out market closes";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Dynamic);
    EXPECT_FALSE(InGameManager::IS_SHOWING_POPUP_PERK);
}

// Pairs an offer the player cannot afford with one he can. The refused click must leave balance,
// stock and popup as they were, and the perk purchase must then still work in the same visit.
TEST_F(InRunRewardsTest, BlackMarketRefusesWhatThePlayerCannotPayAndSellsAPerkOffer) {
    Stock("ComponentRainbow", 1, 2, "ruby");
    Stock("Perk", 1, 2, "gold", 10000);  // always a perk while a level-up perk can be taken
    Price("ComponentRainbow", "ruby", 15);
    Price("Perk", "gold", 300);
    PopupBlackMarket* popup = PopupBlackMarket::getInstance();
    popup->Show("MerchantT", nullptr, nullptr, nullptr);
    std::vector<MerchantItem*> cells = Cells(*popup);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(popup->currentMerchantItems[1].item_type, "Perk");
    EXPECT_TRUE(cells[1]->itemPerk->GetGameObject()->activeSelf());
    EXPECT_FALSE(cells[1]->equipmentMaterial->GetGameObject()->activeSelf());

    cells[0]->Click();  // 15 ruby with 10
    Step(3);
    EXPECT_EQ(Ruby(), 10);
    EXPECT_FALSE(popup->IsFinishBuy());
    EXPECT_TRUE(popup->IsShowing());

    // Either seeded perk may be offered, so the code is read from the stock before the click and
    // later compared with the run's perk list.
    const std::string perk = popup->currentMerchantItems[1].item_id;
    cells[1]->Click();
    Step(3);
    // 1000 gold less the perk's price of 300.
    EXPECT_EQ(Gold(), 700);
    EXPECT_TRUE(popup->IsShowing()) << "an unsold offer keeps the market open";
    EXPECT_EQ(perktest::Codes(GameDataManager::getInstance()->m_ListPerks), std::vector<std::string>{perk});
    cells = Cells(*popup);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_FALSE(cells[1]->btnBuy->IsInteractable()) << "a bought offer's button is off";
    // Clicks the disabled button on purpose: a second sale would bring the gold down to 400.
    cells[1]->Click();
    Step(3);
    EXPECT_EQ(Gold(), 700) << "an offer sells once";
}

// Covers two visits to the same popup. The first ends by selling out and the second by Escape, so
// the hide callback has run twice by the end.
TEST_F(InRunRewardsTest, BlackMarketRerollsForRubyIntoAFreshStockAndClosesByEscape) {
    Stock("ComponentRainbow", 1, 2, "gold");
    Price("ComponentRainbow", "gold", 120);
    // The default 10 ruby would cover the first reroll at 5 but not the next at 15, so the test
    // starts with ample ruby.
    m_GameData->ruby = 100;
    DBHelper::ReplaceGameData(m_GameData);
    PopupBlackMarket* popup = PopupBlackMarket::getInstance();
    int hidden = 0;
    popup->Show("MerchantT", nullptr, [&] { ++hidden; }, nullptr);
    EXPECT_EQ(popup->txtRuby->GetText(), "5") << "the first reroll costs count*10+5 with count 0";
    Cells(*popup).front()->Click();
    Step(3);
    EXPECT_FALSE(popup->IsShowing()) << "its only offer sold";
    popup->Show("MerchantT", nullptr, [&] { ++hidden; }, nullptr);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_TRUE(Cells(*popup).front()->btnBuy->IsInteractable()) << "a new visit has a fresh stock";

    popup->ClickRerollRuby();
    // The reroll takes the 5 shown before it, 100 - 5 = 95. The count is then 1, so the next price
    // is 1*10+5 = 15.
    EXPECT_EQ(Ruby(), 95);
    EXPECT_EQ(popup->m_CountReRoll, 1);
    EXPECT_EQ(popup->txtRuby->GetText(), "15");
    EXPECT_EQ(Cells(*popup).size(), 1u);

    // Press and release are injected in separate frames, each opened with BeginFrame, so the popup
    // sees a complete key stroke. The release also keeps the key from staying down in the shared
    // input object.
    engine::Input::Instance().BeginFrame();
    engine::Input::Instance().InjectKeyDown(engine::KeyCode::Escape);
    Step(1);
    engine::Input::Instance().BeginFrame();
    engine::Input::Instance().InjectKeyUp(engine::KeyCode::Escape);
    Step(1);
    EXPECT_FALSE(popup->IsShowing()) << "Escape presses the leave button";
    EXPECT_EQ(hidden, 2);
}

// No stock rows are added here, so the same visit also covers an empty market: it counts as sold
// out but still opens and stays open, because no purchase has taken place to close it.
TEST_F(InRunRewardsTest, BlackMarketHidesItsRerollsWhenRemoteConfigSaysSo) {
    m_Env.remoteDefaults["merchant_reroll"] = 0;
    MyFirebase::LocalRemoteConfig::SetDefaults(&m_Env.remoteDefaults);
    PopupBlackMarket* popup = PopupBlackMarket::getInstance();
    popup->Show("MerchantT", nullptr, nullptr, nullptr);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_FALSE(Shown(popup->rectBtnHolderRight));
    EXPECT_TRUE(popup->IsFinishBuy()) << "an empty stock is sold out";
}

// Tests the stall without the real popup. The scene's hook is replaced by a stub that records the
// merchant id and keeps the close callback, so the test decides when the market closes and can
// check the stall before and after.
TEST_F(InRunRewardsTest, AMerchantStallOpensTheMarketOfItsMerchantAndLeavesWhenItCloses) {
    std::string opened;
    std::function<void()> close;
    SceneStoryMode::s_ShowBlackMarket = [&](const std::string& id, std::function<void()> onHide) {
        opened = id;
        close = std::move(onHide);
    };
    engine::GameObject* object = engine::GameObject::Create("Stall");
    auto* stall = object->AddComponent<ItemBlackMarket>();
    stall->merchantBoxId = "Merchant1";
    int finished = 0;
    stall->m_OnFinish.push_back([&](ItemSupportBase*) { ++finished; });
    stall->OnHeroTrigger(m_Hero);
    EXPECT_EQ(opened, "Merchant1");
    EXPECT_FALSE(stall->IS_ACTIVE) << "a second touch opens nothing";
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(stall->IS_FINISH);
    // The stub captures this test's local variables by reference, so it must not outlive the test.
    SceneStoryMode::s_ShowBlackMarket = nullptr;
}

// Walks the treasure through its states: locked with a spin button, spinning with neither spin nor
// close, then named with a claim button. The perk joins the run at the claim, not when the spin
// stops.
TEST_F(InRunRewardsTest, HiddenTreasureStaysLockedUntilAnAdvertThenSpinsToItsPerkWhichClaimingAdds) {
    TreasureResult won;
    won.perk = DBHelper::GetPerkModelByNameCode("PerkB");
    ASSERT_TRUE(won.perk);
    PopupHiddenTreasure* popup = PopupHiddenTreasure::getInstance();
    ASSERT_TRUE(popup);
    int hidden = 0;
    popup->Show(nullptr, won, [&] { ++hidden; }, 3, 1);
    ItemTreasure* treasure = popup->itemTreasure.Get();
    ASSERT_TRUE(treasure);
    EXPECT_TRUE(treasure->lockHolder->activeSelf());
    EXPECT_FALSE(treasure->txtName->GetGameObject()->activeSelf());
    EXPECT_TRUE(popup->btnSpin->activeSelf());
    EXPECT_FALSE(popup->btnClaim->activeSelf());
    EXPECT_TRUE(InGameManager::IS_SHOWING_POPUP_PERK);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Static);

    // The game's advert layer answers that no advert was shown: the treasure stays locked.
    popup->ClickSpin();
    // Two seconds is longer than a whole spin of about 1.33 s, so a spin started by mistake would
    // have finished and shown itself by now.
    Seconds(2);
    EXPECT_TRUE(treasure->lockHolder->activeSelf());
    EXPECT_TRUE(popup->btnSpin->activeSelf());

    popup->OnWatchAdComplete();  // what a watched advert runs
    EXPECT_FALSE(treasure->lockHolder->activeSelf());
    EXPECT_FALSE(popup->btnSpin->activeSelf());
    EXPECT_FALSE(popup->m_BtnClose->activeSelf());
    EXPECT_EQ(treasure->ColumnCells(), 21) << "the treasure won and 20 fillers";
    // 20 fillers passing at 15 cells a second take about 1.333 s. The two waits below straddle
    // that moment: 1.3 s is just short of it and 1.6 s is past it.
    EXPECT_NEAR(treasure->SpinSeconds(), 20 / 15.0f, 1e-4);
    EXPECT_FALSE(treasure->txtName->GetGameObject()->activeSelf()) << "the name waits for the spin's end";
    Seconds(1.3f);
    EXPECT_FALSE(popup->btnClaim->activeSelf()) << "still spinning";
    Seconds(0.3f);
    EXPECT_TRUE(popup->btnClaim->activeSelf());
    EXPECT_TRUE(treasure->txtName->GetGameObject()->activeSelf());
    EXPECT_EQ(treasure->txtName->GetText(), "PerkB");

    popup->ClickClaim();
    EXPECT_EQ(perktest::Codes(GameDataManager::getInstance()->m_ListPerks), std::vector<std::string>{"PerkB"});
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(InGameManager::IS_SHOWING_POPUP_PERK);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Dynamic);
    // The popup is gone one frame after the claim, so its pointer must not be used from here on.
    Step(1);
    EXPECT_FALSE(PopupHiddenTreasure::instance);
}

// Checks two ways out with a treasure of 150 gold: closing while it is locked and claiming it
// after the spin. Both must call the hide callback once, and the claim must leave the balance at
// its starting 1000.
TEST_F(InRunRewardsTest, HiddenTreasureClosesUnopenedAndAnItemTreasureGoesToThePlayScene) {
    TreasureResult won;
    won.offer = std::make_shared<OfferData>();
    won.offer->gold = 150;
    PopupHiddenTreasure* popup = PopupHiddenTreasure::getInstance();
    int hidden = 0;
    popup->Show(nullptr, won, [&] { ++hidden; }, 0, 0);
    popup->Hide();  // the close button before any advert
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Dynamic);
    // A frame passes before the popup is asked for again, so the second half does not work on the
    // one that was just closed.
    Step(1);

    popup = PopupHiddenTreasure::getInstance();
    popup->Show(nullptr, won, [&] { ++hidden; }, 0, 0);
    popup->OnWatchAdComplete();
    Seconds(1.5f);
    popup->ClickClaim();
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(Gold(), 1000) << "the play scene grants nothing for an item treasure";
}

// The chest's row lists one amount per world, {100, 150}. The stub counts a call only if the
// result carries an offer of exactly 100 gold, so a wrong amount or a missing offer leaves the
// counter at 0.
TEST_F(InRunRewardsTest, AHiddenChestWithATreasureOpensItAndFinishesWhenItCloses) {
    int shown = 0;
    std::function<void()> close;
    ItemHiddenChest::s_ShowTreasure = [&](const TreasureResult& result, std::function<void()> onHide, float, float) {
        shown += result.offer && result.offer->gold == 100 ? 1 : 0;
        close = std::move(onHide);
    };
    auto row = std::make_shared<DBTreasure>();
    row->item = "Gold";
    row->worlds = std::vector<int>{100, 150};
    engine::GameObject* object = engine::GameObject::Create("Chest");
    auto* chest = object->AddComponent<ItemHiddenChest>();
    // The treasure is set directly, so the outcome does not hang on how a chest would pick one.
    chest->m_Treasure = row;
    int finished = 0;
    chest->m_OnFinish.push_back([&](ItemSupportBase*) { ++finished; });
    chest->OnHeroTrigger(m_Hero);
    EXPECT_EQ(shown, 1) << "world 0 of the run gives the first amount";
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(finished, 1);
    ItemHiddenChest::s_ShowTreasure = nullptr;
}

// Adds three boost rows to the in-run fixture: one that adds lives, one that raises damage by a
// percentage and one whose stat is unknown. All three get a cell on the wheel, which is why the
// first test expects three.
class AdBoostPopupTest : public InRunRewardsTest {
protected:
    void SetUp() override {
        InRunRewardsTest::SetUp();
        Boost(1, "ExtraLife", "life", "add", {1});
        Boost(2, "AttackBoost", "atk_dmg", "percent", {10, 12, 15});
        Boost(3, "Broken", "no_such_stat", "add", {5});
    }
    // Stores a boost and keeps the same shared pointer under its name, so tests can pass it to a
    // popup and later compare by identity. The amounts are listed per world, and a world past the
    // end of the list takes the last one.
    std::shared_ptr<DBAdBoost> Boost(int id, const std::string& name, const std::string& stat, const std::string& op,
                                     std::vector<int> worlds) {
        auto row = std::make_shared<DBAdBoost>();
        row->id = id;
        row->name_code = name;
        row->stat = stat;
        row->op = op;
        row->weight = 30;
        row->e_worlds = std::move(worlds);
        DBHelper::AddNewItem(row);
        m_Boosts[name] = row;
        return row;
    }
    std::map<std::string, std::shared_ptr<DBAdBoost>> m_Boosts;
};

TEST_F(AdBoostPopupTest, TheWheelHidesTheBoostUntilAnAdvertThenClaimingAddsTheLives) {
    PopupAdBoost* popup = PopupAdBoost::getInstance();
    ASSERT_TRUE(popup);
    int hidden = 0;
    // ExtraLife has the single amount 1, and world 2 lies beyond that list, so the last value
    // applies and the texts below read +1.
    popup->Show(2, m_Boosts["ExtraLife"], [&] { ++hidden; });
    ItemAdBoost* wheel = popup->itemAdBoost.Get();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(popup->m_ListItemAdBoost.size(), 3u) << "one cell per boost row";
    EXPECT_TRUE(wheel->m_UnknowHolder->activeSelf());
    EXPECT_FALSE(wheel->txtName->GetGameObject()->activeSelf());
    EXPECT_TRUE(popup->btnSpin->activeSelf());
    EXPECT_FALSE(popup->btnClaim->activeSelf());
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Static);

    popup->ClickSpin();  // the game's advert layer shows no advert: nothing changes
    Seconds(2);
    EXPECT_TRUE(popup->btnSpin->activeSelf());
    EXPECT_TRUE(popup->m_BtnClose->activeSelf());
    EXPECT_TRUE(wheel->m_UnknowHolder->activeSelf());

    // Calls the handler for a watched advert directly, since ClickSpin gets no advert here.
    popup->OnWatched();
    EXPECT_FALSE(popup->m_BtnClose->activeSelf());
    EXPECT_FALSE(wheel->m_UnknowHolder->activeSelf());
    EXPECT_NEAR(wheel->SpinSeconds(), 20 / 15.0f, 1e-4);
    Step(2);
    EXPECT_EQ(wheel->StripPictures(), 20);
    EXPECT_FALSE(popup->btnSpin->activeSelf());
    // The margin is thin: two frames and 1.3 s have now been used of a spin of about 1.333 s.
    // Further steps added above could end the spin early and break the next check.
    Seconds(1.3f);
    EXPECT_FALSE(popup->btnClaim->activeSelf()) << "still spinning";
    Seconds(0.2f);
    ASSERT_TRUE(popup->btnClaim->activeSelf());
    EXPECT_EQ(wheel->txtName->GetText(), "ExtraLife +1");

    popup->ClickClaim();
    EXPECT_EQ(DBHelper::GetGameData()->revive, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Dynamic);
    EXPECT_FALSE(InGameManager::IS_SHOWING_POPUP_PERK);
    // The banner is looked for a moment after the claim, not in the same frame.
    Seconds(0.2f);
    ASSERT_TRUE(UIApplyAdBoost::instance);
    EXPECT_TRUE(UIApplyAdBoost::instance->GetGameObject()->activeSelf());
    EXPECT_EQ(UIApplyAdBoost::instance->lbMsg->GetText(), "ExtraLife +1");
    EXPECT_EQ(UIApplyAdBoost::instance->lbTitle->GetText(), "ExtraLife increase");
    Seconds(3);
    EXPECT_FALSE(UIApplyAdBoost::instance->GetGameObject()->activeSelf()) << "the banner leaves after 2 s";
}

// Applies boosts without the wheel first, then checks the cancel button. The damage check asks for
// a rise and not for an exact figure, so it does not pin down the 15 %.
TEST_F(AdBoostPopupTest, AStatBoostRaisesTheHeroForTheWorldAndAnUnknownStatGrantsNothing) {
    const float before = m_Hero->m_HeroDataCurrent->m_Dmg;
    PopupAdBoost::ApplyBoost(*m_Boosts["AttackBoost"], 5);  // beyond the list: its last value, 15 %
    EXPECT_GT(m_Hero->m_HeroDataCurrent->m_Dmg, before);
    const int revive = DBHelper::GetGameData()->revive;
    // An unknown stat must pass without an effect. The lives are compared with the value read just
    // before, so the check does not depend on where they started.
    PopupAdBoost::ApplyBoost(*m_Boosts["Broken"], 1);
    EXPECT_EQ(DBHelper::GetGameData()->revive, revive);

    PopupAdBoost* popup = PopupAdBoost::getInstance();
    int hidden = 0;
    popup->Show(1, m_Boosts["Broken"], [&] { ++hidden; });
    popup->ClickCancel();
    EXPECT_EQ(hidden, 1) << "cancel hides and hands the run back";
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Dynamic);
}

// Like the stall test, this replaces the popup by a stub and holds its close callback. The chest
// must hand over the very boost it was given and report that it has finished once that callback
// runs.
TEST_F(AdBoostPopupTest, AnAdvertChestOpensTheWheelOfItsBoost) {
    std::shared_ptr<DBAdBoost> opened;
    std::function<void()> close;
    ItemChestAdController::s_ShowAdBoost = [&](int, std::shared_ptr<DBAdBoost> boost, std::function<void()> onHide) {
        opened = std::move(boost);
        close = std::move(onHide);
    };
    // The boost type is put in the remote defaults before the chest is created, so the chest meets
    // it from the start.
    m_Env.remoteDefaults["ad_boost_type"] = 1;
    MyFirebase::LocalRemoteConfig::SetDefaults(&m_Env.remoteDefaults);
    auto* chest = engine::GameObject::Create("Chest")->AddComponent<ItemChestAdController>();
    chest->_adBoost = m_Boosts["AttackBoost"];
    int finished = 0;
    chest->m_OnFinish.push_back([&](ItemSupportBase*) { ++finished; });
    chest->OnHeroTrigger(m_Hero);
    EXPECT_EQ(opened, m_Boosts["AttackBoost"]);
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(finished, 1);
    ItemChestAdController::s_ShowAdBoost = nullptr;
}

}  // namespace
