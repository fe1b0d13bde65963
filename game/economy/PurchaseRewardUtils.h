#pragma once
// The extra pack rewards of a completed store purchase: picked from the purchase-reward row of the product
// and handed, each with its delay, to the update queue for the game server to deliver.
#include <memory>
#include <string>

#include "data/JsonRecord.h"
#include "data/OfferData.h"

class DbPurchaseReward;

// One queued pack reward: its bundle (null when the reward item is unknown) and its delay step.
struct PurchaseRewardData {
    std::shared_ptr<OfferData> rewards;
    int delay = 0;

    OrderedJson ConvertToJSON() const;
};

class PurchaseRewardUtils {
public:
    // Row type: 0 the first item, 1 one item at random, 2 every item with a growing delay.
    static void UpdatePurchase(const std::string& iap_id);
    // Queues one reward item with its delay; only the item text and the delay are used.
    static void GetReward(const std::string& iap_id, const std::string& reward, int delay,
                          const DbPurchaseReward& row);
    // Makes every logged store purchase queue its pack rewards.
    static void Install();
};
