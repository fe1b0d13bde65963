#pragma once
// The price of a shop item at this moment: its normal price, or while the normal price waits after an
// advert open, the key price or the alternative price.
#include <string>

struct ShopSaleStatus {
    float price = 0;
    std::string price_unit;
    // Minutes until the normal price is back; 0 while it applies.
    int sale_wait = 0;
};
