// Hero configuration, owned-hero, skill, promotion, upgrade and skin rows.
#include <random>

#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "data/RowQuery.h"
#include "data/tables/HeroTables.h"
#include "engine/core/SharedRandom.h"

// Serves hero, skill, promotion, upgrade and skin rows by filtering lists held in the cache, which
// is filled from the database on first use. Owned heroes are also written here: rows go to the
// database first, then to the cache, and PlayerHeroWritten is raised last, so listeners run after
// both are updated.
std::shared_ptr<DBPlayerHero> DBHelper::GetDBPlayerHeroById(const std::string& uid) {
    auto row = FirstRow(GetListPlayerHeros(), [&](const DBPlayerHero& r) { return r.uid == uid; });
    // Works on the row object itself, not on a copy; the lookup by name code skips this step.
    if (row) row->Normalize();
    return row;
}

std::shared_ptr<DBPlayerHero> DBHelper::GetDBPlayerHeroByNameCode(const std::string& nameCode) {
    return FirstRow(GetListPlayerHeros(),
                    [&](const DBPlayerHero& r) { return r.hero_name_code == nameCode; });
}

void DBHelper::SavePlayerHero(const std::shared_ptr<DBPlayerHero>& row) {
    if (row) AddNewItem<DBPlayerHero>(row);
}

void DBHelper::ReplacePlayerHeros(const RowList<DBPlayerHero>& rows) {
    // An empty list leaves the database untouched, unlike the ReplaceItems template, which empties
    // the table too. An exception here leaves the cache as it was.
    if (!rows.empty()) DB().ReplaceItems<DBPlayerHero>(&rows);
    Cache().ReplaceItems<DBPlayerHero>(&rows);
    // After an empty list the table counts as not loaded, so the next EnsureLoaded reads the owned
    // heroes from the database again instead of answering none.
    Cache().GetCacheTable<DBPlayerHero>().SetLoaded(!rows.empty());
    for (const auto& row : rows)
        if (row) DataEvents::PlayerHeroWritten()(*row);
}

// GetListHeroConfigs catches nothing, so a database error reaches the caller instead of looking
// like a missing row.
std::shared_ptr<DBHeroConfig> DBHelper::GetHeroConfigByNameCode(const std::string& nameCode) {
    return FirstRow(GetListHeroConfigs(),
                    [&](const DBHeroConfig& r) { return r.hero_name_code == nameCode; });
}

std::shared_ptr<DBHeroConfig> DBHelper::GetHeroConfigById(int heroId) {
    return FirstRow(GetListHeroConfigs(), [&](const DBHeroConfig& r) { return r.heroId == heroId; });
}

std::shared_ptr<DBHeroConfig> DBHelper::GetHeroConfigRandom() {
    auto rows = GetListHeroConfigs();
    // With no rows, size() - 1 would wrap to the largest size_t. Otherwise both bounds are
    // inclusive: 4 rows draw from 0 to 3.
    if (rows.empty()) return nullptr;
    return rows[std::uniform_int_distribution<size_t>(0, rows.size() - 1)(engine::SharedRandom())];
}

std::string DBHelper::GetRandomHeroNameCode() {
    auto row = GetHeroConfigRandom();
    return row ? row->hero_name_code : "Hank";
}

RowList<DBHeroSkill> DBHelper::getListSkills(int heroId) {
    return FilterRows(GetList<DBHeroSkill>(), [&](const DBHeroSkill& r) { return r.hero_ref_id == heroId; });
}

RowList<DBHeroPromo> DBHelper::GetListHeroPromos(const std::string& nameCode) {
    return FilterRows(GetList<DBHeroPromo>(), [&](const DBHeroPromo& r) { return r.name_code == nameCode; });
}

std::shared_ptr<DBHeroPromo> DBHelper::GetHeroPromoAt(const std::string& nameCode, int level) {
    return FirstRow(GetList<DBHeroPromo>(),
                    [&](const DBHeroPromo& r) { return r.name_code == nameCode && r.level == level; });
}

// The bound is strict: level 3 takes the rows below it, such as 1 and 2, but not 3 itself.
RowList<DBHeroPromo> DBHelper::GetHeroPromoWithinLevel(const std::string& nameCode, int level) {
    return FilterRows(GetList<DBHeroPromo>(),
                      [&](const DBHeroPromo& r) { return r.name_code == nameCode && r.level < level; });
}

// Still limited to rows with the given name code; all_hero == 1 only narrows them further.
RowList<DBHeroPromo> DBHelper::GetHeroPromoForAllWithinLevel(const std::string& nameCode, int level) {
    return FilterRows(GetList<DBHeroPromo>(), [&](const DBHeroPromo& r) {
        return r.name_code == nameCode && r.level < level && r.all_hero == 1;
    });
}

std::shared_ptr<DBHeroUpgrade> DBHelper::GetHeroUpgradeAt(int level) {
    return FirstRow(GetList<DBHeroUpgrade>(), [&](const DBHeroUpgrade& r) { return r.level == level; });
}

RowList<DBSkin> DBHelper::GetAllSkin() {
    return GetList<DBSkin>();
}

std::shared_ptr<DBSkin> DBHelper::GetSkinByNameCode(const std::string& nameCode) {
    return FirstRow(GetList<DBSkin>(), [&](const DBSkin& r) { return r.name_code == nameCode; });
}

// The type test keeps hero skins (0) apart from weapon skins (1), which share the table and the
// item_code field.
RowList<DBSkin> DBHelper::GetListSkinForHeros(const std::string& heroNameCode) {
    return FilterRows(GetList<DBSkin>(),
                      [&](const DBSkin& r) { return r.type == 0 && r.item_code == heroNameCode; });
}

RowList<DBSkin> DBHelper::GetListSkinForWeapon(const std::string& weaponNameCode) {
    return FilterRows(GetList<DBSkin>(),
                      [&](const DBSkin& r) { return r.type == 1 && r.item_code == weaponNameCode; });
}

RowList<DBSkin> DBHelper::GetListSkinsForGachaBox() {
    // Matches the word anywhere in the text, case-sensitively, so a place holding more than this
    // word also counts.
    return FilterRows(GetList<DBSkin>(),
                      [](const DBSkin& r) { return r.place.find("Summon") != std::string::npos; });
}
