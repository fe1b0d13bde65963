/*
 * Walks a fixed list of row classes at compile time, handing each one to a visitor as a template
 * argument instead of a value. A caller supplies one generic operation, such as creating or
 * clearing a table, and gets it instantiated for each type without keeping a list of its own. No
 * row objects are made here and no state is kept. The order of the statements is the order of the
 * calls, so moving a line changes the order in which each caller works.
 */
#pragma once
// The tables the database service creates, in creation order, in one place. ForEachTable calls
// visitor.template operator()<T>() for each row class T. A row class joins the list here, at its place in
// the order, together with the include of its header.
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBConfigVersion.h"
#include "data/tables/DBErrorCode.h"
#include "data/tables/DBGameConfig.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBGameLanguage.h"
#include "data/tables/DBMail.h"
#include "data/tables/DBMediation.h"
#include "data/tables/DBPlayer.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/DBPlayerEquipmentItem.h"
#include "data/tables/DBPlayerGiftCode.h"
#include "data/tables/DBPlayerHero.h"
#include "data/tables/DBPlayerOffer.h"
#include "data/tables/DBPlayerShopItem.h"
#include "data/tables/DBPlayerStamina.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/DBTutorial.h"
#include "data/tables/DBUpdateTask.h"
#include "data/tables/EnemyTables.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/EventTables.h"
#include "data/tables/GachaTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/PerkTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/SeasonEventTables.h"
#include "data/tables/ShopTables.h"
#include "data/tables/WeaponTables.h"
#include "data/tables/WorldTables.h"

// Row classes of the schema still to be written: none.
inline constexpr int kTableCount = 62;

// The visitor needs a call operator that is a template over the row type and takes no arguments.
// Since the type cannot be deduced, it is named explicitly, and the word template is required
// because the visitor's own type is dependent. A visitor that counts its calls ends at 62, the
// value of kTableCount, so adding or removing a line means changing that constant too. An
// exception from the visitor ends the walk, and the later types are not visited.
template <typename Visitor>
void ForEachTable(Visitor&& visitor) {
    // Visited before the other types, so a visitor that creates tables has this one in place
    // first.
    visitor.template operator()<DBConfigVersion>();
    visitor.template operator()<DBGameData>();
    visitor.template operator()<DBWeaponConfig>();
    visitor.template operator()<DBHeroConfig>();
    visitor.template operator()<DBHeroSkill>();
    visitor.template operator()<DBMissionConfig>();
    visitor.template operator()<DBEnemy>();
    // Player rows stand between configuration rows in this list, so the position of a type does
    // not tell which kind it is.
    visitor.template operator()<DBPlayerShopItem>();
    visitor.template operator()<DBGameConfig>();
    visitor.template operator()<DBChestConfig>();
    visitor.template operator()<DBErrorCode>();
    visitor.template operator()<DBPlayerOffer>();
    visitor.template operator()<DBPlayer>();
    visitor.template operator()<DBPlayerHero>();
    visitor.template operator()<DBTutorial>();
    visitor.template operator()<DBTutorialAction>();
    visitor.template operator()<DBGameLanguage>();
    visitor.template operator()<DBWatchAdReward>();
    visitor.template operator()<DBStaminaConfig>();
    visitor.template operator()<DBPlayerStamina>();
    visitor.template operator()<DBUpdateTask>();
    visitor.template operator()<DBPlayerGiftCode>();
    visitor.template operator()<DBMail>();
    visitor.template operator()<DBWorldConfig>();
    visitor.template operator()<DBRoom>();
    visitor.template operator()<DBGachaBox>();
    visitor.template operator()<DBAchievement>();
    visitor.template operator()<DBAdBoost>();
    visitor.template operator()<DBEnemyWeapon>();
    visitor.template operator()<DBPerk>();
    visitor.template operator()<DBEquipment>();
    visitor.template operator()<DBEquipmentStat>();
    visitor.template operator()<DBEquipmentUpgrade>();
    visitor.template operator()<DBPlayerEquipmentItem>();
    visitor.template operator()<DBPlayerEquipment>();
    visitor.template operator()<DBUpgrade>();
    visitor.template operator()<DBUpgradePrice>();
    visitor.template operator()<DBPlayerUpgrade>();
    visitor.template operator()<DBHeroPromo>();
    visitor.template operator()<DBHeroUpgrade>();
    visitor.template operator()<DBShopItem>();
    visitor.template operator()<DBShopCategory>();
    visitor.template operator()<DBMerchantShop>();
    visitor.template operator()<DBMerchantPrice>();
    visitor.template operator()<DBMediation>();
    visitor.template operator()<DBPlayerLevel>();
    visitor.template operator()<DBPerkChance>();
    visitor.template operator()<DBBattlePassSeason>();
    visitor.template operator()<DBBattlePassTask>();
    visitor.template operator()<DBBattlePassReward>();
    visitor.template operator()<DBEvent>();
    visitor.template operator()<DBTower>();
    visitor.template operator()<DBLeagueCycle>();
    visitor.template operator()<DBTreasure>();
    visitor.template operator()<DBSkin>();
    // This class is spelled with a small b, unlike its neighbours, and C++ names are
    // case-sensitive.
    visitor.template operator()<DbPurchaseReward>();
    visitor.template operator()<DBDailyGift>();
    visitor.template operator()<DBSeasonEventConfig>();
    visitor.template operator()<DBSeasonEventReward>();
    visitor.template operator()<DBSeasonShopItem>();
    visitor.template operator()<DBSeasonSpinItem>();
    // The visitor is called as an lvalue throughout, so whatever it has gathered in its members is
    // still there for the caller after this last call.
    visitor.template operator()<DBSeasonSpinPrice>();
}
