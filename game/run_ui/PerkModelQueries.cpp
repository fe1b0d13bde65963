// Perk models from the perk rows.
#include "run_ui/PerkModelQueries.h"

#include <sstream>

#include "data/OfferData.h"
#include "data/tables/PerkTables.h"

namespace {
// Tests the rows before converting them, so models are built only for those kept. Null rows are
// skipped, and the result keeps the order of the row list.
template <typename Pred>
std::vector<std::shared_ptr<PerkModel>> PerkModels(Pred pred) {
    std::vector<std::shared_ptr<PerkModel>> models;
    for (const auto& row : DBHelper::GetListDBPerks())
        if (row && pred(*row)) models.push_back(DBHelper::GetPerkModelFromDB(row));
    return models;
}
}  // namespace

// Builds a new model on each call, so changing one does not touch another made from the same row.
// Fields not set here, such as m_IsInstant and m_Data, keep their defaults.
std::shared_ptr<PerkModel> DBHelper::GetPerkModelFromDB(const std::shared_ptr<DBPerk>& row) {
    if (!row) return nullptr;
    auto perk = std::make_shared<PerkModel>();
    perk->m_Name = row->name;
    perk->m_NameCode = row->name_code;
    perk->m_Desc = OfferData::LocalizeShort()(row->name_code);
    perk->m_Category = ParsePerkCategory(row->category);
    perk->m_TargetObj = ParsePerkTargetObj(row->target);
    perk->m_StatType = ParsePerkStatType(row->stat_type);
    perk->m_StartCondition = ParsePerkCondition(row->trigger_cond);
    perk->m_EndCondition = ParsePerkCondition(row->end_cond);
    perk->m_Stacking = row->stacking;
    perk->m_PerkRequire = row->perk_require;
    perk->m_CharLV_Unlock = row->chlv_unlock;
    perk->m_AccLV_Unlock = row->acclv_unlock;
    perk->m_ActLV_Unlock = row->act_unlock;
    // Without a data record the three flags stay false and the exclusion and track texts stay
    // empty.
    if (const auto& data = row->data) {
        perk->m_PerkExclude = data->perk_exclude;
        perk->m_Angel = data->angel > 0;
        perk->m_Ads = data->ads > 0;
        perk->m_LevelUp = data->level_up > 0;
        perk->m_TrackId = data->trackid;
    }
    if (row->stats) {
        // The stat whose key equals main_stat becomes the main one, any other the sub stat. With
        // main_stat "a", the stats a = 10 and b = 5 give main 10 and sub 5. A third key would
        // replace the sub stat, and a stat that is absent leaves its pointer null.
        for (const auto& [key, value] : *row->stats) {
            auto support = std::make_shared<PerkStatSupportModel>();
            support->m_SupportType = ParsePerkStatSupport(key);
            support->m_SupportValue = value;
            (key == row->main_stat ? perk->m_MainStat : perk->m_SubStat) = support;
        }
    }
    return perk;
}

std::shared_ptr<PerkModel> DBHelper::GetPerkModelByNameCode(const std::string& nameCode) {
    if (nameCode.empty()) return nullptr;
    return GetPerkModelFromDB(GetDBPerkByNameCode(nameCode));
}

// Splits at commas without trimming, so a space after a comma becomes part of the code looked up.
// Empty pieces are dropped, and a code listed twice gives two separate models.
std::vector<std::shared_ptr<PerkModel>> DBHelper::GetListPerks(const std::string& text) {
    std::vector<std::shared_ptr<PerkModel>> perks;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ','))
        if (auto perk = GetPerkModelByNameCode(piece)) perks.push_back(perk);
    return perks;
}

std::vector<std::shared_ptr<PerkModel>> DBHelper::GetListPerkModels() {
    return PerkModels([](const DBPerk&) { return true; });
}

// Perks open by this act: for act 2, those unlocked at 2 or earlier.
std::vector<std::shared_ptr<PerkModel>> DBHelper::GetListPerkModelsForActUnlock(int currentAct) {
    return PerkModels([&](const DBPerk& r) { return r.act_unlock <= currentAct; });
}

// An exact match, unlike the query above: for world 2, a perk unlocked at 1 is left out.
std::vector<std::shared_ptr<PerkModel>> DBHelper::GetListPerkModelsUnlockAtWorld(int worldId) {
    return PerkModels([&](const DBPerk& r) { return r.act_unlock == worldId; });
}
