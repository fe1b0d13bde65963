// The reward presenter with and without an account level-up, the level-up popup, the flying reward
// icons and the counting label.
#include "HomeKitTestEnv.h"
#include "data/OfferData.h"
#include "data/tables/HeroTables.h"
#include "economy/ItemReward.h"
#include "economy/OfferMgr.h"
#include "economy/PopupChestOpen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "home/PopupPlayerLevelUp.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/RewardShower.h"

namespace {

using hometest::HomeKitTest;
using DataServices::API::Response::BaseRewardData;

// The level-up popup is reached through a function slot in APIHelper that outlives a single test.
// It is filled after the base set-up and emptied before the base tear-down, so the slot is set
// only while the kit environment exists.
class RewardTest : public HomeKitTest {
protected:
    void SetUp() override {
        HomeKitTest::SetUp();
        APIHelper::ShowAccountLevelUp() = &PopupPlayerLevelUp::OpenForNewLevel;  // as the game installs it
    }
    void TearDown() override {
        // Emptying the slot keeps a later fixture in the same process from opening this popup
        // through a pointer left behind here.
        APIHelper::ShowAccountLevelUp() = nullptr;
        HomeKitTest::TearDown();
    }
    // Writes three level rows with ids 1 to 3: level 1 with 100 xp, level 2 with 200 and level 3
    // with 300. Tests that expect a level-up call this once before showing the reward; a second
    // call would add the same ids again. The m_DbOpen flag guards against opening the database
    // twice.
    void AddLevels() {
        if (!m_DbOpen) OpenDb();
        m_DbOpen = true;
        int id = 0;
        for (auto [level, xp] : {std::pair{1, 100}, std::pair{2, 200}, std::pair{3, 300}}) {
            auto row = std::make_shared<DBPlayerLevel>();
            row->id = ++id;
            row->level = level;
            row->xp = xp;
            DBHelper::AddNewItem(row);
        }
    }
    // Sets the gold amount and leaves the other fields at their defaults, so the reward unfolds
    // into a single line. The one-cell check and the single-line reveal case both depend on that.
    static std::shared_ptr<BaseRewardData> Gold(int amount) {
        auto data = std::make_shared<BaseRewardData>();
        data->gold = amount;
        return data;
    }
    // The fields of this reply come back in the checks: new_level 2 becomes both the popup's text
    // and the stored level, and the reward of type 2 is expected to arrive as one ruby cell.
    static constexpr const char* kLevelUpReply =
        R"({"success":1,"data":{"new_level":2,"current_exp":20,"rewards":[{"type":2,"count":30}]}})";
};

// Runs the presenter once per remote setting. Experience is 0 and no level rows are added, so the
// level check after the reveal has nothing to act on and the request list must still be empty at
// the end.
TEST_F(RewardTest, PresenterPlaysTheConfiguredRevealAndAnswersThePlayersChoice) {
    GiveGameData(0, 1, 0);
    struct Case {
        int openType;
        bool first, second;
    };
    // Setting 0 opens PopupChestOpen and 1 opens PopupChestOpen2. Both 2 and -1 open neither, so
    // an unknown value means no reveal and an immediate None, not an error.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{-1, false, false}}) {
        SetRemote("chest_open_type", c.openType);
        RewardShower shower(Gold(250), true);
        engine::Task<OpenNextAction> shown = shower.ShowReward();
        EXPECT_EQ(static_cast<bool>(PopupChestOpen::instance), c.first) << c.openType;
        EXPECT_EQ(static_cast<bool>(PopupChestOpen2::instance), c.second) << c.openType;
        if (c.first || c.second) {
            // With a popup open the task has to stay pending, because its result is the button the
            // player presses. The two popups are answered with different buttons so that a
            // mixed-up result would show.
            EXPECT_FALSE(shown.IsDone());
            if (c.first) {
                EXPECT_FALSE(IsShown(PopupChestOpen::instance->btnGoToChest));  // go-to-chest disabled
                auto cells = PopupChestOpen::instance->rewardHolder->GetComponentsInChildren<ItemReward>();
                ASSERT_EQ(cells.size(), 1u);
                EXPECT_EQ(cells[0]->data.count, 250);
                PopupChestOpen::instance->ClickChange();
            } else {
                PopupChestOpen2::instance->ClickGoToChest();
            }
        }
        // No frame runs between the click and this check: the press itself completes the task. In
        // the cases without a popup, ShowReward has already finished by the time it returns.
        ASSERT_TRUE(shown.IsDone()) << c.openType;
        const OpenNextAction expected = c.first    ? OpenNextAction::ChangeItem
                                        : c.second ? OpenNextAction::GoToChest
                                                   : OpenNextAction::None;
        EXPECT_EQ(shown.GetResult(), expected) << c.openType;
        Frames(1);
    }
    EXPECT_TRUE(m_Requests.empty());  // no level reached: the server is not asked
}

// Experience 150 is past the 100 xp of level 1, so a level-up is due. The test fixes the order:
// reveal, player's answer, end of the await, server request, then the level-up popup.
TEST_F(RewardTest, PresenterLevelsTheAccountUpAfterTheRevealWhenTheExperienceAllowsIt) {
    APIHelper::SetPlayerToken("p1|dev|s");
    AddLevels();
    GiveGameData(0, 1, 150);
    // The reply is queued before anything is shown, so it is ready whenever the presenter sends
    // its request after the reveal.
    m_Replies.push_back(kLevelUpReply);
    SetRemote("chest_open_type", 0);
    RewardShower shower(Gold(10), true);
    engine::Task<OpenNextAction> shown = shower.ShowReward();
    EXPECT_TRUE(m_Requests.empty());  // nothing is asked before the reveal closes
    PopupChestOpen::instance->ClickOk();
    ASSERT_TRUE(shown.IsDone());
    // OK counts as no further wish, so the caller gets None, in contrast to the change and
    // go-to-chest buttons of the test above.
    EXPECT_EQ(shown.GetResult(), OpenNextAction::None);
    EXPECT_FALSE(PopupPlayerLevelUp::instance);  // the await ended before the level-up popup
    // The level-up goes on by itself after the caller's task has ended, so the test has to step
    // until the popup exists, with a limit of 50. Code that awaits ShowReward must not take its
    // end to mean that the level-up is over.
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(PopupPlayerLevelUp::instance); }, 50));
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_NE(m_Requests[0].find("/v2/player/levelup"), std::string::npos);
    PopupPlayerLevelUp* popup = PopupPlayerLevelUp::instance.Get();
    EXPECT_EQ(popup->txtLevelUp->GetText(), "2");
    EXPECT_FALSE(IsShown(popup->txtUnlockRoom));
    auto cells = popup->listRewardHolder->GetComponentsInChildren<ItemReward>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->data.type, static_cast<int>(RewardType::ruby));
    // The stored level moves from 1 to the reply's 2, so the popup and the saved game data agree.
    EXPECT_EQ(DBHelper::GetGameData()->level, 2);
}

// Experience is exactly the 100 xp of level 1 here, which pins the limit as inclusive: reaching
// the number is enough. Skipping the reveal must not skip the level check that follows it.
TEST_F(RewardTest, WithoutTheRevealThePresenterStillLevelsUp) {
    APIHelper::SetPlayerToken("p1|dev|s");
    AddLevels();
    GiveGameData(0, 1, 100);
    m_Replies.push_back(kLevelUpReply);
    RewardShower shower(Gold(10), true);
    // With this flag set, neither chest popup opens and the task is complete on return with None,
    // since there is no button to wait for.
    shower.disableChest = true;
    engine::Task<OpenNextAction> shown = shower.ShowReward();
    ASSERT_TRUE(shown.IsDone());
    EXPECT_EQ(shown.GetResult(), OpenNextAction::None);
    EXPECT_FALSE(PopupChestOpen::instance);
    EXPECT_FALSE(PopupChestOpen2::instance);
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(PopupPlayerLevelUp::instance); }, 50));
}

// Uses the same data as the successful case without a reveal, but the server refuses. The level
// must stay at 1, so the game data may not be raised before a good reply has come in.
TEST_F(RewardTest, AFailedLevelUpShowsNoLevelUpPopup) {
    APIHelper::SetPlayerToken("p1|dev|s");
    AddLevels();
    GiveGameData(0, 1, 100);
    m_Replies.push_back(R"({"success":0,"error_code":3})");
    RewardShower shower(Gold(10), true);
    shower.disableChest = true;
    engine::Task<OpenNextAction> shown = shower.ShowReward();
    StepUntil([&] { return m_Requests.size() == 1; }, 20);
    // A popup that must not appear can only be checked after it had time to do so, hence ten more
    // frames once the request has been waited for.
    Frames(10);
    EXPECT_FALSE(PopupPlayerLevelUp::instance);
    EXPECT_EQ(DBHelper::GetGameData()->level, 1);
}

// Covers both ways out of the await. OK yields true, while destroying the popup object yields
// false, so a caller is not left waiting when something else removes the popup.
TEST_F(RewardTest, LevelUpPopupAwaitEndsOnOkOrWhenThePopupGoesAway) {
    int headerRefreshes = 0;
    APIHelper::GetHooks().refreshHeader = [&] { ++headerRefreshes; };
    // A null reward list is valid input: the popup opens with an empty holder. The header is
    // refreshed once during opening, before any button is pressed.
    engine::Task<bool> closed = PopupPlayerLevelUp::OpenAsync(5, nullptr);
    PopupPlayerLevelUp* popup = PopupPlayerLevelUp::instance.Get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(headerRefreshes, 1);
    EXPECT_EQ(popup->txtLevelUp->GetText(), "5");
    EXPECT_TRUE(popup->listRewardHolder->GetComponentsInChildren<ItemReward>().empty());  // no rewards
    Frames(3);
    EXPECT_FALSE(closed.IsDone());
    // The logo appears once, then loops its idle animation.
    ASSERT_TRUE(popup->logoAnim && popup->logoAnim->skelGraphic);
    auto* logo = popup->logoAnim->skelGraphic->GetAnimationState();
    ASSERT_TRUE(logo && logo->GetCurrent(0));
    EXPECT_EQ(logo->GetCurrent(0)->AnimationName(), "appear_level_up_2");
    // Three frames have passed with the appear animation still current. Forty more carry the logo
    // past its end, and the entry then found on track 0 must be the looping idle one.
    Frames(40);
    ASSERT_TRUE(logo->GetCurrent(0));
    EXPECT_EQ(logo->GetCurrent(0)->AnimationName(), "idle_level_up_2");
    EXPECT_TRUE(logo->GetCurrent(0)->Loop());
    popup->ClickOk();
    ASSERT_TRUE(closed.IsDone());
    EXPECT_TRUE(closed.GetResult());
    EXPECT_FALSE(PopupPlayerLevelUp::instance);

    Frames(1);
    engine::Task<bool> dropped = PopupPlayerLevelUp::OpenAsync(6, nullptr);
    // Destroys the object directly instead of pressing OK, then runs a frame so that the removal
    // takes effect and the pending task is released.
    engine::Destroy(PopupPlayerLevelUp::instance->GetGameObject());
    Frames(1);
    ASSERT_TRUE(dropped.IsDone());
    EXPECT_FALSE(dropped.GetResult());
}

// The value decides the number of icons, each icon gets the whole-number share, and the last one
// also takes the remainder. For 499 that is ten icons: nine of 49 make 441 and the last carries
// 58. For 2000 it is 29 icons of 66, making 1914, and a last one of 86.
TEST_F(RewardTest, FlyingIconsSplitTheirValue) {
    struct Case {
        int value, icons, each, last;
    };
    // The pair 499 and 500 marks the step from 10 to 20 icons. A value smaller than the icon
    // count, such as 5, gives shares of 0 with all 5 on the last icon, and 0 still gives ten
    // icons.
    for (const Case& c : {Case{499, 10, 49, 58}, Case{500, 20, 25, 25}, Case{2000, 30, 66, 86}, Case{5, 10, 0, 5},
                          Case{0, 10, 0, 0}}) {
        std::vector<int> split = CountFXManager::SplitValue(c.value);
        ASSERT_EQ(static_cast<int>(split.size()), c.icons) << c.value;
        EXPECT_EQ(split.front(), c.each) << c.value;
        EXPECT_EQ(split.back(), c.last) << c.value;
        // Adding up the parts guards the rule that matters to the counter: no split may lose or
        // invent currency, whatever the rounding.
        int total = 0;
        for (int v : split) total += v;
        EXPECT_EQ(total, c.value);
    }
}

// Goes through the choice of destination in order: a registered counter, then the manager's own
// fallback, then none at all. Launch counts follow the split by value, so 600 sends 20 icons and
// 100 sends 10.
TEST_F(RewardTest, IconsFlyToTheRegisteredCounterOrToTheFallbackTarget) {
    CountFXManager* manager = CountFXManager::getInstance();
    ASSERT_TRUE(manager);
    Frames(1);  // pools made
    engine::GameObject* counter = engine::GameObject::Create("GoldCounter");
    auto* target = counter->AddComponent<engine::RectTransform>();
    target->SetSizeDelta({40, 40});
    manager->SetTargetTransform(target, CountType::Gold);
    // Counts icons in flight and not icon objects, because the pools hold icons before any launch
    // and keep them after landing.
    auto flying = [&] {
        int count = 0;
        for (CoinMoveFX* icon : manager->GetGameObject()->GetComponentsInChildren<CoinMoveFX>(false))
            count += icon->IsFlying() ? 1 : 0;
        return count;
    };
    manager->DoCountFX(10, 10, CountType::Gold, 600);
    EXPECT_EQ(flying(), 20);
    // Eighty frames are enough for the whole batch to land. Without the wait, icons of one launch
    // would be counted along with those of the next.
    Frames(80);
    EXPECT_EQ(flying(), 0);

    engine::Destroy(counter);  // a destroyed target counts as unregistered: the fallback is used
    Frames(1);
    manager->DoCountFX(10, 10, CountType::Gold, 100);
    EXPECT_EQ(flying(), 10);
    Frames(80);
    // Clears the fallback as well. The gold counter is already destroyed, so the launch has
    // nowhere to go and must be dropped quietly.
    manager->m_AvaTransform.Reset();
    manager->DoCountFX(10, 10, CountType::Gold, 100);
    EXPECT_EQ(flying(), 0);  // neither a target nor a fallback: nothing flies
    manager->DoCountFX(10, 10, CountType::Medal, 100);  // no template for medals
    EXPECT_EQ(flying(), 0);
}

// The return value tells the caller whether anything took off. Equipment alone gives false; a
// single ruby line beside an equipment line is enough for true.
TEST_F(RewardTest, RewardCellsFlyOnlyCurrencyKinds) {
    CountFXManager::getInstance();
    Frames(1);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::RectTransform>();
    std::vector<ItemRewardData> equipmentOnly(2);
    for (auto& line : equipmentOnly) line.type = static_cast<int>(RewardType::equipment), line.count = 1;
    OfferMgr::Show(equipmentOnly, panel->GetTransform(), false, nullptr);
    EXPECT_FALSE(CountFXManager::ShowFXCountRewards(panel->GetTransform()));

    std::vector<ItemRewardData> mixed(2);
    mixed[0].type = static_cast<int>(RewardType::equipment);
    mixed[1].type = static_cast<int>(RewardType::ruby);
    mixed[1].count = 40;
    Frames(1);
    OfferMgr::Show(mixed, panel->GetTransform(), false, nullptr);
    EXPECT_TRUE(CountFXManager::ShowFXCountRewards(panel->GetTransform()));
}

// Counting to 1000 moves in steps of 100, so the label shows eleven different texts including the
// starting 0. The finish callback must run once, and not again in frames after the target is
// reached.
TEST_F(RewardTest, CountingLabelCountsInStepsAndFinishesOnce) {
    engine::GameObject* object = engine::GameObject::Create("Counter");
    object->AddComponent<engine::RectTransform>();
    auto* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<CountingLabel>();
    label->SetValue(0);
    int finished = 0;
    label->CountTo(1000, 1.0f, [&] { ++finished; });
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // Stores a text only when it differs from the last one stored, so the expected list does
        // not depend on how many frames a step stays on show.
        if (shown.empty() || shown.back() != text->GetText()) shown.push_back(text->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "100", "200", "300", "400", "500", "600", "700", "800", "900",
                                               "1000"}));
    EXPECT_EQ(finished, 1);
    // The label must end at its normal size, whatever scaling it does while counting.
    EXPECT_EQ(object->GetTransform()->GetLocalScale(), (engine::Vec3{1, 1, 1}));
}

// An inactive label cannot play the count, so CountTo writes the final number straight away. The
// callback stays silent even sixty frames later, so callers must not hang required work on it when
// the label may be hidden.
TEST_F(RewardTest, CountingOnAHiddenLabelSetsTheNumberAtOnceWithoutFinishing) {
    engine::GameObject* object = engine::GameObject::Create("Counter");
    auto* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<CountingLabel>();
    object->SetActive(false);
    int finished = 0;
    label->CountTo(250, 1.0f, [&] { ++finished; });
    EXPECT_EQ(text->GetText(), "250");
    Frames(60);
    EXPECT_EQ(finished, 0);
}

}  // namespace

namespace {

// The one-by-one reveal: the first line when the chest opens, one more per Next, then the summary; Skip
// all goes to the summary at once; a single line shows OK at once and Next then does nothing.
TEST_F(RewardTest, RevealShowsLinesOneByOneThenTheSummary) {
    GiveGameData(0, 1, 0);
    SetRemote("chest_open_type", 1);
    // One reward object serves the first two cases, so a reveal that used up or changed its data
    // would break the second. Ruby is set before exp here but revealed after it: the order on show
    // is the popup's own, not the order of assignment.
    auto three = std::make_shared<BaseRewardData>();
    three->gold = 100;
    three->ruby = 5;
    three->exp = 30;
    struct Case {
        std::shared_ptr<BaseRewardData> reward;
        std::vector<std::string> presses;  // "next" or "skip"
        std::vector<RewardType> shown;      // the line on show after the opening and after each press
        size_t summaryCells;
    };
    // In the first case two presses bring exp and ruby and the third opens the summary, which adds
    // no entry to the list. In the second, skipping leaves gold as the only line seen, yet the
    // summary still has all three cells.
    const std::vector<Case> cases = {
        {three, {"next", "next", "next"}, {RewardType::gold, RewardType::exp, RewardType::ruby}, 3},
        {three, {"skip"}, {RewardType::gold}, 3},
        {Gold(40), {"next"}, {RewardType::gold}, 0},
    };
    for (const Case& c : cases) {
        RewardShower shower(c.reward, true);
        engine::Task<OpenNextAction> shown = shower.ShowReward();
        PopupChestOpen2* popup = PopupChestOpen2::instance.Get();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->CurrentLine(), nullptr) << "nothing before the chest opens";
        // Called directly in place of waiting for the chest animation to finish; from here on the
        // first line is on show.
        popup->ShowItemAfterAnim();
        std::vector<RewardType> seen;
        if (popup->CurrentLine()) seen.push_back(static_cast<RewardType>(popup->CurrentLine()->type));
        // The skip case also lists a single line, so the length of the list is not enough to
        // recognise a one-line reward. The zero in summaryCells tells them apart, and OK must be
        // visible right after the opening for that case alone.
        const bool single = c.shown.size() == 1 && c.summaryCells == 0;
        EXPECT_EQ(IsShown(popup->btnOk), single);
        for (const std::string& press : c.presses) {
            if (press == "next") popup->ClickNext();
            else popup->ClickSkipAll();
            // Once the summary is up there is no new line to record. Without this condition a
            // press that ends the reveal, or a Next that does nothing, could add the same line
            // twice.
            if (!popup->IsSummaryShown() && popup->CurrentLine()) seen.push_back(static_cast<RewardType>(popup->CurrentLine()->type));
        }
        EXPECT_EQ(seen, c.shown);
        EXPECT_TRUE(popup->IsSummaryShown());
        EXPECT_TRUE(IsShown(popup->btnOk));
        EXPECT_EQ(popup->LinesLeft(), 0u);
        if (c.summaryCells > 0) {
            EXPECT_FALSE(IsShown(popup->btnSkipAll));
            EXPECT_EQ(popup->rewardHolder->GetComponentsInChildren<ItemReward>().size(), c.summaryCells);
        }
        popup->ClickOk();
        Frames(30);
        ASSERT_TRUE(shown.IsDone());
        EXPECT_EQ(shown.GetResult(), OpenNextAction::None);
        Frames(1);
    }
}

}  // namespace

namespace {

// Each kind's title and info keys, and the cell's count: "∞" for unlimited stamina, no count background
// when the line hides its count.
TEST_F(RewardTest, RewardLinesNameTheirKeysAndDrawTheirCounts) {
    struct Case {
        RewardType type;
        std::string code, token;
        int rarity, itemId;
        const char* title;
        const char* info;
    };
    // Equipment without a code falls back to its rarity, giving equipment_random_4. With a code,
    // titles are lower-cased, but info keys differ: equipment gives info_sword_a, while material
    // and skin keep the capitals in info_m_Sword_A and skin_Ninja. A kind without keys returns
    // empty strings.
    const std::vector<Case> cases = {
        {RewardType::gold, "", "", 0, 0, "gold", "info_gold"},
        {RewardType::stamina, "", "", 0, 0, "stamina", "info_stamina"},
        {RewardType::equipment, "", "", 4, 0, "equipment_random_4", "info_equipment_random_4"},
        {RewardType::equipment, "Sword_A", "", 2, 0, "sword_a", "info_sword_a"},
        {RewardType::material, "Sword_A", "", 0, 0, "m_sword_a", "info_m_Sword_A"},
        {RewardType::element, "", "", 0, 1000, "element_1000", "info_element_1000"},
        {RewardType::key, "", "wood", 0, 0, "key_wood", "info_key_wood"},
        {RewardType::skin, "Ninja", "", 0, 0, "ninja", "skin_Ninja"},
        {RewardType::arena_token, "", "", 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        ItemRewardData line;
        line.type = static_cast<int>(c.type);
        // Code and token are assigned only when the case names one, so the other lines keep the
        // fields' default state, as a reward without them would.
        if (!c.code.empty()) line.e_name_code = c.code;
        if (!c.token.empty()) line.tokenName = c.token;
        line.rarity = c.rarity;
        line.itemId = c.itemId;
        EXPECT_EQ(ItemReward::TitleKey(line), c.title) << c.title;
        EXPECT_EQ(ItemReward::InfoKey(line), c.info) << c.info;
    }
    auto holder = engine::GameObject::Create("Holder");
    holder->AddComponent<engine::RectTransform>();
    struct Cell {
        RewardType type;
        int staminaType;
        bool hideCount;
        const char* count;
        bool countBackground;
    };
    // All three lines carry a count of 12. Stamina type 2 replaces it with the infinity sign and
    // type 1 prints it. Hiding the count takes away the background but still writes 12 into the
    // text.
    for (Cell c : std::vector<Cell>{{RewardType::stamina, 2, false, "\u221e", true},
                                    {RewardType::stamina, 1, false, "12", true},
                                    {RewardType::ruby, 1, true, "12", false}}) {
        ItemRewardData line;
        line.type = static_cast<int>(c.type);
        line.count = 12;
        line.stamina_type = c.staminaType;
        // The same holder is filled three times with no frame in between, and one cell is expected
        // each time. Show therefore may not leave earlier cells behind for the next call to find.
        OfferMgr::Show(std::vector<ItemRewardData>{line}, holder->GetTransform(), c.hideCount, nullptr);
        auto cells = holder->GetComponentsInChildren<ItemReward>();
        ASSERT_EQ(cells.size(), 1u);
        ItemReward* cell = cells[0];
        ASSERT_TRUE(cell->txtCount);
        EXPECT_EQ(cell->txtCount->GetText(), c.count);
        EXPECT_EQ(IsShown(cell->bgTextCount), c.countBackground);
    }
    engine::Destroy(holder);
    Frames(1);
}

}  // namespace
