/*
 * Turns a store purchase into queued reward tasks. Install gives UpdatePurchase to MVGameLog as
 * its purchase updater; UpdatePurchase finds the product's row and picks reward texts by the row's
 * type. GetReward then resolves each text to a bundle and hands TaskCreator a JSON string, so
 * nothing is credited to the player here.
 */
#include "economy/PurchaseRewardUtils.h"

#include <vector>

#include "data/DBHelper.h"
#include "data/tables/RewardTables.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"

OrderedJson PurchaseRewardData::ConvertToJSON() const {
    OrderedJson j;
    j["rewards"] = rewards ? rewards->ConvertToJSON() : OrderedJson(nullptr);
    j["delay"] = delay;
    return j;
}

void PurchaseRewardUtils::UpdatePurchase(const std::string& iap_id) {
    auto row = DBHelper::GetPurchaseReward(iap_id);
    if (!row) return;
    std::vector<std::string> items = row->RewardTexts();
    // The cases below take the first element or draw an index, which needs at least one item.
    if (items.empty()) {
        engine::LogWarning("purchase reward row {} of \"{}\" lists no reward", row->id, iap_id);
        return;
    }
    switch (row->type) {
        case 0:
            GetReward(iap_id, items.front(), row->delay, *row);
            break;
        case 1:
            // The draw is used directly as an index, so it counts on the upper bound being
            // excluded: three items allow 0, 1 or 2.
            GetReward(iap_id, items[GachaManager::RandomRange(0, static_cast<int>(items.size()))], row->delay,
                      *row);
            break;
        case 2:
            // The delay grows from zero: with a row delay of 5, three items get 0, 5 and 10.
            for (size_t i = 0; i < items.size(); ++i)
                GetReward(iap_id, items[i], row->delay * static_cast<int>(i), *row);
            break;
        default:
            engine::LogWarning("purchase reward row {} has unknown type {}", row->id, row->type);
            break;
    }
}

void PurchaseRewardUtils::GetReward(const std::string&, const std::string& reward, int delay,
                                    const DbPurchaseReward&) {
    PurchaseRewardData record;
    // An unresolved reward leaves a null bundle, which is still queued, with "rewards" as JSON
    // null.
    record.rewards = GachaManager::GetBPOffer(reward);
    record.delay = delay;
    engine::LogInfo("{}", record.rewards ? record.rewards->ConvertToJSON().dump() : std::string("null"));
    engine::LogInfo("Reward delay {}", delay);
    TaskCreator::AddTaskUpdatePurchaseReward(record.ConvertToJSON().dump());
}

void PurchaseRewardUtils::Install() {
    MVGameLog::SetPurchaseRewardUpdater(UpdatePurchase);
}
