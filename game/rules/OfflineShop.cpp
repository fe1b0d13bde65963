// Shop purchases (in-game and from the store), the black market and the gift calendar.
#include <cstdint>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerShopItem.h"
#include "data/tables/RewardTables.h"
#include "data/tables/ShopTables.h"
#include "economy/GachaManager.h"
#include "economy/MerchantData.h"
#include "economy/OfferFuseMgr.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopSaleStatus.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "net/APIHelper.h"
#include "net/ErrorCode.h"
#include "rules/OfflineLogic.h"
#include "rules/OfflineSupport.h"
#include "rules/TaskCreator.h"

using namespace DataServices::API::Response;
using namespace offline;

namespace {

// These labels go with the currency changes, rewards and game data pushes below, so one purchase
// carries the same label in each of its steps.
constexpr const char* kShopLocation = "shop";
constexpr const char* kMerchantLocation = "black_market";
constexpr const char* kGiftLocation = "weekly_gift";

// A fuse item is recognised by its condition type alone. Whether its offer is the current one is a
// separate question, put to OfferFuseMgr::CanShowShopOffer.
bool IsFuseItem(const DBShopItem& item) {
    return item.cond_type == OfferFuseMgr::FUSE_OFFER_COND;
}

// --- charges: every check runs before the first change -----------------------------------------------------

// The key kind of a key price unit ("key_gold" -> "gold"); empty for any other unit.
std::string KeyKindOf(const std::string& unit) {
    // Only these two exact units count as keys, so a new key kind has to be added here before it
    // can be checked or charged. In "key_gold" the underscore is at index 3 and the text from
    // index 4, "gold", is the kind.
    if (unit != "key_gold" && unit != "key_wood") return {};
    return unit.substr(unit.find('_') + 1);
}

// Returns null when the purchase may go on, otherwise the refusal to hand to the player. It
// changes nothing, so TakeShopCharge can rely on the balance it found. A unit that is not ruby,
// gold or a key, such as "ad", passes without a price check.
std::shared_ptr<BaseRewardResponse> CheckShopCharge(const ShopSaleStatus& status,
                                                    const DBGameData& gameData) {
    const double price = status.price;
    const std::string& unit = status.price_unit;
    bool charged = unit == "ruby" || unit == "gold" || !KeyKindOf(unit).empty();
    // Written as a negated comparison so that NaN is caught together with negative prices: each
    // comparison with NaN is false, and "price < 0" would let it through. A price of 0 is valid
    // and passes.
    if (charged && !(price >= 0)) {
        engine::LogError("shop price {} in \"{}\" is not a price; purchase refused", price, unit);
        return Refusal<BaseRewardResponse>(unit == "ruby"   ? ErrorCode::SHOP_NOT_ENOUGH_RUBY
                                           : unit == "gold" ? ErrorCode::SHOP_NOT_ENOUGH_GOLD
                                                            : ErrorCode::SHOP_NOT_ENOUGH_KEY);
    }
    // The two amounts of Refusal are gold first and ruby second, so the ruby shortfall needs the 0
    // before it while the gold shortfall below stands alone.
    if (unit == "ruby" && price > static_cast<double>(gameData.ruby))
        return Refusal<BaseRewardResponse>(ErrorCode::SHOP_NOT_ENOUGH_RUBY, 0,
                                           OfflineLogic::Shortfall(price, gameData.ruby));
    if (unit == "gold" && price > static_cast<double>(gameData.gold))
        return Refusal<BaseRewardResponse>(ErrorCode::SHOP_NOT_ENOUGH_GOLD,
                                           OfflineLogic::Shortfall(price, gameData.gold));
    std::string kind = KeyKindOf(unit);
    // The key refusal carries no shortfall, because the answer record has amounts for gold and
    // ruby only.
    if (!kind.empty() && price > DBHelper::GetKey(kind))
        return Refusal<BaseRewardResponse>(ErrorCode::SHOP_NOT_ENOUGH_KEY);
    return nullptr;
}

// Gold the device takes itself reaches the server as the pending change of the next push.
void TakeGold(DBGameData& gameData, int amount, const std::string& location, DBHelper::Params* extra) {
    // The pending change is noted only when DecreaseGold reports that the gold was taken. Noting
    // it regardless would make the next push report a loss the device never booked.
    if (DBHelper::DecreaseGold(gameData, amount, location, extra)) TaskCreator::NoteLocalGoldChange(-amount);
}

// Takes an already checked price; the price is cut to a whole amount.
void TakeShopCharge(const ShopSaleStatus& status, DBGameData& gameData, const DBShopItem& item) {
    // CheckShopCharge compares the uncut price: at a price of 9.9 a balance of 9 is refused, and a
    // balance of 10 pays 9.
    int amount = static_cast<int>(status.price);
    DBHelper::Params extra = Extra({{"item_id", item.name_code}});
    if (status.price_unit == "ruby") {
        DBHelper::DecreaseRuby(gameData, amount, kShopLocation, &extra);
    } else if (status.price_unit == "gold") {
        TakeGold(gameData, amount, kShopLocation, &extra);
    } else if (std::string kind = KeyKindOf(status.price_unit); !kind.empty()) {
        // Keys have no decrease helper here, so the new total is written straight into the
        // property record. Ensure creates the key map for a player who has none yet.
        Ensure(Props(gameData).keys)[kind] = DBHelper::GetKey(kind) - amount;
    }
}

// The black market counterpart of CheckShopCharge, with its own error codes. Null again means that
// the purchase may go on, and units other than ruby and gold are not checked.
std::shared_ptr<BaseRewardResponse> CheckMerchantCharge(const MerchantData& merchant,
                                                        const DBGameData& gameData) {
    bool ruby = merchant.price_unit == "ruby";
    bool gold = merchant.price_unit == "gold";
    // A negative price would pass both balance checks below and then reach the decrease calls, so
    // it is refused first.
    if ((ruby || gold) && merchant.price < 0) {
        engine::LogError("merchant price {} of \"{}\" is not a price; purchase refused", merchant.price,
                         merchant.item_id);
        return Refusal<BaseRewardResponse>(ruby ? ErrorCode::MERCHANT_NOT_ENOUGH_RUBY
                                                : ErrorCode::MERCHANT_NOT_ENOUGH_GOLD);
    }
    if (ruby && gameData.ruby < merchant.price)
        return Refusal<BaseRewardResponse>(ErrorCode::MERCHANT_NOT_ENOUGH_RUBY, 0,
                                           OfflineLogic::Shortfall(merchant.price, gameData.ruby));
    if (gold && gameData.gold < merchant.price)
        return Refusal<BaseRewardResponse>(ErrorCode::MERCHANT_NOT_ENOUGH_GOLD,
                                           OfflineLogic::Shortfall(merchant.price, gameData.gold));
    return nullptr;
}

// Call it only after CheckMerchantCharge has returned null, since it looks at no balance itself.
// Gold goes through TakeGold so that the server learns of it; a unit other than ruby or gold takes
// nothing.
void TakeMerchantCharge(const MerchantData& merchant, DBGameData& gameData) {
    if (merchant.price_unit == "ruby") DBHelper::DecreaseRuby(gameData, merchant.price, kMerchantLocation);
    if (merchant.price_unit == "gold") TakeGold(gameData, merchant.price, kMerchantLocation, nullptr);
}

// --- what a purchase opens ---------------------------------------------------------------------------------

// The box of an in-game buy by the item's counter, and the counter after it.
std::string ChooseBoxAndCount(const DBShopItem& item) {
    // Calling this counts a purchase, so it must run once per buy and only after the charge has
    // been accepted.
    const ShopItemData& data = ShopOfferUtils::DataOf(item);
    int count = DBHelper::GetShopBuy(item.name_code);
    std::string box = item.box;
    // The counter is still the value before this buy, so 0 selects the first box if the item has
    // one.
    if (count == 0 && !data.first_box.empty()) box = data.first_box;
    ++count;
    // Tested after the first box, so the pity box wins when both apply. With a pity_count of 10, a
    // stored 9 becomes 10, opens the pity box and goes back to 0. The comparison is >= because
    // PurchaseShopItem raises the same counter without a reset, so it can already be past the
    // limit.
    if (data.pity_count >= 1 && count >= data.pity_count && !data.pity_box.empty()) {
        box = data.pity_box;
        count = 0;
    }
    DBHelper::SetShopBuy(item.name_code, count);
    return box;
}

// A fuse item gives the current fuse offer without opening a box.
std::shared_ptr<OfferData> OpenContent(const DBShopItem& item, const std::string& box) {
    // The offer is dereferenced only after CanShowShopOffer has agreed. Otherwise control falls
    // through to the box, which PurchaseShopItem relies on for a paid fuse item.
    if (IsFuseItem(item) && OfferFuseMgr::CanShowShopOffer(item))
        return OfferFuseMgr::offer_fuse->GetOfferData();
    return GachaManager::OpenGachaBox(box, 1, 0);
}

// The same row is stored locally and handed to TaskCreator. In-game buys pass an empty iap_id and
// receipt; store purchases pass the values that came with the payment.
void WritePurchaseRecord(const DBShopItem& item, const std::string& iapId, const std::string& receipt) {
    auto record = std::make_shared<DBPlayerShopItem>();
    record->uid = engine::NewGuid();
    record->playerUid = DBHelper::GetPlayerId();
    record->iap_id = iapId;
    record->item_code = item.name_code;
    record->receipt = receipt;
    record->status = "complete";
    record->msg = "success";
    record->type = "shop";
    DBHelper::AddNewItem(record);
    TaskCreator::AddTaskAddShopItem(*record);
}

// Turns a merchant entry into the bundle form that GetReward takes, so black market goods are
// granted the same way as shop boxes. Equipment becomes a single level 1 item, while materials
// carry the entry's count. The bundle is never null, but it stays empty for types not listed here,
// such as "Perk".
std::shared_ptr<OfferData> MerchantBundle(const MerchantData& merchant) {
    auto bundle = std::make_shared<OfferData>();
    if (merchant.item_type == "Equipment") {
        auto item = std::make_shared<EquipmentItem>();
        item->level = 1;
        item->e_name_code = merchant.item_id;
        item->rarity = merchant.rarity;
        bundle->equipments.push_back(item);
    } else if (merchant.item_type == "Material") {
        bundle->material[merchant.item_id] = merchant.count;
    } else if (merchant.item_type == "ComponentRainbow") {
        bundle->material["ComponentRainbow"] = merchant.count;
    }
    return bundle;
}

}  // namespace

// Buys an item for in-game currency, keys or an advert. Both refusals that depend on the item come
// before TakeShopCharge, so a refused buy leaves balance and counter as they were. From the charge
// on there is no way back: the box is chosen and counted, the reward is applied to the same game
// data object, and one save stores the result.
std::shared_ptr<BaseRewardResponse> OfflineLogic::BuyShopItem(const DBShopItem& item,
                                                              const ShopSaleStatus& status) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    // Without this check OpenContent would fall back to the item's box, and the player would pay
    // for something other than the fuse offer.
    if (IsFuseItem(item) && !OfferFuseMgr::CanShowShopOffer(item)) {
        engine::LogWarning("fuse item \"{}\" bought while it is not the current fuse offer", item.name_code);
        return Refusal<BaseRewardResponse>(ErrorCode::OFFER_ITEM_NOT_ACTIVE);
    }
    if (auto refusal = CheckShopCharge(status, *gameData)) return refusal;
    TakeShopCharge(status, *gameData, item);
    std::string box = ChooseBoxAndCount(item);
    auto bundle = OpenContent(item, box);
    auto payload = GetReward(bundle.get(), *gameData, kShopLocation);
    // An advert takes no currency; instead the time of this claim is stored under the item's code.
    if (status.price_unit == "ad") DBHelper::SetChestTime(item.name_code, engine::DateTime::Now());
    WritePurchaseRecord(item, "", "");
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    TaskCreator::UpdateReward(*payload);
    return SuccessWith<BaseRewardResponse>(payload);
}

// Grants an item already paid for in the store. Past the game data check there is no refusal and
// no charge, and the item's own box is used rather than the first or pity box of
// ChooseBoxAndCount.
std::shared_ptr<BaseRewardResponse> OfflineLogic::PurchaseShopItem(const PurchaseItemData& data,
                                                                   const DBShopItem& item) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    // The player has paid: without a current fuse offer the item's own box is opened instead.
    if (IsFuseItem(item) && !OfferFuseMgr::CanShowShopOffer(item))
        engine::LogError("store purchase of fuse item \"{}\" without its fuse offer; its box is opened",
                         item.name_code);
    auto bundle = OpenContent(item, item.box);
    auto payload = GetReward(bundle.get(), *gameData, kShopLocation);
    SaveRewardRows(*payload);
    WritePurchaseRecord(item, data.iap_id, data.receipt);
    // Counted here too, so a later in-game buy of this item no longer sees 0 and does not get the
    // first box.
    DBHelper::SetShopBuy(item.name_code, DBHelper::GetShopBuy(item.name_code) + 1);
    // Saved before the pushes so the pushed game data carries the counter.
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData(kShopLocation, 0);
    TaskCreator::UpdateReward(*payload);
    return SuccessWith<BaseRewardResponse>(payload);
}

// The float argument is ignored. The bundle is built before the price check, which is harmless
// because building it changes no game data.
std::shared_ptr<BaseRewardResponse> OfflineLogic::BuyMerchant(const MerchantData& merchant, float) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    auto bundle = MerchantBundle(merchant);
    if (auto refusal = CheckMerchantCharge(merchant, *gameData)) return refusal;
    TakeMerchantCharge(merchant, *gameData);
    // A perk has no reward to grant here: only the payment is saved and pushed, and the success
    // record carries no data.
    if (merchant.item_type == "Perk") {
        DBHelper::SaveGameData(gameData);
        TaskCreator::AddTaskUpdateGameData(kMerchantLocation, 0);
        return Success<BaseRewardResponse>();
    }
    auto payload = GetReward(bundle.get(), *gameData, kMerchantLocation);
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    TaskCreator::AddTaskUpdateGameData(kMerchantLocation, 0);
    TaskCreator::UpdateReward(*payload);
    return SuccessWith<BaseRewardResponse>(payload);
}

// The claim is granted and saved on the device first and pushed afterwards. The callback therefore
// runs during this call when the claim is refused or there is no token, and otherwise from the
// completion of the push.
void OfflineLogic::ClaimDailyGift(const DBDailyGift& gift, bool x2,
                                  RecordCallback<ClaimDailyGiftResponse> callback) {
    // Capturing by reference is enough because this helper is used only before the function
    // returns.
    auto answer = [&callback](std::shared_ptr<ClaimDailyGiftResponse> record) {
        if (callback) callback(std::move(record));
    };
    auto gameData = RequireGameData();
    if (!gameData) return answer(Refusal<ClaimDailyGiftResponse>(ErrorCode::TOKEN_INVALID));
    auto record = DBHelper::GetPlayerDailyGift();
    auto& check = Ensure(record->check);
    // A day counts as claimed from a stored value of 1; a missing day or a 0 is still open.
    if (auto day = check.find(gift.day); day != check.end() && day->second >= 1) {
        engine::LogWarning("gift day {} of \"{}\" is already claimed", gift.day, gift.type);
        return answer(Refusal<ClaimDailyGiftResponse>(ErrorCode::DAILY_MISSION_ALREADY_COMPLETE));
    }
    auto bundle = GachaManager::GetListBPOffer(gift.rewards);
    // Doubling must come before GetReward, which works out the payload and the changes to the game
    // data from the bundle.
    if (x2 && bundle) bundle->MultipleAll(2);
    auto payload = GetReward(bundle.get(), *gameData, kGiftLocation);
    // The mark goes into the game data before the save below, so it is stored together with the
    // reward. A push that fails later does not reopen the day.
    check[gift.day] = 1;
    record->last_day = engine::DateTime::Today();
    Props(*gameData).daily_gift = record;
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    // The push carries the game data only: the granted equipment rows wait in the queue.
    TaskCreator::UpdateReward_Equipment(*payload);
    // Nothing can be pushed without a token. The gift is already saved, so its gold is noted as a
    // pending change for a later push.
    if (APIHelper::GetPlayerToken().empty()) {
        TaskCreator::NoteLocalGoldChange(payload->gold);
        return answer(Refusal<ClaimDailyGiftResponse>(ErrorCode::TOKEN_INVALID));
    }
    // The completion copies payload and callback because it may run after this function has
    // returned, when the parameter and the answer helper are gone.
    TaskCreator::PushGameData(
        kGiftLocation, payload->gold,
        [payload, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) {
            if (!callback) return;
            // A failed push is reported; its gold stays pending and rides on the next push.
            auto record = ok ? Success<ClaimDailyGiftResponse>() : Refusal<ClaimDailyGiftResponse>(code);
            // The reward is attached on failure too, since it has been granted on the device
            // either way.
            record->data = payload;
            callback(record);
        },
        false, false);
}
