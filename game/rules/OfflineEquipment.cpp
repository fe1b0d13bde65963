// Scrap, fuse and upgrade of equipment items: the game server decides and changes the stored player; the
// device reloads the player's rows before it answers, so it shows exactly what the server holds.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerEquipmentItem.h"
#include "engine/core/Log.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/ErrorCode.h"
#include "progression/EquipmentUtils.h"
#include "rules/OfflineLogic.h"
#include "rules/OfflineSupport.h"
#include "rules/RulesQueries.h"
#include "rules/TaskCreator.h"

using namespace DataServices::API::Response;

namespace {

template <class R>
void Answer(const OfflineLogic::RecordCallback<R>& callback, std::shared_ptr<R> record) {
    if (callback) callback(std::move(record));
}

// The server's refusal as it came; a reply without a record becomes a refusal with the reply's code.
template <class R>
std::shared_ptr<R> RefusalRecord(std::shared_ptr<R> reply, int code) {
    if (reply) return reply;
    return offline::Refusal<R>(code == ErrorCode::NONE ? ErrorCode::SERVER_ERROR : code);
}

// After the server accepted: reload the player's rows, then answer. A failed reload has already shown
// its own popup (code 131); the server's answer still stands, so the caller hears it once.
template <class R>
void ReloadThenAnswer(const char* action, std::shared_ptr<R> reply,
                      OfflineLogic::RecordCallback<R> callback) {
    APIHelper::LoadPlayerData([action, reply, callback](bool loaded, int code, auto) {
        if (!loaded) engine::LogWarning("player data reload after the {} failed ({})", action, code);
        Answer(callback, reply);
    });
}

bool AreThreeDifferentItems(const std::vector<std::shared_ptr<EquipmentModel>>& items) {
    if (items.size() < 3) return false;
    std::set<std::string> uids;
    for (size_t i = 0; i < 3; ++i)
        if (!items[i] || items[i]->m_Uid.empty() || !uids.insert(items[i]->m_Uid).second) return false;
    return true;
}

// What the server removed leaves the local rows at once, so the device agrees with the server even when
// the reload fails. The worn set is only changed in the cache: the reload replaces it.
void RemoveLocally(const std::vector<std::string>& uids) {
    auto set = RulesQueries::GetPlayerEquipment();
    for (const std::string& uid : uids)
        while (OfflineLogic::ClearEquipment(*set, uid)) {
        }
    DBHelper::DeletePlayerEquipmentIds(&uids);
}

// The item the server made is written locally, so the caller finds it by the reply's uid.
void StoreFusedItem(const FuseResponse& reply) {
    if (!reply.data || !reply.data->new_item || reply.data->new_item->uid.empty()) {
        engine::LogWarning("fuse accepted without the new item; it arrives with the reload");
        return;
    }
    auto item = std::make_shared<DBPlayerEquipmentItem>(*reply.data->new_item);
    if (item->playerUid.empty()) item->playerUid = DBHelper::GetPlayerId();
    DBHelper::AddNewItem(item);
}

}  // namespace

void OfflineLogic::DoScrap(const EquipmentModel& model, RecordCallback<ScrapEquipmentResponse> callback) {
    const std::string token = APIHelper::GetPlayerToken();
    if (token.empty())
        return Answer(callback, offline::Refusal<ScrapEquipmentResponse>(ErrorCode::TOKEN_INVALID));
    const std::string uid = model.m_Uid;
    APIService::getInstance().V2_ScrapEquipmentItems(
        token, ScrapEquipmentInput{uid}.ToJson(),
        [uid, callback](bool ok, int code, std::shared_ptr<ScrapEquipmentResponse> reply) {
            if (!ok) {
                engine::LogWarning("scrap of item {} refused by the server ({})", uid, code);
                return Answer(callback, RefusalRecord(std::move(reply), code));
            }
            if (!reply) reply = offline::Success<ScrapEquipmentResponse>();
            RemoveLocally({uid});
            ReloadThenAnswer("scrap", reply, callback);
        });
}

void OfflineLogic::DoFuse(const std::vector<std::shared_ptr<EquipmentModel>>& items,
                          RecordCallback<FuseResponse> callback) {
    if (!AreThreeDifferentItems(items)) {
        engine::LogWarning("fuse refused on the device: it takes three different items");
        return Answer(callback, offline::Refusal<FuseResponse>(ErrorCode::CLIENT_DATA_INVALID));
    }
    std::vector<std::string> uids{items[0]->m_Uid, items[1]->m_Uid, items[2]->m_Uid};
    TaskCreator::AddFuseEquipmentItems(
        uids, [uids, callback](bool ok, int code, std::shared_ptr<FuseResponse> reply) {
            if (!ok) {
                engine::LogWarning("fuse refused ({})", code);
                return Answer(callback, RefusalRecord(std::move(reply), code));
            }
            if (!reply) reply = offline::Success<FuseResponse>();
            RemoveLocally(uids);
            StoreFusedItem(*reply);
            ReloadThenAnswer("fuse", reply, callback);
        });
}

void OfflineLogic::DoUpgradeEquipment(const UpgradeEquipmentRequire& require, const EquipmentModel& model,
                                      RecordCallback<UpgradeEquipmentResponse> callback) {
    if (!require.can_upgrade) {
        return Answer(callback,
                      offline::Refusal<UpgradeEquipmentResponse>(require.error_code, require.gold_need));
    }
    const std::string uid = model.m_Uid;
    TaskCreator::AddUpgradeEquipmentItems(uid, [uid, callback](bool ok, int code, const std::string& msg) {
        if (!ok) {
            engine::LogWarning("upgrade of item {} refused ({})", uid, code);
            auto refusal = offline::Refusal<UpgradeEquipmentResponse>(
                code == ErrorCode::NONE ? ErrorCode::SERVER_ERROR : code);
            if (!msg.empty()) refusal->msg = msg;
            return Answer(callback, refusal);
        }
        APIHelper::LoadPlayerData([msg, callback](bool loaded, int loadCode, auto) {
            auto record = std::make_shared<UpgradeEquipmentResponse>();
            record->success = loaded ? 1 : 0;
            record->error_code = loaded ? ErrorCode::NONE : ErrorCode::LOAD_GAME_DATA_FAIL;
            if (!msg.empty()) record->msg = msg;
            if (!loaded) engine::LogWarning("player data reload after the upgrade failed ({})", loadCode);
            Answer(callback, record);
        });
    });
}
