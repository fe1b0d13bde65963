// Hero models from the hero rows, and the caches of them. The play code never sees hero rows, only the
// models built here.
#include "hero/HeroModelQueries.h"

#include <set>

#include "data/DataEvents.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "run_ui/PerkModelQueries.h"

namespace {
// The two sets of models are dropped at different moments: replacing the owned rows empties only
// `owned`, and clearing the data cache empties both.
struct HeroModelCaches {
    std::map<std::string, std::shared_ptr<HeroModel>> owned;  // by player-hero uid
    std::vector<std::shared_ptr<HeroModel>> configured;
};

// A function-local static is built on first call, so the hooks installed during static
// initialisation can use it whatever order the translation units start in.
HeroModelCaches& Caches() {
    static HeroModelCaches caches;
    return caches;
}

// Copies the hero's name and name code, so both must already be set on the model.
HeroSkin DefaultSkin(const HeroModel& hero) {
    HeroSkin skin;
    skin.m_Name = "default";
    skin.m_NameCode = "default";
    skin.m_Price = 0;
    skin.m_IsUnlock = true;
    skin.m_ChargeNumber = 1;
    skin.m_HeroName = hero.m_Name;
    skin.m_HeroNameCode = hero.m_NameCode;
    return skin;
}

// Leaves an empty list, not a null one, when the hero has no data block or its perk code finds no
// model.
void SetHeroPerks(HeroModel& hero) {
    hero.m_ListHeroPerks = std::make_shared<std::vector<std::shared_ptr<PerkModel>>>();
    if (!hero.m_Data) return;
    if (auto perk = DBHelper::GetPerkModelByNameCode(hero.m_Data->perk))
        hero.m_ListHeroPerks->push_back(perk);
}

void SetHeroSkills(HeroModel& hero, const DBHeroConfig& row) {
    hero.m_ListSkill = std::make_shared<std::vector<HeroSkill>>();
    for (const auto& skillRow : DBHelper::getListSkills(row.heroId)) {
        if (!skillRow) continue;
        HeroSkill skill = DBHelper::GetHeroSkillFromDB(*skillRow);
        // GetHeroSkillFromDB fills a skill from its own row only, so the owner's name, code and
        // class are stamped on here.
        skill.m_HeroName = row.hero_name;
        skill.m_HeroNameCode = row.hero_name_code;
        skill.m_Class = static_cast<HeroClass>(row.hero_class);
        hero.m_ListSkill->push_back(skill);
    }
}

// Initialising this constant installs the hooks before main code asks for a model; its value is
// not read, hence maybe_unused.
[[maybe_unused]] const bool kMappersInstalled = [] {
    DBHelper::InstallModelMappers();
    return true;
}();
}  // namespace

void DBHelper::InstallModelMappers() {
    DataEvents::PlayerHeroWritten() = [](const DBPlayerHero& row) {
        // The written row is copied into a new shared row, and the rebuilt model replaces the map
        // entry. A model handed out earlier is not updated. The entry becomes null when the model
        // cannot be built.
        Caches().owned[row.uid] = GetHeroFromPlayerHero(std::make_shared<DBPlayerHero>(row));
    };
    // Configured models stay, since they come from config rows. The emptied map makes the next
    // GetAllPlayersHeroModels reload the owned ones.
    DataEvents::PlayerHeroesReplaced() = [] { Caches().owned.clear(); };
    DataEvents::CacheCleared() = [] { Caches() = HeroModelCaches{}; };
}

std::map<std::string, std::shared_ptr<HeroModel>>& DBHelper::HeroModelCache() {
    return Caches().owned;
}

std::vector<std::shared_ptr<HeroModel>>& DBHelper::ConfigHeroModels() {
    return Caches().configured;
}

// Builds the locked form of a hero: level 0, evolve 0 and star entry 0 for damage and HP.
// GetHeroFromPlayerHero starts from this model and overwrites progress and star values.
std::shared_ptr<HeroModel> DBHelper::GetHeroFromConfig(const std::shared_ptr<DBHeroConfig>& row) {
    if (!row) return nullptr;
    auto hero = std::make_shared<HeroModel>();
    hero->m_HeroConfigId = row->heroId;
    hero->m_Name = row->hero_name;
    hero->m_HeroClass = static_cast<HeroClass>(row->hero_class);
    hero->m_ElementType = row->element_type;
    hero->m_NameCode = row->hero_name_code;
    hero->m_Desc = row->desc;
    hero->m_PassiveDesc = row->passive_desc;
    hero->m_Crit = row->base_crit;
    hero->m_CritChance = row->crit_chance;
    // Must come before the two star reads below, which look into m_Data. A missing table gives 0
    // here and does not fail the build.
    hero->m_Data = row->data;
    hero->m_Dmg = static_cast<float>(hero->StarBaseDmg(0).value_or(0));
    hero->m_HP = static_cast<float>(hero->StarBaseHp(0).value_or(0));
    hero->m_MoveSpeed = row->base_move_speed;
    hero->m_RangeDetect = row->base_range_detect;
    hero->m_JumpCount = row->jump_count;
    hero->m_Rarity = static_cast<ItemRarity>(row->rarity);
    hero->m_ListSkins = std::make_shared<std::vector<HeroSkin>>(1, DefaultSkin(*hero));
    hero->m_Evolve = 0;
    hero->m_Level = 0;
    hero->m_IsUnlock = false;
    SetHeroPerks(*hero);
    SetHeroSkills(*hero, *row);
    hero->m_HeroShard = GetHeroShard(row->hero_name_code);
    return hero;
}

// Needs two rows: the config row found by name code supplies the base model, and the player row
// supplies uid, level, evolve and busy status.
std::shared_ptr<HeroModel> DBHelper::GetHeroFromPlayerHero(const std::shared_ptr<DBPlayerHero>& row) {
    if (!row) return nullptr;
    auto hero = GetHeroFromConfig(GetHeroConfigByNameCode(row->hero_name_code));
    if (!hero) return nullptr;
    hero->m_PlayerHeroUId = row->uid;
    hero->m_IsUnlock = true;
    hero->m_Level = row->level;
    hero->m_Evolve = row->evolve;
    hero->m_BusyStatus = row->busy_status;
    // Only the table index is capped: evolve 7 reads entry 5 while m_Evolve keeps 7, and evolve 3
    // reads entry 3.
    int star = std::min(row->evolve, 5);
    auto dmg = hero->StarBaseDmg(star);
    auto hp = hero->StarBaseHp(star);
    // An owned hero without a damage or HP entry is refused, unlike a configured one, which falls
    // back to 0. Callers that store the result can therefore hold null.
    if (!dmg || !hp) {
        engine::LogError("Hero {} star tables have no entry {}", row->hero_name_code, star);
        return nullptr;
    }
    hero->m_Dmg = static_cast<float>(*dmg);
    hero->m_HP = static_cast<float>(*hp);
    // Perks and shard count came with the config model: the owned hero shares its config's code.
    hero->m_PlayerEquipment = GetPlayerEquipment();
    return hero;
}

HeroSkill DBHelper::GetHeroSkillFromDB(const DBHeroSkill& row) {
    HeroSkill skill(HeroSkill::NameCode::Blink, 1);
    skill.m_Name = row.name;
    // A name code that does not parse becomes Blink, the same code the skill was constructed with.
    skill.m_NameCode = HeroSkill::ParseNameCode(row.name_code).value_or(HeroSkill::NameCode::Blink);
    skill.m_CoolDown = row.cool_down;
    skill.m_Charge = static_cast<int>(row.charge);
    skill.m_RequireAim = row.require_aim;
    skill.m_RequireJoystick = row.require_joystick;
    if (row.data)
        for (const auto& [key, value] : *row.data) skill.m_SkillData[key] = value;
    skill.m_Desc = row.desc;
    // Looks up with find because operator[] would insert the missing key into m_SkillData. An
    // absent key reads as 0.
    auto pvp = [&](const char* key) {
        auto it = skill.m_SkillData.find(key);
        return it == skill.m_SkillData.end() ? 0.0f : it->second;
    };
    skill.m_CoolDownPvPMin = pvp("cd_pvp_min");
    skill.m_CoolDownPvPMax = pvp("cd_pvp_max");
    // Runs last so that it works on the row's values and not on the constructor's.
    skill.Normalize();
    return skill;
}

// Returns the cached objects themselves, so a change made to one is seen by every later caller.
// With configs 1 to 5 and heroes 2 and 5 owned, the result is the two owned models in uid order,
// then 1, 3 and 4.
std::vector<std::shared_ptr<HeroModel>> DBHelper::GetAllPlayersHeroModels() {
    auto& cache = HeroModelCache();
    if (cache.empty()) ReloadHeroCache();
    std::vector<std::shared_ptr<HeroModel>> result;
    std::set<int> owned;
    for (const auto& [uid, model] : cache) {
        result.push_back(model);
        // A null cached model is still listed, but its config id is unknown here, so that hero's
        // configured model is appended as well.
        if (model) owned.insert(model->m_HeroConfigId);
    }
    auto& configModels = ConfigHeroModels();
    // Filled once and kept until the data cache is cleared; later calls reuse these models.
    if (configModels.empty())
        for (const auto& row : GetListHeroConfigs()) configModels.push_back(GetHeroFromConfig(row));
    for (const auto& model : configModels)
        if (model && !owned.count(model->m_HeroConfigId)) result.push_back(model);
    return result;
}

// Builds a new model from the rows on each call and does not read the model cache. It can also
// write the saved choice, so it is more than a query.
std::shared_ptr<HeroModel> DBHelper::GetCurrentHero() {
    if (auto hero = GetHeroFromPlayerHeroId(DataEvents::ChosenHeroId()())) return hero;
    auto unlocked = GetListUnlockedHero();
    if (unlocked.empty() || !unlocked.front()) {
        // Clears the saved choice, so an id that no longer leads to a hero is not kept.
        DataEvents::SaveChosenHeroId()("");
        return nullptr;
    }
    DataEvents::SaveChosenHeroId()(unlocked.front()->m_PlayerHeroUId);
    return unlocked.front();
}

// Adds or replaces entries by uid and removes none; an entry whose row is gone stays until the map
// is cleared.
void DBHelper::ReloadHeroCache() {
    for (const auto& row : GetListPlayerHeros())
        if (row) HeroModelCache()[row->uid] = GetHeroFromPlayerHero(row);
}

std::shared_ptr<HeroModel> DBHelper::GetHeroFromPlayerHeroId(const std::string& uid) {
    auto row = GetDBPlayerHeroById(uid);
    return row ? GetHeroFromPlayerHero(row) : nullptr;
}

// Keeps one entry per row, so a hero whose model could not be built appears as null and callers
// must check.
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
        // Ownership is noted from the row before the build, so an owned hero whose model fails
        // stays null in the list and is not shown as a locked one.
        owned.insert(row->hero_name_code);
        heroes.push_back(GetHeroFromPlayerHero(row));
    }
    for (const auto& row : GetListHeroConfigs())
        if (row && !owned.count(row->hero_name_code)) heroes.push_back(GetHeroFromConfig(row));
    return heroes;
}

// Gives the locked, level 0 form even for a hero the player owns.
std::shared_ptr<HeroModel> DBHelper::GetHeroByNameCode(const std::string& nameCode) {
    return GetHeroFromConfig(GetHeroConfigByNameCode(nameCode));
}
