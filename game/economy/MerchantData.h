#pragma once
// One offer of the black market's stock.
#include <string>

struct MerchantData {
    // "Perk", "Equipment", "Material" or "ComponentRainbow".
    std::string item_type;
    // The perk's name code, the equipment code, the equipment whose own material is sold, or
    // "ComponentRainbow".
    std::string item_id;
    std::string price_unit;
    // The whole offer's price.
    int price = 0;
    int rarity = 0;
    int count = 0;
};
