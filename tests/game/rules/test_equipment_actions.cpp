// Scrap, fuse and upgrade of equipment items: the server decides, the device reloads before it answers,
// every callback answers once with a record, and a refusal changes nothing on the device.
#include "RulesTestEnv.h"

#include "data/tables/DBPlayerEquipment.h"
#include "net/ErrorCode.h"
#include "progression/EquipmentUtils.h"

namespace {

using ScrapResp = OfflineLogic::ScrapEquipmentResponse;
using FuseResp = OfflineLogic::FuseResponse;
using UpgradeResp = OfflineLogic::UpgradeEquipmentResponse;

// What one record callback delivered, how often, and how many requests had been made by then.
template <class R>
struct Heard {
    // A count rather than a flag, so that a callback fired twice is noticed.
    int calls = 0;
    size_t requestsThen = 0;
    std::shared_ptr<R> record;
};

// Starts with three owned Rings, "a" in gear1, "b" in gear2 and "c" not worn. This lets a test see
// separately whether an action touched the item rows or the worn set.
class EquipmentActionsTest : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        for (const char* uid : {"a", "b", "c"}) Own(uid);
        Wear("a", "b");
    }

    void Own(const std::string& uid) {
        auto row = std::make_shared<DBPlayerEquipmentItem>();
        row->uid = uid;
        row->playerUid = "player-1";
        row->e_name_code = "Ring";
        row->level = 1;
        row->rarity = 2;
        row->lucky_stat = 1;
        DBHelper::AddNewItem(row);
    }

    // The uid "set-1" is also the one ReplyReload sends, so local and reloaded data describe the
    // same set.
    void Wear(const std::string& gear1, const std::string& gear2) {
        auto set = std::make_shared<DBPlayerEquipment>();
        set->uid = "set-1";
        set->playerUid = "player-1";
        set->gear1 = gear1;
        set->gear2 = gear2;
        DBHelper::AddNewItem(set);
    }

    // The player-data reload answering the server's rows: the given items, nothing worn, 500 gold.
    void ReplyReload(const std::vector<std::string>& uids) {
        // Created as an explicit array so that an empty uid list is sent as [] and not as null,
        // which is what a default json value would give.
        nlohmann::json items = nlohmann::json::array();
        for (const auto& uid : uids)
            items.push_back({{"uid", uid},
                             {"playerUid", "player-1"},
                             {"level", 1},
                             {"rarity", 3},
                             {"e_name_code", "Ring"},
                             {"lucky_stat", 1}});
        // The values differ from the local ones on purpose: rarity 3 instead of 2, 500 gold, and a
        // set without gear1 or gear2. A test can thus tell reloaded rows from those of SetUp.
        nlohmann::json data = {
            {"game_data", {{"uid", "gd-1"}, {"playerUid", "player-1"}, {"level", 1}, {"gold", 500}}},
            {"equipment_items", items},
            {"player_equipment", {{"uid", "set-1"}, {"playerUid", "player-1"}}}};
        // Replies are used in the order they were queued, so call this after queuing the reply to
        // the action itself.
        m_Net.Reply(200, nlohmann::json{{"success", 1}, {"error_code", 0}, {"data", data}}.dump());
    }

    // The callback keeps a reference to heard, so heard must live until the answer has arrived;
    // the tests make sure of that by calling AwaitOnce in the same scope. The request count is
    // stored inside the callback because a later reading could not show whether the reload came
    // before the answer.
    template <class R>
    OfflineLogic::RecordCallback<R> Listen(Heard<R>& heard) {
        return [this, &heard](std::shared_ptr<R> record) {
            ++heard.calls;
            heard.requestsThen = m_Net.requests.size();
            heard.record = std::move(record);
        };
    }

    // Waits for the first call, then pumps a little longer so that a second call would raise the
    // count above 1. It returns void because the ASSERT macros need that, and a failing one leaves
    // this helper, not the calling test.
    template <class R>
    void AwaitOnce(Heard<R>& heard) {
        ASSERT_TRUE(PumpUntil([&] { return heard.calls > 0; }));
        PumpFor(0.05);
        EXPECT_EQ(heard.calls, 1);
        ASSERT_TRUE(heard.record);
    }

    // Builds the model from the uid without looking up a row, so it also works for an item the
    // player does not own, such as "extra" in the fuse test.
    static EquipmentModel Item(const std::string& uid) {
        return EquipmentModel(uid, EquipmentType::gear, 1, 2, "Ring", 1);
    }

    size_t OwnedCount() { return DBHelper::GetList<DBPlayerEquipmentItem>().size(); }
};

// The cases share one set of local rows, so their order matters. Two failures leave 3 items, the
// accepted scrap of "a" without a reload leaves "b" and "c", and the scrap of "b" with a reload
// naming just "c" leaves 1.
TEST_F(EquipmentActionsTest, ScrapAnswersTheServerAfterTheReload) {
    struct Case {
        const char* name;
        int status;  // 0: no connection
        const char* body;
        int success, code;
        size_t requests;  // the scrap, plus the reload when accepted
        size_t ownedAfter;
        // Selects both the second reply and the item to scrap. It defaults to false so that the
        // other cases can omit it.
        bool reloadFails = false;
    };
    // Shared by both accepted cases, so the reload's outcome and the item scrapped are what differ
    // between them.
    const char* accepted =
        R"({"success":1,"error_code":0,"data":{"rewards":[{"type":6,"count":30,"e_name_code":"Ring"}]}})";
    const Case cases[] = {
        {"refused", 200, R"({"success":0,"error_code":13,"msg":"No such equipment item."})", 0, 13, 1, 3},
        {"no connection", 0, "", 0, 2, 1, 3},
        {"accepted, the reload fails", 200, accepted, 1, 0, 2, 2, true},
        {"accepted", 200, accepted, 1, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared so that the counts and at(0) refer to this case. Replies are
        // cleared because a refused scrap never uses its queued reload, which would otherwise
        // answer the next case's scrap.
        m_Net.requests.clear();
        m_Net.replies.clear();
        m_Net.Reply(c.status, c.body);
        // The reload reply is queued even where the scrap fails; the expected count of 1 request
        // then shows that no reload was tried.
        if (c.reloadFails)
            ReplyRefused(2);
        else
            ReplyReload({"c"});
        Heard<ScrapResp> heard;
        // The third case uses up "a", so the last one needs another item that is still owned.
        OfflineLogic::DoScrap(Item(c.reloadFails ? "a" : "b"), Listen(heard));
        AwaitOnce(heard);
        EXPECT_EQ(heard.record->success, c.success);
        EXPECT_EQ(heard.record->error_code, c.code);
        // Two requests at the moment of the callback mean the caller heard nothing until the
        // reload had been attempted.
        EXPECT_EQ(heard.requestsThen, c.requests);
        EXPECT_EQ(m_Net.requests.size(), c.requests);
        EXPECT_NE(m_Net.requests.at(0).url.find("/v2/equipment/scrap_item"), std::string::npos);
        EXPECT_EQ(BodyOf(m_Net.requests.at(0))["item_uid"], c.reloadFails ? "a" : "b");
        EXPECT_EQ(OwnedCount(), c.ownedAfter);
        // Without the reload, the scrapped item has still left the local rows and the worn set.
        if (c.reloadFails) {
            // "a" was worn in gear1. This is checked just for the failed reload, since a
            // successful one delivers an empty worn set anyway and would prove nothing about the
            // local removal.
            EXPECT_EQ(RulesQueries::GetPlayerEquipment()->gear1, "");
        }
    }
}

// The reload reply contains no rewards, so the count of 30 must survive from the scrap's own
// answer while the rows around it are replaced.
TEST_F(EquipmentActionsTest, ScrapAcceptedKeepsTheServerReward) {
    m_Net.Reply(
        200,
        R"({"success":1,"error_code":0,"data":{"rewards":[{"type":6,"count":30,"e_name_code":"Ring"}]}})");
    ReplyReload({"b", "c"});
    Heard<ScrapResp> heard;
    OfflineLogic::DoScrap(Item("a"), Listen(heard));
    AwaitOnce(heard);
    ASSERT_TRUE(heard.record->data);
    ASSERT_EQ(heard.record->data->rewards->size(), 1u);
    EXPECT_EQ(heard.record->data->rewards->front().count, 30);
    EXPECT_EQ(DBHelper::GetGameData()->gold, 500);  // the reloaded rows are in place when the caller hears
}

TEST_F(EquipmentActionsTest, WithoutATokenNothingIsSent) {
    APIHelper::ClearPlayerToken();
    Heard<ScrapResp> scrap;
    Heard<FuseResp> fuse;
    Heard<UpgradeResp> upgrade;
    UpgradeEquipmentRequire allowed;
    // The upgrade is allowed and the fuse below gets three different items, so the missing token
    // is the one reason left for a refusal.
    allowed.can_upgrade = true;
    OfflineLogic::DoScrap(Item("a"), Listen(scrap));
    OfflineLogic::DoFuse(
        {std::make_shared<EquipmentModel>(Item("a")), std::make_shared<EquipmentModel>(Item("b")),
         std::make_shared<EquipmentModel>(Item("c"))},
        Listen(fuse));
    OfflineLogic::DoUpgradeEquipment(allowed, Item("a"), Listen(upgrade));
    // The three actions are started before the first wait, so each callback has to fill its own
    // record without disturbing the others.
    AwaitOnce(scrap);
    AwaitOnce(fuse);
    AwaitOnce(upgrade);
    // The three record types share BaseResponse, which lets one loop check them through base
    // pointers.
    for (const auto& record : std::vector<std::shared_ptr<DataServices::API::Response::BaseResponse>>{
             scrap.record, fuse.record, upgrade.record}) {
        EXPECT_EQ(record->success, 0);
        EXPECT_EQ(record->error_code, ErrorCode::TOKEN_INVALID);
    }
    EXPECT_TRUE(m_Net.requests.empty());
    EXPECT_EQ(RulesQueries::GetPlayerEquipment()->gear1, "a");
}

// The device itself turns down a bad selection, with CLIENT_DATA_INVALID and without a request.
// "One item twice" has three entries but two different items, and the null entry must be noticed
// before its uid is read.
TEST_F(EquipmentActionsTest, FuseTakesThreeDifferentItems) {
    auto model = [](const std::string& uid) { return std::make_shared<EquipmentModel>(Item(uid)); };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<EquipmentModel>> items;
    };
    const Case cases[] = {
        {"two items", {model("a"), model("b")}},
        {"one item twice", {model("a"), model("a"), model("b")}},
        {"an empty slot", {model("a"), nullptr, model("b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard<FuseResp> heard;
        OfflineLogic::DoFuse(c.items, Listen(heard));
        AwaitOnce(heard);
        EXPECT_EQ(heard.record->success, 0);
        EXPECT_EQ(heard.record->error_code, ErrorCode::CLIENT_DATA_INVALID);
    }
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(EquipmentActionsTest, FuseRefusedLeavesTheWornSetAndAcceptedTakesTheItemsOff) {
    // Four models are passed, but the request names the first three; "extra" must not reach the
    // server.
    auto items = std::vector<std::shared_ptr<EquipmentModel>>{
        std::make_shared<EquipmentModel>(Item("a")), std::make_shared<EquipmentModel>(Item("b")),
        std::make_shared<EquipmentModel>(Item("c")), std::make_shared<EquipmentModel>(Item("extra"))};
    ReplyRefused(13);
    Heard<FuseResp> refused;
    OfflineLogic::DoFuse(items, Listen(refused));
    AwaitOnce(refused);
    EXPECT_EQ(refused.record->error_code, 13);
    EXPECT_EQ(m_Net.requests.size(), 1u);
    // The parentheses around the json value keep the macro from splitting it at its commas.
    EXPECT_EQ(BodyOf(m_Net.requests.at(0))["item_list"], (nlohmann::json{"a", "b", "c"}));
    // This pointer is kept across the second fuse, so the checks further down prove that the
    // cached set itself is changed, not merely replaced by another object.
    auto set = RulesQueries::GetPlayerEquipment();
    EXPECT_EQ(set->gear1, "a");
    EXPECT_EQ(set->gear2, "b");
    EXPECT_EQ(OwnedCount(), 3u);

    // Accepted, but the reload fails: the caller still hears the fuse once, and the cached worn set no
    // longer names the fused items.
    m_Net.requests.clear();
    // The new item comes with just a uid and a rarity. The "player-1" expected on the stored row
    // must therefore be filled in on the device.
    m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"new_item":{"uid":"n1","rarity":3}}})");
    ReplyRefused(2);
    Heard<FuseResp> accepted;
    OfflineLogic::DoFuse(items, Listen(accepted));
    AwaitOnce(accepted);
    EXPECT_EQ(accepted.record->success, 1);
    ASSERT_TRUE(accepted.record->data && accepted.record->data->new_item);
    EXPECT_EQ(accepted.record->data->new_item->uid, "n1");
    EXPECT_EQ(accepted.requestsThen, 2u);
    EXPECT_EQ(set->gear1, "");
    EXPECT_EQ(set->gear2, "");
    // The server's answer is in the local rows: the sources are gone and the new item is written.
    EXPECT_EQ(OwnedCount(), 1u);
    auto made = DBHelper::GetDBPlayerEquipmentFromDB("n1");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->rarity, 3);
    EXPECT_EQ(made->playerUid, "player-1");
}

// Here the reload succeeds and names "n1" too. The count of 1 shows that the item known from both
// the fuse answer and the reload is stored once.
TEST_F(EquipmentActionsTest, FuseAcceptedAnswersWithTheReloadedRows) {
    m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"new_item":{"uid":"n1","rarity":3}}})");
    ReplyReload({"n1"});
    Heard<FuseResp> heard;
    OfflineLogic::DoFuse(
        {std::make_shared<EquipmentModel>(Item("a")), std::make_shared<EquipmentModel>(Item("b")),
         std::make_shared<EquipmentModel>(Item("c"))},
        Listen(heard));
    AwaitOnce(heard);
    EXPECT_EQ(heard.record->success, 1);
    EXPECT_EQ(heard.requestsThen, 2u);
    ASSERT_TRUE(DBHelper::GetDBPlayerEquipmentFromDB("n1"));
    EXPECT_EQ(DBHelper::GetDBPlayerEquipmentFromDB("n1")->rarity, 3);
    EXPECT_EQ(OwnedCount(), 1u);
}

TEST_F(EquipmentActionsTest, UpgradeIsSentOnlyWhenAllowedAndSucceedsWithTheReload) {
    struct Case {
        const char* name;
        bool allowed;
        // Left empty when the device refuses by itself, because then no request may be made.
        std::vector<std::pair<int, std::string>> replies;  // the upgrade, then the reload
        int success, code;
        size_t requests;
        const char* msg;
    };
    const std::string ok = R"({"success":1,"error_code":0,"msg":"Upgraded","data":{"gold":300}})";
    // A marker, not a response body: the loop below swaps it for ReplyReload, so the table need
    // not hold the whole player data.
    const std::string reload = "reload";
    // A failed reload turns an accepted upgrade into success 0 with LOAD_GAME_DATA_FAIL, whereas
    // scrap and fuse still report success then. The message stays "Upgraded", since it comes from
    // the server's upgrade answer.
    const Case cases[] = {
        {"refused by the requirement", false, {}, 0, ErrorCode::EQUIPMENT_NOT_ENOUGH_GOLD, 0, ""},
        {"refused by the server",
         true,
         {{200, R"({"success":0,"error_code":11,"msg":"At the limit"})"}},
         0,
         11,
         1,
         "At the limit"},
        {"accepted and reloaded", true, {{200, ok}, {200, reload}}, 1, 0, 2, "Upgraded"},
        {"accepted, reload failed",
         true,
         {{200, ok}, {200, R"({"success":0,"error_code":2})"}},
         0,
         ErrorCode::LOAD_GAME_DATA_FAIL,
         2,
         "Upgraded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no recorded requests and no replies, so the counts below belong to
        // this case alone.
        m_Net.requests.clear();
        m_Net.replies.clear();
        for (const auto& [status, body] : c.replies) {
            if (body == reload)
                ReplyReload({"a", "b", "c"});
            else
                m_Net.Reply(status, body);
        }
        // The requirement is handed in ready-made, and its verdict decides whether anything is
        // sent. When it refuses, its error code and its gold_need of 300 must come back in the
        // record.
        UpgradeEquipmentRequire require;
        require.can_upgrade = c.allowed;
        require.error_code = c.allowed ? 0 : ErrorCode::EQUIPMENT_NOT_ENOUGH_GOLD;
        require.gold_need = c.allowed ? 0 : 300;
        Heard<UpgradeResp> heard;
        OfflineLogic::DoUpgradeEquipment(require, Item("a"), Listen(heard));
        AwaitOnce(heard);
        EXPECT_EQ(heard.record->success, c.success);
        EXPECT_EQ(heard.record->error_code, c.code);
        // The message is optional; an absent one is compared as empty text.
        EXPECT_EQ(heard.record->msg.value_or(""), c.msg);
        EXPECT_EQ(heard.requestsThen, c.requests);
        EXPECT_EQ(m_Net.requests.size(), c.requests);
        EXPECT_EQ(heard.record->gold_need, c.allowed ? 0 : 300);
        // The device's own refusal sends nothing, so there would be no request for at(0) to read.
        if (c.requests > 0) {
            EXPECT_NE(m_Net.requests.at(0).url.find("/v2/equipment/upgrade_item"), std::string::npos);
            // Searches the raw body text, so the key and value must be written without a space
            // after the colon.
            EXPECT_NE(m_Net.requests.at(0).body.find("\"item_uid\":\"a\""), std::string::npos);
        }
    }
}

}  // namespace
