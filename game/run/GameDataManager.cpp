/*
 * Answers questions about the current run and collects its hero statistics, and keeps the server
 * date that decides the season event. Enemy records are cached in the manager and handed out as
 * clones, while hero changes are appended to one lazily made stat record. LoadServerTime should be
 * answered before CheckSeasonEvent is relied on, since until then the date is the device clock.
 */
#include "enemies/EnemyModelQueries.h"
#include "liveops/BLSeason.h"
#include "liveops/SeasonEventQueries.h"
#include "run/GameDataManager.h"

#include "app/SceneSplash.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Log.h"
#include "liveops/SeasonEventConfigModel.h"
#include "net/APIHelper.h"
#include "run/RunModel.h"

bool GameDataManager::IsPvP() {
    if (!instance) return false;
    GameMode mode = instance->m_GameMode;
    return mode == GameMode::PvP || mode == GameMode::Arena;
}

std::shared_ptr<ZombieModel> GameDataManager::GetEnemyData(const std::string& nameCode) {
    SimpleLog::Log("Get enemy", nameCode);
    GameDataManager* manager = getInstance();
    if (!manager) return nullptr;
    auto& cache = manager->m_EnemyDataCache;
    auto it = cache.find(nameCode);
    // A null result is cached as well, so a name without a row is looked up in the table once.
    if (it == cache.end()) it = cache.emplace(nameCode, DBHelper::GetZombieModelByNameCode(nameCode)).first;
    return it->second ? it->second->Clone() : nullptr;
}

namespace {
// The cast cuts towards zero: 12.9 becomes 12 and -3.7 becomes -3. The value must fit an int.
float Whole(float value) { return static_cast<float>(static_cast<int>(value)); }
}  // namespace

RunModelStatChange& GameDataManager::StatChange() {
    if (!m_RunStatChange) m_RunStatChange = std::make_shared<RunModelStatChange>();
    return *m_RunStatChange;
}

void GameDataManager::OnHero_ChangeHP(float newHP, float valueChange) {
    // Both lists grow together, so the same index in each describes one HP change.
    StatChange().list_hp_change.push_back(Whole(newHP));
    StatChange().list_hp_change_value.push_back(Whole(valueChange));
    engine::LogInfo("StatChange: hero change HP: {} {}", static_cast<int>(newHP),
                   static_cast<int>(valueChange));
}

void GameDataManager::OnHero_ChangeDMG(float newDMG) {
    StatChange().list_dmg_change.push_back(Whole(newDMG));
    engine::LogInfo("StatChange: hero change DMG: {}", static_cast<int>(newDMG));
}

void GameDataManager::OnHero_ReceiveDMG(float receiveDMG) {
    StatChange().list_dmg_receive.push_back(Whole(receiveDMG));
    engine::LogInfo("StatChange: hero receive DMG: {}", static_cast<int>(receiveDMG));
}

void GameDataManager::ClearMissionData() {
    IS_PLAY_SAVED_MISSION = false;
    SceneSplash::IS_PLAY_SAVED_MISSION = false;
}

void GameDataManager::LoadServerTime(ServerTimeCallback callback) {
    // The facade stores a readable server date in m_ServerTime before this answer runs.
    APIHelper::RequestDate([callback = std::move(callback)](bool ok, int, auto reply) {
        // The reply is tested before it is dereferenced. On failure the callback still runs, with
        // false and the last known date.
        const bool answered = ok && reply && reply->success > 0 && reply->data;
        GameDataManager* manager = getInstance();
        if (answered) SimpleLog::Log("ServerTime: ", manager->m_ServerTime.ToDbText());
        if (callback) callback(answered, manager->m_ServerTime);
    });
}

SeasonEventStats GameDataManager::CheckSeasonEvent() const {
    SeasonEventStats result = SeasonEventStats::Available;
    if (!BLTester::IsOn()) {
        auto info = DBHelper::GetEventInfo(DBHelper::GetSeasonEventCode());
        // Missing event info counts as coming soon, which also makes the EndDate read below safe.
        // Both bounds are inclusive: a time equal to StartDate or EndDate is Available.
        if (!info || m_ServerTime < info->StartDate)
            result = SeasonEventStats::ComingSoon;
        else if (m_ServerTime > info->EndDate)
            result = SeasonEventStats::End;
    }
    // The flag is static, so this const method can refresh it on each check.
    _OnSeasonEvent = result == SeasonEventStats::Available;
    return result;
}

