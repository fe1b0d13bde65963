// Achievements are granted by the server: the device only reloads what the server changed.
#include "data/tables/BattlePassTables.h"
#include "engine/core/Log.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "rules/OfflineLogic.h"

using namespace DataServices::API::Response;

void OfflineLogic::ReceiveAchievement(const DBAchievement& achievement,
                                      RecordCallback<AchievementResponse> callback) {
    std::string achieveId = achievement.achieveId;
    APIService::getInstance().V2_ClaimAchievement(
        achieveId, [achieveId, callback](bool ok, int code, std::shared_ptr<AchievementResponse> answer) {
            if (!ok) {
                engine::LogWarning("achievement \"{}\" refused by the server ({})", achieveId, code);
                if (callback) callback(answer);
                return;
            }
            // The server has granted: whatever the reload answers, the caller hears the grant once.
            APIHelper::LoadPlayerData([answer, callback](bool loaded, int loadCode, auto) {
                if (!loaded)
                    engine::LogWarning("player data reload after an achievement failed ({})", loadCode);
                if (callback) callback(answer);
            });
        });
}
