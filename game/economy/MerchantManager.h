#pragma once
// The black market's stock: offers drawn from the merchant tables and priced from the price table less
// the hero's shop price reduction; and how rooms and boxes name a merchant.
#include <string>
#include <utility>
#include <vector>

#include "economy/MerchantData.h"

class DBRoom;

class MerchantManager {
public:
    static constexpr const char* LEVEL_CONFIG = "merchant_level";
    static constexpr int LEVEL_DEFAULT = 5;
    // Nested boxes are followed this deep at most.
    static constexpr int MAX_BOX_DEPTH = 4;

    // At most one offer per stock row of the merchant, in table order.
    static std::vector<MerchantData> RandomMerchant(const std::string& merchantId);
    static bool isMerchant(const std::string& boxId);
    // The stall never shows; the item is the first row of the room's first merchant box from the
    // merchant level on.
    static std::pair<bool, std::string> CanShowMerchant(const DBRoom& room);
    // A merchant id drawn through nested boxes by weight out of 100; empty when nothing is picked.
    static std::string OpenMerchantBox(const std::string& boxId, int depth);
};
