/*
 * Turns a reward line into an equipment item and lists the JSON keys through which a line is
 * written and read.
 */
#include "data/ItemRewardData.h"

#include "data/OfferData.h"

std::shared_ptr<EquipmentItem> ItemRewardData::GetEquipment() const {
    // Each call makes a new item, so callers may change it without touching the line. Fields not
    // copied here keep their defaults.
    auto item = std::make_shared<EquipmentItem>();
    item->e_name_code = e_name_code;
    item->level = level;
    item->rarity = rarity;
    return item;
}

const JsonFields<ItemRewardData>& ItemRewardData::Fields() {
    using R = ItemRewardData;
    // Built once and shared by reading and writing. The order here is the key order of the written
    // JSON.
    static const JsonFields<R> fields{
        {"type", &R::type},
        {"itemId", &R::itemId},
        {"hero_name_code", &R::hero_name_code},
        {"e_name_code", &R::e_name_code},
        {"display_name_code", &R::display_name_code},
        {"display_name", &R::display_name},
        {"hide_equipment", &R::hide_equipment},
        {"count", &R::count},
        {"value", &R::value},
        {"level", &R::level},
        {"rarity", &R::rarity},
        {"chestType", &R::chestType},
        {"tokenName", &R::tokenName},
        {"stamina_type", &R::stamina_type},
        {"hide_count", &R::hide_count},
        {"lucky_stat", &R::lucky_stat},
    };
    return fields;
}
