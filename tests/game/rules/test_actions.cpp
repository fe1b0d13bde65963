/*
 * Exercises the player's actions against a local database and a fake server: spending ruby, gold
 * and stamina, finishing worlds, equipping, levelling up and starting as a guest. An action
 * changes the device's own data first and then pushes it or leaves a task in the queue, so the
 * tests look at the balances, the request bodies and the queued rows. Gold travels as a change
 * that stays pending until a push succeeds, while ruby is sent as a balance. Replies are queued
 * before the call that will use them.
 */
#include "RulesTestEnv.h"

#include "data/DataEvents.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "rules/OfflineMgr.h"
#include "rules/UserData.h"
#include "app/GamePlayerPrefs.h"
#include "content/GameUtils.h"

namespace {

using Resp = DataServices::API::Response::BaseResponse;

class ActionsTest : public RulesTestEnv {
protected:
    // The base set-up opens the database, so it has to run before the story world is added.
    void SetUp() override {
        RulesTestEnv::SetUp();
        auto story = std::make_shared<DBWorldConfig>();
        story->id = 1;
        story->index = 1;
        story->type = "story";
        DBHelper::AddNewItem(story);
    }
};

// A gap of 0.5 counts as 1, so the player is never told to add too little, and a surplus gives 0
// rather than a negative number.
TEST_F(ActionsTest, ShortfallRoundsUp) {
    EXPECT_EQ(OfflineLogic::Shortfall(9.5, 9), 1);
    EXPECT_EQ(OfflineLogic::Shortfall(12, 9), 3);
    EXPECT_EQ(OfflineLogic::Shortfall(9, 10), 0);
}

// With 5 ruby in hand, each price is out of reach. The codes differ, 1900 for the revive and 26
// for the rest, and only two of the actions report what is missing: 8 - 5 = 3 for the gold, and
// 100 - 5 = 95 for the skip.
TEST_F(ActionsTest, RubyChargesRefuseWithoutChangingAnything) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Resp>()> run;
        int code;
        int rubyNeed;
    };
    m_Game->ruby = 5;
    m_Game->gold = 50;
    std::vector<Case> cases = {
        {"revive for ruby", [] { return OfflineLogic::UsingReviveRuby(6, 1); }, 1900, 0},
        {"reroll", [] { return OfflineLogic::DoRerollRuby(1, 6); }, 26, 0},
        {"claim all", [] { return OfflineLogic::DoClaimAllPerksRuby(1, 9); }, 26, 0},
        {"buy gold for ruby", [] { return OfflineLogic::BuyGoldRubyPopup(8, 100); }, 26, 3},
        {"battle-pass skip", [] { return OfflineLogic::ByPassBP(0, 10); }, 26, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = c.run();
        EXPECT_EQ(answer->success, 0);
        EXPECT_EQ(answer->error_code, c.code);
        EXPECT_EQ(answer->ruby_need, c.rubyNeed);
        EXPECT_EQ(m_Game->ruby, 5);
        EXPECT_EQ(m_Game->gold, 50);
    }
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(ActionsTest, RubyChargesSucceedAndPush) {
    m_Game->ruby = 20;
    // Queued before the charge, because the charge starts the push by itself.
    ReplyGold(0);
    auto answer = OfflineLogic::UsingReviveRuby(6, 2);
    EXPECT_EQ(answer->success, 1);
    EXPECT_EQ(m_Game->ruby, 14);
    // The charge is answered at once but the push leaves later, so its request has to be pumped
    // for. It carries the balance after the charge, 20 - 6 = 14.
    ASSERT_TRUE(PumpUntil([&] { return !m_Net.requests.empty(); }));
    auto body = BodyOf(m_Net.Last());
    EXPECT_EQ(body["asset_source"], "revive_ruby");
    EXPECT_EQ(body["ruby"], 14);
}

// Story worlds are paid in stamina and endless ones in gold, and a refusal leaves both as they
// were. Having exactly the price is enough: 5 of 5 passes and leaves 0.
TEST_F(ActionsTest, StartMissionChargesStaminaOrGold) {
    Config("stamina_mission", "5");
    DBWorldConfig story;
    story.type = "story";
    DBWorldConfig endless;
    endless.type = "endless";
    struct Case {
        const char* name;
        const DBWorldConfig* world;
        int stamina;
        int64_t gold;
        int ownPrice;
        bool ok;
        int code;
        int staminaAfter;
        int64_t goldAfter;
    };
    for (const Case& c : {Case{"story, exactly enough", &story, 5, 0, 0, true, 0, 0, 0},
                          Case{"story, short", &story, 4, 0, 0, false, 1803, 4, 0},
                          Case{"endless, own price 8", &endless, 0, 10, 8, true, 0, 0, 2},
                          Case{"endless, config price", &endless, 0, 4, 1, false, 1804, 0, 4}}) {
        SCOPED_TRACE(c.name);
        m_Game->stamina->value = c.stamina;
        m_Game->gold = c.gold;
        m_Game->data->endless_play_price = c.ownPrice;
        std::shared_ptr<Resp> record;
        bool ok = false;
        OfflineLogic::StartMission(*c.world, [&](bool o, int, std::shared_ptr<Resp> r) {
            ok = o;
            record = r;
        });
        // Checked without pumping, so the callback has to run before StartMission returns.
        ASSERT_TRUE(record);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(record->error_code, c.code);
        EXPECT_EQ(m_Game->stamina->value, c.staminaAfter);
        EXPECT_EQ(m_Game->gold, c.goldAfter);
    }
    // Only the one paid endless start counts. The refused one adds nothing, and neither do the
    // balances this loop writes straight into the row.
    EXPECT_EQ(TaskCreator::PendingGoldChange(), -8);
}

// The reward of 50 gold goes out as a change, while ruby goes out as the new balance, 10 + 3 = 13.
// The server answers 150, the same as 100 + 50 on the device. Winning world 1 at level 4 also
// records that level and makes world 2 the best world.
TEST_F(ActionsTest, FinishWorldGrantsAndTheServerAndDeviceAgree) {
    m_Game->gold = 100;
    m_Game->ruby = 10;
    OfferData reward;
    reward.gold = 50;
    reward.ruby = 3;
    reward.exp = 20;
    ReplyGold(150);
    std::shared_ptr<OfflineLogic::BaseRewardResponse> answer;
    OfflineLogic::FinishWorld(true, 1, 4, &reward, 0, [&](auto r) { answer = r; });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(answer->success, 1);
    auto body = BodyOf(m_Net.requests.at(0));
    EXPECT_EQ(body["gold_change"], 50);
    EXPECT_EQ(body["ruby"], 13);
    EXPECT_EQ(body["exp"], 20);
    EXPECT_EQ(m_Game->gold, 150);
    EXPECT_EQ(m_Game->ruby, 13);
    EXPECT_EQ(UserData::GetWorldLevelComplete(1), 4);
    EXPECT_EQ(UserData::GetBestWorld(), 2);
}

// The worlds that count end at the last one with rooms: winning it opens nothing and announces nothing,
// and the player stays in it; winning one before it opens the next.
TEST_F(ActionsTest, WinningTheLastWorldWithRoomsOpensNoWorldWithoutRooms) {
    int id = 0;
    // World 1 gets two rooms and world 3 none, so the available worlds must be counted as an
    // unbroken run from 1, not as the highest number or the number of rooms.
    for (int world : {1, 1, 2, 4}) {
        auto room = std::make_shared<DBRoom>();
        room->id = ++id;
        room->worldId = world;
        room->room_number = room->id;
        room->level_bucket = "A";
        DBHelper::AddNewItem(room);
    }
    EXPECT_EQ(GameUtils::GetMaxWorldAvail(), 2) << "world 3 has no rooms, so world 4 cannot be reached";

    UserData::SetWorldLevelComplete(1, 2, true);
    EXPECT_EQ(UserData::GetBestWorld(), 2);
    EXPECT_EQ(UserData::GetCurWorldID(), 2);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0), 1);
    // Cleared so that the next reading shows the effect of the second win alone.
    GamePlayerPrefs::SetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0);

    UserData::SetWorldLevelComplete(2, 1, true);
    EXPECT_EQ(UserData::GetWorldLevelComplete(2), 1);
    EXPECT_EQ(UserData::GetBestWorld(), 3) << "kept, so the next world opens once it has rooms";
    EXPECT_EQ(UserData::GetCurWorldID(), 2);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0), 0);
}

// Eight story worlds with rooms: each is playable once the one before it is won, each win announces the
// next world and moves the player to it, and winning world 8, the last, announces nothing and keeps the
// player there.
TEST_F(ActionsTest, EightWorldsOpenOneAfterAnotherAndTheLastOpensNothing) {
    for (int world = 1; world <= 8; ++world) {
        // World 1 already has its configuration from SetUp; each world still gets its room here.
        if (world > 1) {
            auto config = std::make_shared<DBWorldConfig>();
            config->id = world;
            config->index = world;
            config->type = "story";
            DBHelper::AddNewItem(config);
        }
        auto room = std::make_shared<DBRoom>();
        room->id = world;
        room->worldId = world;
        room->room_number = 1;
        room->level_bucket = "Start";
        DBHelper::AddNewItem(room);
    }
    // These hooks outlive the test, so a local object clears them on the way out, even when an
    // ASSERT returns early.
    DataEvents::BestWorld() = [] { return UserData::GetBestWorld(); };
    DataEvents::MaxWorldAvailable() = [] { return GameUtils::GetMaxWorldAvail(); };
    struct Restore {
        ~Restore() {
            DataEvents::BestWorld() = nullptr;
            DataEvents::MaxWorldAvailable() = nullptr;
        }
    } restore;
    ASSERT_EQ(GameUtils::GetMaxWorldAvail(), 8);
    EXPECT_TRUE(DBHelper::CanPlayWorld(1));
    EXPECT_FALSE(DBHelper::CanPlayWorld(2));
    for (int world = 1; world <= 8; ++world) {
        SCOPED_TRACE("world " + std::to_string(world) + " won");
        GamePlayerPrefs::SetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0);
        UserData::SetWorldLevelComplete(world, 1, true);
        // After world 8 this is 9, beyond the last world; the current world, checked below, stays
        // at 8.
        EXPECT_EQ(UserData::GetBestWorld(), world + 1);
        const bool last = world == 8;
        EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0), last ? 0 : 1);
        EXPECT_EQ(UserData::GetCurWorldID(), last ? 8 : world + 1);
        // Looks at all eight after each win, so a world that opens too early fails as well: after
        // world 3 is won, 1 to 4 are open and 5 to 8 are closed.
        for (int other = 1; other <= 8; ++other) EXPECT_EQ(DBHelper::CanPlayWorld(other), other <= world + 1) << other;
    }
}

// A refused push does not undo the reward. The caller learns of the failure, but the item is
// stored and the 50 gold stays pending until a later push takes it along.
TEST_F(ActionsTest, FailedRunEndPushIsReportedAndItsGoldWaitsForTheNextPush) {
    m_Game->gold = 100;
    OfferData reward;
    reward.gold = 50;
    auto item = std::make_shared<EquipmentItem>();
    item->e_name_code = "Sword";
    item->level = 1;
    reward.equipments = {item};
    ReplyRefused(2);
    std::shared_ptr<OfflineLogic::BaseRewardResponse> answer;
    OfflineLogic::FinishWorld(false, 1, 3, &reward, 0, [&](auto r) { answer = r; });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 2);
    // The answer says failure yet still carries the reward, so the result can be shown.
    ASSERT_TRUE(answer->data);
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 50);
    EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size(), 1u);
    auto tasks = AllTasks();
    // Only the new item waits in the queue; the refused push leaves no task of its own, and its
    // gold lives on in the pending amount.
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->name_code, TaskConstant::TASK_ADD_PLAYER_EQUIPMENT_ITEM);
    // The next push carries the waiting gold, and the device takes the server's balance.
    ReplyGold(150);
    bool done = false;
    TaskCreator::AddTaskUpdateGameData("home", 0, [&](bool, int, auto) { done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(BodyOf(m_Net.Last())["gold_change"], 50);
    // The pending amount is the device's own bookkeeping and must not be part of the data sent.
    // Once the push succeeds it drops to 0, so the same 50 cannot be sent twice.
    EXPECT_FALSE(BodyOf(m_Net.Last())["data"].dump().find("pending_gold_change") != std::string::npos);
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 0);
    EXPECT_EQ(m_Game->gold, 150);
}

TEST_F(ActionsTest, FinishWorldWithoutTokenKeepsTheGrant) {
    APIHelper::ClearPlayerToken();
    OfferData reward;
    reward.gold = 30;
    reward.ruby = 2;
    std::shared_ptr<OfflineLogic::BaseRewardResponse> answer;
    OfflineLogic::FinishWorld(true, 1, 1, &reward, 0, [&](auto r) { answer = r; });
    // No pumping here: without a token the answer comes during the call, with code 4. The ruby is
    // already on the balance and the gold waits as pending.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error_code, 4);
    EXPECT_EQ(m_Game->ruby, 2);
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 30);
}

TEST_F(ActionsTest, EquipKeepsAnItemInOneSlot) {
    auto own = std::make_shared<DBPlayerEquipmentItem>();
    own->uid = "g1";
    DBHelper::AddNewItem(own);
    EquipmentModel gear1{"g1", EquipmentType::gear, 1, 0, "Ring", 1};
    EquipmentModel gear2{"g2", EquipmentType::gear, 1, 0, "Ring", 1};
    OfflineLogic::DoEquip(gear1);
    OfflineLogic::DoEquip(gear2);
    OfflineLogic::DoEquip(gear1);  // again: must not end up in both slots
    auto set = RulesQueries::GetPlayerEquipment();
    // Adds two comparisons as 0 or 1, so the result is the number of slots holding g1; 2 would
    // mean the same ring is worn twice.
    int slotsWithG1 = (set->gear1 == "g1") + (set->gear2 == "g1");
    EXPECT_EQ(slotsWithG1, 1);
    EXPECT_EQ(AllTasks().size(), 1u);  // override rows of the worn set merge
    // Taking off an item that is not worn counts as done, not as an error.
    auto unequipNothing = OfflineLogic::DoUnEquip(EquipmentModel{"zz", EquipmentType::armor, 1, 0, "", 1});
    EXPECT_EQ(unequipNothing->success, 1);
}

TEST_F(ActionsTest, ByPassBPNeverChargesForATargetBelowTheTokens) {
    m_Game->ruby = 1000;
    m_Game->data->bp_token = 50;
    // The target of 40 lies under the 50 tokens already held, so there is nothing to buy and the
    // ruby stays at 1000.
    auto below = OfflineLogic::ByPassBP(0, 40);
    EXPECT_EQ(below->success, 0);
    EXPECT_EQ(m_Game->ruby, 1000);
    ReplyGold(0);
    auto skip = OfflineLogic::ByPassBP(5, 80);
    EXPECT_EQ(skip->success, 1);
    // The skip costs 400 ruby. The balance of tokens becomes the target, 80, whereas the answer
    // holds only the gain, 80 - 50 = 30.
    EXPECT_EQ(m_Game->ruby, 600);
    EXPECT_EQ(m_Game->data->bp_token, 80);
    EXPECT_EQ(skip->data->bp_token, 30);
}

// With no configuration for rarity 9 there is no price to go by; the purchase is refused before
// anything is taken, even though 1000 buttons are in hand.
TEST_F(ActionsTest, BuySkinRefusesAMissingConfiguration) {
    DBSkin skin;
    skin.name_code = "S";
    skin.rarity = 9;
    DBHelper::SetSkinButton(1000);
    auto answer = OfflineLogic::BuySkin(skin);
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 4000);
    EXPECT_EQ(DBHelper::GetSkinButton(), 1000);
    EXPECT_FALSE(DBHelper::IsSkinUnlocked("S"));
}

TEST_F(ActionsTest, CheckLevelUpWalksTheLevelTable) {
    int id = 0;
    for (auto [level, xp, reward, amount] :
         {std::tuple{1, 100, "Ruby", 5}, std::tuple{2, 200, "Gold", 50}, std::tuple{3, 300, "Other", 7}}) {
        auto row = std::make_shared<DBPlayerLevel>();
        row->id = ++id;
        row->level = level;
        row->xp = xp;
        row->reward = reward;
        row->reward_amount = amount;
        DBHelper::AddNewItem(row);
    }
    // From level 1, 350 pays 100 and then 200, which reaches level 3 with 50 left, too little for
    // the 300 asked there. The rewards come from the rows of the levels left behind: 5 ruby from
    // level 1 and 50 gold from level 2.
    LevelUpData up = OfflineLogic::CheckLevelUp(1, 350);
    EXPECT_TRUE(up.can_level_up);
    EXPECT_EQ(up.next_level, 3);
    EXPECT_EQ(up.new_exp, 50);
    EXPECT_EQ(up.ruby_reward, 5);
    EXPECT_EQ(up.gold_reward, 50);
    // Level 4 has no row in the table, so no amount of experience moves the player on.
    LevelUpData none = OfflineLogic::CheckLevelUp(4, 100000);
    EXPECT_FALSE(none.can_level_up);
    EXPECT_EQ(none.next_level, 4);
    // 300 is exactly what level 3 asks; its reward kind "Other" is none of the three known ones
    // and adds to none of the sums.
    LevelUpData other = OfflineLogic::CheckLevelUp(3, 300);
    EXPECT_EQ(other.ruby_reward + other.gold_reward + other.stamina_reward, 0);
}

TEST_F(ActionsTest, NewGuestIsCompleteAndQueuesItsCreation) {
    // A task left by the previous player; it must be gone afterwards, which the count of two tasks
    // below confirms.
    TaskCreator::AddTaskUpdatePlayerData({{"username", "old"}});
    OfflineMgr::InitData();
    auto player = DBHelper::GetPlayer();
    ASSERT_TRUE(player);
    EXPECT_TRUE(engine::IsGuidText(player->uid));
    EXPECT_EQ(player->username, "Guest");
    auto gameData = DBHelper::GetGameData();
    ASSERT_TRUE(gameData);
    EXPECT_EQ(gameData->level, 1);
    EXPECT_EQ(gameData->playerUid, player->uid);
    EXPECT_EQ(UserData::GetDataString(UserData::BEST_WORLD_ROOM, ""), "0_0");
    EXPECT_EQ(UserData::GetBestWorld(), 1);
    auto heroes = DBHelper::GetListPlayerHeros();
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->hero_name_code, "Hank");
    auto tasks = AllTasks();
    ASSERT_EQ(tasks.size(), 2u);
    // The order matters: the server has to know the player before it is told which hero the player
    // uses.
    EXPECT_EQ(tasks[0]->name_code, TaskConstant::TASK_CREATE_PLAYER);
    EXPECT_EQ(tasks[1]->name_code, TaskConstant::TASK_UPDATE_HERO_ID);
    EXPECT_TRUE(APIHelper::GetPlayerToken().empty());
}

}  // namespace
