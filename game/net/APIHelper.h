#pragma once
// The static server facade: the player token, the configuration-table sync by version, the reload of the
// player's rows, the logins and a few server queries. Callers get the (ok, code, record) callbacks of
// APIService. What the facade hands to screens it does not own (the shell's caches, the top bar, the
// level-up popup, the run state's server time) goes through Hooks, which those screens install.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/Task.h"
#include "engine/platform/DateTime.h"
#include "net/APIService.h"

class APIHelper {
public:
    using Callback = std::function<void(bool ok, int code)>;
    template <class T>
    using ReplyCallback = DataServices::API::ReplyCallback<T>;

    // --- process-wide values ----------------------------------------------------------------------
    static inline std::string CONFIG_SET_NAME = "main";
    static inline std::string API_GET_COUNTRY = "http://ip-api.com/json";
    static inline std::string PLAYER_TOKEN;

    // The 53 synced configuration names, in order; the last four are the low-priority ones.
    static const std::vector<std::string>& SyncedConfigNames();
    static const std::vector<std::string>& LowPriorityConfigNames();

    // --- the player token -------------------------------------------------------------------------
    // Kept in the owner-only credential file; a token found in the plain preferences is still read.
    static std::string GetPlayerToken();
    static void SetPlayerToken(const std::string& token);
    static std::string GetSessionToken();
    static void ClearPlayerToken();
    static bool IsLoggedIn();
    // The token as logs may show it: the player id, then "|***" for the rest.
    static std::string MaskToken(const std::string& token);

    // --- hand-offs to screens the facade does not own ---------------------------------------------
    struct Hooks {
        template <typename Signature>
        using Point = engine::ConnectionPoint<Signature>;
        using GearsData = DataServices::API::Response::GearsData;
        template <typename Reply>
        using ReplyOf = std::shared_ptr<Reply>;
        // After a player-data load: the endless price, the stamina time, the world rates and the game
        // data go to the shell's caches, the top bar's stamina timer and the top bar.
        Point<void(const GearsData&)> onPlayerDataLoaded{"APIHelper.onPlayerDataLoaded", [](const GearsData&) {}};
        Point<void()> refreshHeader{"APIHelper.refreshHeader", [] {}};
        Point<void(const engine::DateTime& serverTime)> onServerTime{"APIHelper.onServerTime",
                                                                     [](const engine::DateTime&) {}};
        Point<void(ReplyOf<DataServices::API::Response::GetEndlessTopResponse>)> onEndlessTop{
            "APIHelper.onEndlessTop", [](auto) {}};
        Point<void(ReplyOf<DataServices::API::Response::GetEndlessInfoResponse>)> onEndlessInfo{
            "APIHelper.onEndlessInfo", [](auto) {}};
        Point<void(ReplyOf<DataServices::API::Response::GetRankEndlessResponse>)> onEndlessRank{
            "APIHelper.onEndlessRank", [](auto) {}};
    };
    static Hooks& GetHooks();
    // Opens the account level-up popup with the rewards (the home kit owns the popup).
    static engine::ConnectionPoint<void(int newLevel, std::shared_ptr<OfferData> rewards)>& ShowAccountLevelUp();

    // --- configuration ----------------------------------------------------------------------------
    static bool IsNeedUpdateVersion();
    static void UpdateGameVersion(std::function<void(bool)> onFinish);
    static void UpdateLowPriorityConfig();
    static void UpdateNewVersion(const RowList<DBConfigVersion>* listConfigs,
                                 const std::vector<std::string>& keys);

    // --- player data ------------------------------------------------------------------------------
    // A failed load shows the code-131 popup unless the caller answers the failure with its own.
    enum class LoadFailure { ShowPopup, CallerShows };
    static void LoadPlayerData(ReplyCallback<DataServices::API::Response::LoadAllGearsResponse> callBack,
                               LoadFailure failure = LoadFailure::ShowPopup);
    static void LevelUpAccount(ReplyCallback<DataServices::API::Response::LevelUpPlayerResponse> callback);
    static void UpdatePlayerData(
        const std::map<std::string, std::string>& data,
        ReplyCallback<DataServices::API::Response::UpdatePlayerDataResponse> callback);

    // --- logins -----------------------------------------------------------------------------------
    using FBLoginReply = std::shared_ptr<DataServices::API::Response::FBLoginResponse>;
    static void LoginWithFirebase(const LoginRequest& data,
                                  ReplyCallback<DataServices::API::Response::FBLoginResponse> callBack);
    static engine::Task<FBLoginReply> LoginWithFirebaseAsync(LoginRequest data);
    static void LoginWithFirebaseFirst(const LoginRequest& data,
                                       ReplyCallback<DataServices::API::Response::FBLoginResponse> callBack);
    static engine::Task<FBLoginReply> LoginWithFirebaseFirstAsync(LoginRequest data);
    static void LoginDevice(ReplyCallback<DataServices::API::Response::LoginResponse> onFinish);
    static void LoginByQuillonHub(const std::string& accessToken,
                                  ReplyCallback<DataServices::API::Response::LoginResponse> onFinish);

    // --- queries ----------------------------------------------------------------------------------
    static void RequestDate(ReplyCallback<DataServices::API::Response::RequestServerTime> callback);
    static void RequestVersion(ReplyCallback<DataServices::API::Response::RequestVersionResponse> callback);
    static void RequestCountry(std::function<void(std::string)> callback);
    static void GetEndlessTop(ReplyCallback<DataServices::API::Response::GetEndlessTopResponse> callback);
    static void GetEndlessInfo(ReplyCallback<DataServices::API::Response::GetEndlessInfoResponse> callback);
    static void GetEndlessRank(ReplyCallback<DataServices::API::Response::GetRankEndlessResponse> callback);
    static void GetMail(int last_id, ReplyCallback<DataServices::API::Response::V2_GetMailResponse> callback);
    static void ClaimMailReward(const DBMail& dbMail,
                                ReplyCallback<DataServices::API::Response::BaseResponse> cb);
    // Asks the game server to accept a store receipt (once per transaction, for this player only).
    static void VerifyReceipt(const std::string& iapId, const std::string& receipt,
                              ReplyCallback<DataServices::API::Response::BaseResponse> cb);
    static void SendFeedback(const std::string& content, const FeedbackData& data,
                             ReplyCallback<DataServices::API::Response::BaseResponse> callback);

    // When the saved experience allows a new account level (the local rules' level table): the server
    // level-up, then the level-up popup. Nothing waits for it.
    static void CheckAccountLevelUp();

    // Drops the in-memory token and the hooks (tests, and a full restart).
    static void ResetForTests();

private:
    static void SaveUpdateData(const DataServices::API::Response::UpdateData& data);
    static void SaveLowPriorityData(const DataServices::API::Response::UpdateData& data);
    static void StorePlayerData(const DataServices::API::Response::GearsData& data);
};
