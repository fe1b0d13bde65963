// Hero unlock, level-up and evolve, and the talent purchases. The statuses are pure reads of the cached
// rows; the actions are server-first (the server checks and charges, then the player's rows are reloaded)
// except the device-only forms UnlockHero_Offline and DoUpgrade_Old.
#include <algorithm>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "hero/HeroModel.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/ErrorCode.h"
#include "progression/HeroUpgradeRules.h"
#include "progression/TalentRules.h"
#include "rules/OfflineLogic.h"
#include "rules/OfflineSupport.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"

using namespace DataServices::API::Response;
using namespace offline;

namespace {

template <class R>
void Answer(const OfflineLogic::RecordCallback<R>& callback, std::shared_ptr<R> record) {
    if (callback) callback(std::move(record));
}

HeroLogInfo LogInfoOf(const HeroModel& hero) {
    HeroLogInfo info;
    info.nameCode = hero.m_NameCode;
    info.level = hero.m_Level;
    info.evolve = hero.m_Evolve;
    info.element = hero.m_ElementType;
    return info;
}

// A server answer turned into the action's own record: success or refusal, the code and the message.
template <class R>
std::shared_ptr<R> ServerVerdict(bool ok, int code, const BaseResponse* answer) {
    auto record = ok ? Success<R>() : Refusal<R>(code);
    record->error_code = code;
    if (answer) record->msg = answer->msg;
    return record;
}

// Reloads the player's rows after an accepted action, then answers. The server has already acted, so a
// failed reload (shown by the reload itself) still lets the caller hear the action once.
void ReloadThen(std::function<void()> answer) {
    APIHelper::LoadPlayerData([answer = std::move(answer)](bool loaded, int code, auto) {
        if (!loaded) engine::LogWarning("player data reload after a hero action failed ({})", code);
        answer();
    });
}

// Checks shared by both unlock forms; the refusal to answer, or none when the unlock may go ahead.
std::shared_ptr<UnlockHeroResponse> CheckUnlock(const HeroLevelUpStatus& status, const HeroModel& hero) {
    if (status.hero_status != HeroStatus::Unlock || !status.can_upgrade)
        return Refusal<UnlockHeroResponse>(status.error_code);
    if (DBHelper::GetDBPlayerHeroByNameCode(hero.m_NameCode)) {
        engine::LogWarning("hero {} is already owned; not unlocked again", hero.m_NameCode);
        return Refusal<UnlockHeroResponse>(ErrorCode::CLIENT_DATA_INVALID);
    }
    if (!hero.m_Data) {
        engine::LogError("hero {} has no config data; it cannot be unlocked", hero.m_NameCode);
        return Refusal<UnlockHeroResponse>(ErrorCode::HERO_NOT_ENOUGH_SHARD);
    }
    // The status may be older than the balance: the shards are checked again before anything is spent.
    if (DBHelper::GetHeroShard(hero.m_NameCode) < hero.m_Data->unlock_shard)
        return Refusal<UnlockHeroResponse>(ErrorCode::HERO_NOT_ENOUGH_SHARD);
    return nullptr;
}

// Writes the unlocked hero's row and spends its unlock shards on the device.
std::shared_ptr<DBPlayerHero> StoreUnlockedHero(const HeroModel& hero, const std::string& uid) {
    auto gameData = DBHelper::GetGameData();
    auto row = std::make_shared<DBPlayerHero>();
    row->level = 1;
    row->evolve = 0;
    row->playerUid = DBHelper::GetPlayerId();
    row->hero_name_code = hero.m_NameCode;
    row->uid = uid;
    int left = DBHelper::GetHeroShard(hero.m_NameCode) - hero.m_Data->unlock_shard;
    DBHelper::SetHeroShard(hero.m_NameCode, std::max(left, 0));
    if (gameData) DBHelper::SaveGameData(gameData);
    DBHelper::SavePlayerHero(row);
    return row;
}

void OnUnlockAccepted(const HeroModel& hero, std::shared_ptr<UnlockHeroResponse> answer,
                      const OfflineLogic::RecordCallback<UnlockHeroResponse>& callback) {
    MVGameLog::LogUnlockhero(LogInfoOf(hero));
    if (!answer->data) answer->data = std::make_shared<UnlockHeroData>();
    std::string uid = answer->data->hero_uid;
    std::string nameCode = hero.m_NameCode;
    if (uid.empty())
        // Without the server's uid no local row could match the server's; the reload brings it.
        engine::LogError("hero {} unlocked by the server without a hero uid", nameCode);
    else
        StoreUnlockedHero(hero, uid);
    ReloadThen([answer, uid, nameCode, callback] {
        answer->data->player_hero =
            uid.empty() ? DBHelper::GetDBPlayerHeroByNameCode(nameCode) : DBHelper::GetDBPlayerHeroById(uid);
        Answer(callback, answer);
    });
}

// The owned row the server knows the hero by; none (logged) for a hero the player does not own.
std::shared_ptr<DBPlayerHero> OwnedRow(const HeroModel& hero) {
    auto row = DBHelper::GetDBPlayerHeroById(hero.m_PlayerHeroUId);
    if (!row) engine::LogError("hero {} (\"{}\") is not owned", hero.m_NameCode, hero.m_PlayerHeroUId);
    return row;
}

struct LevelUpCosts {
    int gold = 0;
    int element = 0;
    int rainbow = 0;
    int medal = 0;
};

LevelUpCosts CostsOf(const HeroLevelUpStatus& status, const HeroModel& hero) {
    int level = std::max(hero.m_Level, 1);
    auto upgrade = DBHelper::GetHeroUpgradeAt(level);
    auto promo = DBHelper::GetHeroPromoAt(hero.m_NameCode, level);
    return {upgrade ? upgrade->price : 0, status.element_need, status.element_rainbow_need,
            promo ? promo->medal : 0};
}

}  // namespace

// --- statuses ----------------------------------------------------------------------------------------

HeroLevelUpStatus OfflineLogic::CheckLevelUpStatus(const HeroModel& hero) {
    return HeroUpgradeRules::CheckLevelUpStatus(hero);
}

HeroEvolveStatus OfflineLogic::CheckEvolveStatus(const HeroModel& hero) {
    return HeroUpgradeRules::CheckEvolveStatus(hero);
}

// --- unlock --------------------------------------------------------------------------------------------

void OfflineLogic::UnlockHero(const HeroLevelUpStatus& status, const HeroModel& hero,
                              RecordCallback<UnlockHeroResponse> callback) {
    if (auto refusal = CheckUnlock(status, hero)) return Answer(callback, refusal);
    auto model = std::make_shared<HeroModel>(hero);
    APIService::getInstance().V2_UnlockHero(
        hero.m_NameCode, [model, callback](bool ok, int code, std::shared_ptr<UnlockHeroResponse> answer) {
            if (!ok || !answer)
                return Answer(callback, ServerVerdict<UnlockHeroResponse>(false, code, answer.get()));
            OnUnlockAccepted(*model, answer, callback);
        });
}

std::shared_ptr<UnlockHeroResponse> OfflineLogic::UnlockHero_Offline(const HeroLevelUpStatus& status,
                                                                     const HeroModel& hero) {
    if (auto refusal = CheckUnlock(status, hero)) return refusal;
    auto row = StoreUnlockedHero(hero, engine::NewGuid());
    TaskCreator::AddTaskUpdateGameData("unlock_hero", 0);
    TaskCreator::AddTaskUpdateHeroId({row});
    MVGameLog::LogUnlockhero(LogInfoOf(hero));
    auto data = std::make_shared<UnlockHeroData>();
    data->player_hero = row;
    data->hero_uid = row->uid;
    return SuccessWith<UnlockHeroResponse>(data);
}

// --- level-up and evolve -------------------------------------------------------------------------------

void OfflineLogic::LevelUp(const HeroLevelUpStatus& status, const HeroModel& hero,
                           RecordCallback<LevelUpHeroResponse> callback) {
    auto row = OwnedRow(hero);
    if (!row) return Answer(callback, Refusal<LevelUpHeroResponse>(ErrorCode::CLIENT_DATA_INVALID));
    LevelUpCosts costs = CostsOf(status, hero);
    std::string token = APIHelper::GetPlayerToken();
    // Answered, not only shown: the caller's loading popup must not wait for an answer that never comes.
    if (token.empty()) return Answer(callback, Refusal<LevelUpHeroResponse>(ErrorCode::TOKEN_INVALID));
    HeroLogInfo info = LogInfoOf(hero);
    APIService::getInstance().V2_UpgradeHero(
        token, row->uid, row->hero_name_code,
        [info, costs, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse> answer) {
            auto record = ServerVerdict<LevelUpHeroResponse>(ok, code, answer.get());
            if (!ok) return Answer(callback, record);
            MVGameLog::LogLevelUpHero(info, costs.gold, costs.element, costs.rainbow, costs.medal);
            ReloadThen([record, callback] { Answer(callback, record); });
        });
}

std::shared_ptr<LevelUpHeroResponse> OfflineLogic::LevelUpHero(const HeroModel&) {
    return Success<LevelUpHeroResponse>();
}

void OfflineLogic::Evolve(const HeroEvolveStatus&, const HeroModel& hero,
                          RecordCallback<BaseResponse> callback) {
    auto row = OwnedRow(hero);
    if (!row) return Answer(callback, Refusal<BaseResponse>(ErrorCode::HERO_EVOLVE_LOCKED));
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) return Answer(callback, Refusal<BaseResponse>(ErrorCode::TOKEN_INVALID));
    APIService::getInstance().V2_EvolveHero(
        token, row->uid, row->hero_name_code,
        [callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse> answer) {
            std::shared_ptr<BaseResponse> record = ServerVerdict<LevelUpHeroResponse>(ok, code, answer.get());
            if (!ok) return Answer(callback, record);
            ReloadThen([record, callback] { Answer(callback, record); });
        });
}

// --- talents -------------------------------------------------------------------------------------------

UpgradeStatus OfflineLogic::CheckUpgradeStatus() {
    return TalentRules::CheckUpgradeStatus();
}

std::shared_ptr<DBUpgrade> OfflineLogic::GetForceUpgrade(const std::string& name) {
    return TalentRules::GetForceUpgrade(name);
}

std::shared_ptr<DBUpgrade> OfflineLogic::GetNextRandomUpgrade() {
    return TalentRules::GetNextRandomUpgrade();
}

void OfflineLogic::DoUpgrade(const UpgradeStatus&, ReplyCallback<UpgradeResponse> callback) {
    APIService::getInstance().V2_UpgradeTalent(
        [callback](bool ok, int code, std::shared_ptr<UpgradeResponse> answer) {
            if (callback) callback(ok, code, std::move(answer));
        });
}

namespace {

// The owned talent one level up, or a new level-1 row.
std::shared_ptr<DBPlayerUpgrade> RaiseTalent(const std::string& name) {
    auto row = DBHelper::GetPlayerUpgrade(name);
    if (row) {
        row->level += 1;
        return row;
    }
    row = std::make_shared<DBPlayerUpgrade>();
    row->level = 1;
    row->upgrade_name = name;
    row->uid = engine::NewGuid();
    row->playerUid = DBHelper::GetPlayerId();
    return row;
}

}  // namespace

void OfflineLogic::DoUpgrade_Old(const UpgradeStatus& status, RecordCallback<UpgradeResponse> callback) {
    auto gameData = RequireGameData();
    int64_t gold = gameData ? gameData->gold : 0;
    if (!status.can_upgrade || !status.nextUpgrade)
        return Answer(callback, Refusal<UpgradeResponse>(status.error_code, Shortfall(status.price, gold)));
    if (!gameData || gold < status.price)
        return Answer(callback, Refusal<UpgradeResponse>(ErrorCode::UPGRADE_NOT_ENOUGH_GOLD,
                                                         Shortfall(status.price, gold)));
    auto row = RaiseTalent(status.nextUpgrade->upgrade_name);
    DBHelper::DecreaseGold(*gameData, status.price, "talent_upgrade");
    UserData::SetUpgradeNumber(status.number);
    DBHelper::SaveGameData(gameData);
    DBHelper::AddNewItem(row);
    auto data = std::make_shared<UpgradeData>();
    data->gold = static_cast<int>(gameData->gold);
    data->talent_data = row;
    TaskCreator::AddTaskUpdateGameData(
        "talent_upgrade", -status.price,
        [row, data, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse> answer) {
            // The talent row is queued either way: a failed push keeps the charge pending, and the row
            // must reach the server with it.
            TaskCreator::AddTaskPlayerUpgrade(*row);
            auto record = ServerVerdict<UpgradeResponse>(ok, code, answer.get());
            record->data = data;
            Answer(callback, record);
        });
}
