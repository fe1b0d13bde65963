#pragma once
// The common head of every reply, the shared reward payload and its list form. The local rules answer
// with the same records, so a screen cannot tell a local answer from a server answer.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerEquipmentItem.h"
#include "data/ItemRewardData.h"
#include "net/ReplyJson.h"

struct OfferData;
struct EquipmentItem;

namespace DataServices::API::Response {

struct BaseResponse {
    int success = 0;  // 1 succeeded; anything else is a refusal
    int error_code = 0;
    std::optional<std::string> msg;  // absent and empty differ: an empty msg still replaces the local text
    std::string requestPath;
    float requestTime = 0;
    int gold_need = 0;
    int ruby_need = 0;

    virtual ~BaseResponse() = default;

    template <class Io>
    void Fields(Io& io) {
        io("success", success);
        io("error_code", error_code);
        io("msg", msg);
        io("requestPath", requestPath);
        io("requestTime", requestTime);
        io("gold_need", gold_need);
        io("ruby_need", ruby_need);
    }
};

// A reply whose payload is the member `data`; none until the server sends one.
template <class D>
struct DataResponse : BaseResponse {
    std::shared_ptr<D> data;

    template <class Io>
    void Fields(Io& io) {
        BaseResponse::Fields(io);
        io("data", data);
    }
};

enum class RewardResultType { Original = 0, Converted = 1 };

struct BaseRewardDataV2;

struct BaseRewardData {
    using CountMap = std::map<std::string, int>;

    std::shared_ptr<DBGameData> game_data;
    std::shared_ptr<CountMap> shards = std::make_shared<CountMap>();
    std::shared_ptr<CountMap> shard_inc = std::make_shared<CountMap>();
    std::shared_ptr<std::vector<std::shared_ptr<DBPlayerEquipmentItem>>> equipments =
        std::make_shared<std::vector<std::shared_ptr<DBPlayerEquipmentItem>>>();
    int gold = 0;
    int ruby = 0;
    int exp = 0;
    int stamina = 0;
    int revive = 0;
    bool is_next_level = false;
    std::shared_ptr<CountMap> tokens = std::make_shared<CountMap>();
    int stamina_type = 1;
    int trophy = 0;
    int arena_token = 0;
    int arena_ticket = 0;
    int medal = 0;
    std::shared_ptr<CountMap> material = std::make_shared<CountMap>();
    std::shared_ptr<std::map<int, int>> element = std::make_shared<std::map<int, int>>();
    int bp_token = 0;
    int healthKit = 0;
    int skin_button = 0;
    int event_item = 0;
    int spin = 0;
    std::shared_ptr<CountMap> keys = std::make_shared<CountMap>();
    std::shared_ptr<std::map<std::string, float>> bp_boost = std::make_shared<std::map<std::string, float>>();
    std::shared_ptr<CountMap> skins = std::make_shared<CountMap>();
    std::shared_ptr<CountMap> skins_result = std::make_shared<CountMap>();
    int skin_button_converted = 0;
    std::string asset_source;

    virtual ~BaseRewardData() = default;

    template <class Io>
    void Fields(Io& io) {
        io("game_data", game_data);
        io("shards", shards);
        io("shard_inc", shard_inc);
        io("equipments", equipments);
        io("gold", gold);
        io("ruby", ruby);
        io("exp", exp);
        io("stamina", stamina);
        io("revive", revive);
        io("is_next_level", is_next_level);
        io("tokens", tokens);
        io("stamina_type", stamina_type);
        io("trophy", trophy);
        io("arena_token", arena_token);
        io("arena_ticket", arena_ticket);
        io("medal", medal);
        io("material", material);
        io("element", element);
        io("bp_token", bp_token);
        io("healthKit", healthKit);
        io("skin_button", skin_button);
        io("event_item", event_item);
        io("spin", spin);
        io("keys", keys);
        io("bp_boost", bp_boost);
        io("skins", skins);
        io("skins_result", skins_result);
        io("skin_button_converted", skin_button_converted);
        io("asset_source", asset_source);
    }

    // Copies every member of `other` but healthKit; maps and lists are shared, not copied.
    void ImportFrom(const BaseRewardData& other);

    static std::shared_ptr<BaseRewardData> FromV2(const BaseRewardDataV2* rewardV2);
    static std::shared_ptr<BaseRewardData> FromListItemReward(const std::vector<ItemRewardData>* list);
    static std::shared_ptr<BaseRewardData> FromOfferData(const OfferData* offer);
    // The display lines of a payload, in the fixed order of the reward screens; empty for none.
    static std::vector<ItemRewardData> GetListItemRewardData(const BaseRewardData* data,
                                                             RewardResultType type);

    // The pre-rolled equipment code and level of a reward item (the random-item cache installs it). The
    // default takes the item's own code and level, and rolls the level when it has none.
    using ItemRoller = std::function<std::pair<std::string, int>(const EquipmentItem&)>;
    static ItemRoller& ItemRoll();
    // The level of an item without a pre-rolled one: 1 for a player below level 2, else 1 to 9.
    static int RandomLevel();
};

struct BaseRewardDataV2 {
    std::shared_ptr<std::vector<ItemRewardData>> rewards = std::make_shared<std::vector<ItemRewardData>>();

    template <class Io>
    void Fields(Io& io) {
        io("rewards", rewards);
    }

    static std::shared_ptr<BaseRewardDataV2> FromBaseRewardData(const BaseRewardData& baseReward);
};

}  // namespace DataServices::API::Response
