/*
 * Narrows down the perks a run may still offer, draws offers from them and records what the player
 * takes. LoadAllPerksData fills the full and the selectable list; RefreshListPerks then shrinks
 * the selectable list and rebuilds the three pools from it, so it has to follow a change of the
 * active perks before the weighted draws can notice that change. The static checks and draws reach
 * the same state through Run() and judge against the perks held at the moment of the call. A taken
 * perk goes through AddPerk, which ends at the hero in play.
 */
#include "perks/PerkRunState.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "app/MyUtils.h"
#include "content/BuiltInConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/RewardTables.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "perks/PerkUtils.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"
#include "run_ui/PopupSettingInGame.h"
#include "services/remote_config/MyFirebase.h"

namespace {
// The names of a comma-separated list, each once; empty pieces name nothing.
std::set<std::string> NamesOf(const std::string& text) {
    std::set<std::string> names;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ','))
        if (!piece.empty()) names.insert(piece);
    return names;
}

// The three checks build their view of the active perks anew, so the answer can change as soon as
// a perk has been added.
bool IsEligible(const PerkModel& perk) {
    return !PerkRunState::CheckIsFullStack(perk) && !PerkRunState::CheckIsPerkExclude(perk) &&
           PerkRunState::CheckPerkRequire(perk);
}

// Keeps the input order and drops null entries, which is why RebuildPools can dereference what it
// receives without a test.
PerkRunState::PerkList EligibleOf(const PerkRunState::PerkList& perks) {
    PerkRunState::PerkList eligible;
    for (const auto& perk : perks)
        if (perk && IsEligible(*perk)) eligible.push_back(perk);
    return eligible;
}

// Null while there is no manager or its hero handle is empty; callers then skip the hero and still
// do their bookkeeping.
HeroController* HeroInPlay() {
    auto* manager = InGameManager::getInstance();
    return manager && manager->m_Hero ? manager->m_Hero.Get() : nullptr;
}
}  // namespace

// The static functions work on this one object. The manager has to exist by then, as the result is
// dereferenced at once.
PerkRunState& PerkRunState::Run() {
    return *GameDataManager::getInstance();
}

// The icon cache is the one container not cleared here: an icon is loaded the first time its name
// code appears and kept for later loads.
void PerkRunState::LoadAllPerksData() {
    m_CachePerkData.clear();
    m_ListAllPerks.clear();
    m_ListAllPerksCanSelect.clear();
    m_ListPerksForAngel.clear();
    m_ListPerksForAds.clear();
    m_ListPerksForLevelUp.clear();

    // The current world belongs to the derived manager, so this downcast requires the object to be
    // one.
    const auto& manager = static_cast<const GameDataManager&>(*this);
    // A replay of world 2 by a player whose best world is 5 loads the perks as for world 5.
    m_ListAllPerks = DBHelper::GetListPerkModelsForActUnlock(std::max(manager.m_CurWorld, UserData::GetBestWorld()));
    for (const auto& perk : m_ListAllPerks) {
        if (!perk) continue;
        m_ListAllPerksCanSelect.push_back(perk);
        m_CachePerkData[perk->m_NameCode] = perk;
        if (!m_CacheImagePerks.count(perk->m_NameCode))
            m_CacheImagePerks[perk->m_NameCode] = GameUtils::LoadImgPerk(perk->m_NameCode);
    }
    RebuildPools(m_ListAllPerksCanSelect);
    // Up to here the selectable list holds every loaded perk; this call removes those that the
    // perks already held rule out.
    RefreshListPerks();
}

// A perk can land in several pools or in none, depending on its three flags. The argument must not
// be one of the pools, since they are emptied before it is read.
void PerkRunState::RebuildPools(const PerkList& from) {
    m_ListPerksForAngel.clear();
    m_ListPerksForAds.clear();
    m_ListPerksForLevelUp.clear();
    for (const auto& perk : from) {
        if (perk->m_Ads) m_ListPerksForAds.push_back(perk);
        if (perk->m_Angel) m_ListPerksForAngel.push_back(perk);
        if (perk->m_LevelUp) m_ListPerksForLevelUp.push_back(perk);
    }
    // A kind of offer that no perk is flagged for draws from the whole list instead of coming up
    // empty. If the source is empty too, the pools stay empty.
    for (PerkList* pool : {&m_ListPerksForAds, &m_ListPerksForAngel, &m_ListPerksForLevelUp})
        if (pool->empty()) *pool = from;
}

// Filters the already filtered list, so it can only shrink. A perk whose requirement is still
// unmet is dropped here and does not return when the requirement is met later in the run;
// GetAllPerkCanSelect starts from the full list and would find it again.
void PerkRunState::RefreshListPerks() {
    m_ListAllPerksCanSelect = EligibleOf(m_ListAllPerksCanSelect);
    RebuildPools(m_ListAllPerksCanSelect);
}

// Emptying the passive list also lets ApplyPassivePerk work again for the next run. The selectable
// list and the pools are left as they are; LoadAllPerksData renews them.
void PerkRunState::ResetPerks() {
    m_ListPerks.clear();
    m_ListPerksPassive.clear();
    if (PopupSettingInGame* settings = PopupSettingInGame::GetIfExists()) settings->ClearPerks();
}

PerkRunState::PerkList PerkRunState::GetListActivePerks() const {
    PerkList active = m_ListPerksPassive;
    active.insert(active.end(), m_ListPerks.begin(), m_ListPerks.end());
    return active;
}

// Copies are counted by name code over passive and collected perks together. With a stacking limit
// of 3, two held copies leave room and a third fills it. The second condition matters for a limit
// of 0: with no copy held the perk is still not full, so it can be taken once.
bool PerkRunState::CheckIsFullStack(const PerkModel& perk) {
    int held = 0;
    for (const auto& active : Run().GetListActivePerks())
        if (active && active->m_NameCode == perk.m_NameCode) ++held;
    return held >= perk.m_Stacking && held >= 1;
}

// Exclusion is read from the candidate's side alone: a held perk that lists the candidate does not
// block it unless the candidate lists that perk as well.
bool PerkRunState::CheckIsPerkExclude(const PerkModel& perk) {
    const std::set<std::string> excluded = NamesOf(perk.m_PerkExclude);
    if (excluded.empty()) return false;
    for (const auto& active : Run().GetListActivePerks())
        if (active && excluded.count(active->m_NameCode)) return true;
    return false;
}

// Strikes held names off the required ones: for "A,B", holding A twice still leaves B missing. A
// perk without requirements starts with nothing missing and passes.
bool PerkRunState::CheckPerkRequire(const PerkModel& perk) {
    // Each required name must be held; holding one of them twice does not stand in for another.
    std::set<std::string> missing = NamesOf(perk.m_PerkRequire);
    for (const auto& active : Run().GetListActivePerks())
        if (active) missing.erase(active->m_NameCode);
    return missing.empty();
}

PerkRunState::PerkList PerkRunState::GetAllPerkCanSelect() {
    return EligibleOf(Run().m_ListAllPerks);
}

// The pool is a reference to a member of the run state, so a load triggered here refills the very
// list that is measured afterwards. With 2 perks in the pool and 3 wanted, the draw uses the whole
// selectable list.
PerkRunState::PerkList PerkRunState::DrawFromPool(PerkList& pool, int worldId, int count) {
    PerkRunState& run = Run();
    if (run.m_CachePerkData.empty()) run.LoadAllPerksData();
    const PerkList& candidates = static_cast<int>(pool.size()) < count ? run.m_ListAllPerksCanSelect : pool;
    return PerkUtils::RandomPerkByChance(candidates, worldId, count);
}

PerkRunState::PerkList PerkRunState::GetRandomPerkForLevelUp(int worldId, int count, const PerkList& excludeList) {
    PerkRunState& run = Run();
    if (run.m_CachePerkData.empty()) run.LoadAllPerksData();
    std::set<std::string> excluded;
    // Matching goes by name code, because the perks to exclude may be other objects than the ones
    // in the pool.
    for (const auto& perk : excludeList)
        if (perk) excluded.insert(perk->m_NameCode);
    // Taken from the pool itself, the excluded perks stay out of it until the pools are next rebuilt.
    PerkList copy;
    PerkList* candidates = &run.m_ListPerksForLevelUp;
    if (static_cast<int>(candidates->size()) < count) {
        // The fallback works on a copy, so the erase below does not thin out the selectable list
        // itself.
        copy = run.m_ListAllPerksCanSelect;
        candidates = &copy;
    }
    std::erase_if(*candidates, [&](const PerkPtr& perk) { return !perk || excluded.count(perk->m_NameCode); });
    return PerkUtils::RandomPerkByChance(*candidates, worldId, count);
}

PerkRunState::PerkList PerkRunState::GetRandomPerkForAngel(int worldId, int count) {
    PerkList result = DrawFromPool(Run().m_ListPerksForAngel, worldId, count);
    // The second place is written below, so it has to exist.
    if (result.size() < 2) return result;
    const std::string secondCode =
        MyFirebase::GetRemoteConfigString(MyFirebase::PERK_2ND_ANGEL, "PerkHeal");
    auto second = DBHelper::GetPerkModelByNameCode(secondCode);
    // The configured perk takes the second place only where a draw could have offered it: it is eligible
    // and not the first perk already.
    if (!second || !IsEligible(*second) || result[0]->m_NameCode == second->m_NameCode) return result;
    result[1] = second;
    return result;
}

PerkRunState::PerkList PerkRunState::GetRandomPerkForAds(int worldId, int count) {
    return DrawFromPool(Run().m_ListPerksForAds, worldId, count);
}

// No weights apply here: the eligible perks are shuffled and the list is cut. A negative count
// returns all of them, a count of 0 none.
PerkRunState::PerkList PerkRunState::GetRandomPerkList(int count) {
    PerkList eligible = GetAllPerkCanSelect();
    MyUtils::MixRandom(eligible, GameUtils::Random());
    if (count >= 0 && static_cast<int>(eligible.size()) > count) eligible.resize(count);
    return eligible;
}

// An instant perk is applied but not recorded, so it does not count towards stacking, exclusions
// or requirements. Passive perks are recorded without telling the settings popup.
void PerkRunState::AddPerk(const PerkPtr& perk, bool isPassive) {
    if (!perk) return;
    if (isPassive) {
        m_ListPerksPassive.push_back(perk);
    } else if (!perk->m_IsInstant) {
        // A popup not built yet shows every active perk when it is.
        if (PopupSettingInGame* settings = PopupSettingInGame::GetIfExists()) settings->AddPerk(perk);
        m_ListPerks.push_back(perk);
    }
    ApplyToHero(perk);
}

void PerkRunState::ApplyPassivePerk() {
    // A filled passive list means the hero's perks were added already; adding them again would
    // double their effect and their stack counts.
    if (!m_ListPerksPassive.empty()) return;
    HeroController* hero = HeroInPlay();
    const auto& data = hero ? hero->m_HeroDataCurrent : nullptr;
    if (data) {
        // The hero's own perks come before those of the equipment, and an absent list is skipped.
        for (const auto* list : {data->m_ListHeroPerks.get(), data->m_ListEquipmentPerks.get()})
            if (list)
                for (const auto& perk : *list) AddPerk(perk, true);
    }
    // Runs even when no hero data was found, so the pools match the active perks in either case.
    RefreshListPerks();
}

// Goes straight to the hero instead of through AddPerk, which would append to the very list being
// walked and record the perks a second time.
void PerkRunState::ApplyCollectedPerks() {
    for (const auto& perk : m_ListPerks) ApplyToHero(perk);
    if (HeroController* hero = HeroInPlay()) {
        // Stopped after the loop, so that a resumed run does not open with these two effects
        // playing.
        if (hero->m_FXHPUp) hero->m_FXHPUp->Stop();
        if (hero->m_FXSpeedUp) hero->m_FXSpeedUp->Stop();
    }
    RefreshListPerks();
}

// Only restores the record; ApplyCollectedPerks passes it to the hero. A code saved twice yields
// two entries, which keeps the stack count.
void PerkRunState::ParseListPerk(const std::vector<std::string>& collectPerks) {
    m_ListPerks.clear();
    for (const std::string& code : collectPerks) {
        if (auto perk = GetPerkData(code)) {
            m_ListPerks.push_back(perk);
        } else {
            engine::LogWarning("Saved run names an unknown perk \"{}\"; skipped", code);
        }
    }
    RefreshListPerks();
}

PerkRunState::PerkPtr PerkRunState::GetPerkData(const std::string& nameCode) {
    auto& cache = Run().m_CachePerkData;
    auto found = cache.find(nameCode);
    // A code the table does not know is cached as null, so later requests for it do not ask the
    // table again until the next load clears the cache.
    if (found == cache.end()) found = cache.emplace(nameCode, DBHelper::GetPerkModelByNameCode(nameCode)).first;
    // The caller gets a clone, so changing it leaves the cached perk as it was.
    return found->second ? found->second->Clone() : nullptr;
}

// Bypasses the run's cache and asks the table directly.
PerkRunState::PerkPtr PerkRunState::LoadPerkConfig(const std::string& nameCode) {
    if (auto perk = DBHelper::GetPerkModelByNameCode(nameCode)) return perk;
    // Without a name the path below would be the bare folder.
    if (nameCode.empty()) return nullptr;
    auto config = PerkConfig::Load("Config/Perk/" + nameCode);
    return config && config->perkData ? config->perkData->Clone() : nullptr;
}

PerkRunState::SpritePtr PerkRunState::GetRandomPerkImg() {
    const auto& icons = Run().m_CacheImagePerks;
    // With no icons, the size minus one below would wrap round to a huge index.
    if (icons.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, icons.size() - 1);
    // A map has no access by index, so the iterator is stepped forward to the chosen entry.
    return std::next(icons.begin(), static_cast<std::ptrdiff_t>(pick(GameUtils::Random())))->second;
}

PerkRunState::SpritePtr PerkRunState::GetRandomAdBoostImg() {
    auto boosts = DBHelper::GetListAdBoost();
    // The same guard against a wrapped index as for the perk icons.
    if (boosts.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, boosts.size() - 1);
    const auto& boost = boosts[pick(GameUtils::Random())];
    if (!boost) return nullptr;
    return GameUtils::LoadImage(boost->name_code, "Images/Kestrun/AdBoost/" + boost->name_code);
}

// Without a hero in play the perk stays recorded but has no effect yet.
void PerkRunState::ApplyToHero(const PerkPtr& perk) const {
    if (HeroController* hero = HeroInPlay()) hero->ApplyPerk(perk);
}
