// Hero rows, hero models and the two hero-model caches.
#include <random>
#include <set>

#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "data/RowQuery.h"
#include "data/tables/HeroTables.h"
#include "engine/core/SharedRandom.h"
#include "hero/HeroModel.h"

std::vector<std::shared_ptr<HeroModel>> DBHelper::GetAllPlayersHeroModels() {
    auto& cache = State().cache_ListHeroes;
    if (cache.empty()) ReloadHeroCache();
    std::vector<std::shared_ptr<HeroModel>> result;
    std::set<int> owned;
    for (const auto& [uid, model] : cache) {
        result.push_back(model);
        if (model) owned.insert(model->m_HeroConfigId);
    }
    auto& configModels = State().m_listConfigHeros;
    if (configModels.empty())
        for (const auto& row : GetListHeroConfigs()) configModels.push_back(GetHeroFromConfig(row));
    for (const auto& model : configModels)
        if (model && !owned.count(model->m_HeroConfigId)) result.push_back(model);
    return result;
}

std::shared_ptr<HeroModel> DBHelper::GetCurrentHero() {
    if (auto hero = GetHeroFromPlayerHeroId(GamePlayerPrefs::GetCurHeroID())) return hero;
    auto unlocked = GetListUnlockedHero();
    if (unlocked.empty() || !unlocked.front()) {
        GamePlayerPrefs::SaveCurHeroID("");
        return nullptr;
    }
    GamePlayerPrefs::SaveCurHeroID(unlocked.front()->m_PlayerHeroUId);
    return unlocked.front();
}

std::shared_ptr<DBPlayerHero> DBHelper::GetDBPlayerHeroById(const std::string& uid) {
    auto row = FirstRow(GetListPlayerHeros(), [&](const DBPlayerHero& r) { return r.uid == uid; });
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
    if (!rows.empty()) DB().ReplaceItems<DBPlayerHero>(&rows);
    Cache().ReplaceItems<DBPlayerHero>(&rows);
    Cache().GetCacheTable<DBPlayerHero>().SetLoaded(!rows.empty());
    for (const auto& row : rows)
        if (row) RefreshHeroModel(*row);
}

void DBHelper::ReloadHeroCache() {
    for (const auto& row : GetListPlayerHeros())
        if (row) State().cache_ListHeroes[row->uid] = GetHeroFromPlayerHero(row);
}

std::shared_ptr<HeroModel> DBHelper::GetHeroFromPlayerHeroId(const std::string& uid) {
    auto row = GetDBPlayerHeroById(uid);
    return row ? GetHeroFromPlayerHero(row) : nullptr;
}

std::vector<std::shared_ptr<HeroModel>> DBHelper::GetListUnlockedHero() {
    std::vector<std::shared_ptr<HeroModel>> heroes;
    for (const auto& row : GetListPlayerHeros())
        if (row) heroes.push_back(GetHeroFromPlayerHero(row));
    return heroes;
}

std::vector<std::shared_ptr<HeroModel>> DBHelper::GetListHero() {
    std::vector<std::shared_ptr<HeroModel>> heroes;
    std::set<std::string> owned;
    for (const auto& row : GetListPlayerHeros()) {
        if (!row) continue;
        owned.insert(row->hero_name_code);
        heroes.push_back(GetHeroFromPlayerHero(row));
    }
    for (const auto& row : GetListHeroConfigs())
        if (row && !owned.count(row->hero_name_code)) heroes.push_back(GetHeroFromConfig(row));
    return heroes;
}

std::shared_ptr<DBHeroConfig> DBHelper::GetHeroConfigByNameCode(const std::string& nameCode) {
    return FirstRow(GetListHeroConfigs(),
                    [&](const DBHeroConfig& r) { return r.hero_name_code == nameCode; });
}

std::shared_ptr<DBHeroConfig> DBHelper::GetHeroConfigById(int heroId) {
    return FirstRow(GetListHeroConfigs(), [&](const DBHeroConfig& r) { return r.heroId == heroId; });
}

std::shared_ptr<HeroModel> DBHelper::GetHeroByNameCode(const std::string& nameCode) {
    return GetHeroFromConfig(GetHeroConfigByNameCode(nameCode));
}

std::shared_ptr<DBHeroConfig> DBHelper::GetHeroConfigRandom() {
    auto rows = GetListHeroConfigs();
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

RowList<DBHeroPromo> DBHelper::GetHeroPromoWithinLevel(const std::string& nameCode, int level) {
    return FilterRows(GetList<DBHeroPromo>(),
                      [&](const DBHeroPromo& r) { return r.name_code == nameCode && r.level < level; });
}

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

RowList<DBSkin> DBHelper::GetListSkinForHeros(const std::string& heroNameCode) {
    return FilterRows(GetList<DBSkin>(),
                      [&](const DBSkin& r) { return r.type == 0 && r.item_code == heroNameCode; });
}

RowList<DBSkin> DBHelper::GetListSkinForWeapon(const std::string& weaponNameCode) {
    return FilterRows(GetList<DBSkin>(),
                      [&](const DBSkin& r) { return r.type == 1 && r.item_code == weaponNameCode; });
}

RowList<DBSkin> DBHelper::GetListSkinsForGachaBox() {
    return FilterRows(GetList<DBSkin>(),
                      [](const DBSkin& r) { return r.place.find("Summon") != std::string::npos; });
}
