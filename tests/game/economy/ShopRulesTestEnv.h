/*
 * Gives economy tests a frozen clock, short helpers that store configuration and player rows, and
 * remote config values they can set. The helpers write through DBHelper, so the rules under test
 * find the rows by their usual lookups. Set-up and tear-down both reset the offer and economy
 * state, which is static and would otherwise pass from one test to the next. The clock override
 * and the remote defaults refer to members of the fixture, so tear-down undoes them while it still
 * exists.
 */
#pragma once
// The rules fixture with the shop's configuration rows at hand: sections, items, boxes, equipment
// configs and owned items, heroes, and a clock the test moves.
#include "game/rules/RulesTestEnv.h"

#include "data/DataEvents.h"
#include "data/tables/DBTutorial.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/GachaTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/ShopTables.h"
#include "economy/EconomyEvents.h"
#include "economy/OfferFuseMgr.h"
#include "services/remote_config/MyFirebase.h"

class ShopRulesTestEnv : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        m_Utc = engine::DateTime(2026, 3, 2, 12, 0, 0, engine::DateTimeKind::Utc);
        // The lambda reads m_Utc on each call, so changing the member is enough to move the time;
        // without AdvanceMinutes the time stands still.
        engine::DateTime::SetClockOverride([this] { return m_Utc; });
        OfferFuseMgr::offer_fuse = nullptr;
        EconomyEvents::ResetForTests();
    }
    void TearDown() override {
        OfferFuseMgr::offer_fuse = nullptr;
        EconomyEvents::ResetForTests();
        MyFirebase::ResetForTests();
        DataEvents::RemoteConfigInt() = nullptr;  // back to the defaults
        engine::DateTime::SetClockOverride({});
        RulesTestEnv::TearDown();
    }

    void AdvanceMinutes(double minutes) { m_Utc = m_Utc.AddMinutes(minutes); }

    std::shared_ptr<DBShopCategory> Category(const std::string& nameCode) {
        auto row = std::make_shared<DBShopCategory>();
        row->id = ++m_RowId;
        row->name_code = nameCode;
        row->container = "ShopContainer1";
        DBHelper::AddNewItem(row);
        return row;
    }

    std::shared_ptr<DBShopItem> Item(const std::string& nameCode, const std::string& condType = "",
                                     const ShopItemData& data = {}, const std::string& category = "Chest") {
        auto row = std::make_shared<DBShopItem>();
        row->id = ++m_RowId;
        row->name_code = nameCode;
        row->category = category;
        // The box id is derived from the name: item "o5" opens "o5_box". A test that needs
        // contents adds them with BoxRow under that id.
        row->box = nameCode + "_box";
        row->cond_type = condType;
        row->data = std::make_shared<ShopItemData>(data);
        DBHelper::AddNewItem(row);
        return row;
    }

    void BoxRow(const std::string& boxId, const std::string& item, int rarity = 0, int weight = 100,
                int min = 1, int max = 1) {
        auto row = std::make_shared<DBGachaBox>();
        row->id = ++m_RowId;
        row->boxId = boxId;
        row->item = item;
        row->rarity = rarity;
        row->weight = weight;
        row->chance = 10000;
        row->min = min;
        row->max = max;
        DBHelper::AddNewItem(row);
    }

    void EquipmentConfig(const std::string& nameCode, const std::string& type) {
        auto row = std::make_shared<DBEquipment>();
        row->id = ++m_RowId;
        row->name_code = nameCode;
        row->type = type;
        DBHelper::AddNewItem(row);
    }

    void Owned(const std::string& uid, const std::string& nameCode, int rarity) {
        auto row = std::make_shared<DBPlayerEquipmentItem>();
        row->uid = uid;
        row->playerUid = "player-1";
        row->e_name_code = nameCode;
        row->rarity = rarity;
        row->level = 1;
        DBHelper::AddNewItem(row);
    }

    void Hero(const std::string& nameCode, int level) {
        auto row = std::make_shared<DBPlayerHero>();
        // The uid follows from the name code, so a second call for the same hero carries the same
        // uid.
        row->uid = "hero-" + nameCode;
        row->playerUid = "player-1";
        row->hero_name_code = nameCode;
        row->level = level;
        DBHelper::SavePlayerHero(row);
    }

    void MerchantPrice(const std::string& type, int rarity, const std::string& unit, int price) {
        auto row = std::make_shared<DBMerchantPrice>();
        row->id = ++m_RowId;
        row->type = type;
        row->rarity = rarity;
        row->price_unit = unit;
        row->price = price;
        DBHelper::AddNewItem(row);
    }

    // Keys add up over calls, because the whole map is handed over again each time. The map is
    // passed by address and has to stay a member.
    void Remote(const std::string& key, RemoteValue value) {
        m_Remote[key] = std::move(value);
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Remote);
    }

    engine::DateTime m_Utc;
    // One counter serves the rows of several tables and the derived fixtures' own helpers; it is
    // raised before use, so the first id is 101.
    int m_RowId = 100;
    RemoteDefaults m_Remote;
};
