/*
 * Builds HTTP requests to the game server and turns the replies into typed records. An operation
 * composes its address with Url and FormEncode and goes through SendBaseRequest or SendBasePost,
 * which add the headers and give the request to Dispatch. Complete then sorts the reply by size
 * and status, and ProcessData parses an accepted body and posts the answer. Addresses and paths
 * belong to the shared instance, while time-outs, signing state and transport are static. A login
 * can attach StoreSigningTemplate as a hook on the raw reply, which is how signing state enters
 * the client.
 */
#pragma once
// The one client of the game server: base URLs, endpoint paths, the GET and POST senders with their
// headers and signatures, time-outs and typed reply processing. Every operation answers its callback
// exactly once, on the main thread, with (ok, code, record):
//   (true, 0, record)              the server accepted (success 1)
//   (false, error_code, record)    the server refused
//   (false, -1 | 2 | 4, none)      no record in the body | no reply or a refused HTTP status | no token
// Replies are parsed on a worker thread; the callback is posted back through MainThreadExecutor.
// The URL carries the player token, so requests are logged by path only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Constants.h"
#include "app/MyUtils.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/net/HttpClient.h"
#include "net/LoginRequest.h"
#include "net/ReplyRecords.h"

namespace DataServices::API {

using namespace DataServices::API::Response;

enum class ServerMode : int32_t { Dev = 0, Test = 1, Staging_Testnet = 2, Product = 3 };

// Receives the duration of a request. Complete calls it before it looks at the size or the status,
// so refused and unanswered requests are timed as well as accepted ones.
class APILogger {
public:
    // Virtual so that deleting a derived logger through an APILogger pointer runs the derived
    // destructor.
    virtual ~APILogger() = default;
    // The time runs from the start of the sender until the reply reaches Complete; parsing the
    // body is not included.
    virtual void LogTime(const std::string& path, float seconds) = 0;
};

// Hands request timings to the analytics debug log.
class MVAPILogger : public APILogger {
public:
    void LogTime(const std::string& path, float seconds) override;
};

// A callback must test ok or record before it reads the record, which is null for the codes made
// by this client. The code alone is ambiguous: a server error_code of 2 looks like the client's
// own 2, and only the presence of a record tells them apart.
template <class T>
using ReplyCallback = std::function<void(bool ok, int code, std::shared_ptr<T> record)>;
using Headers = std::vector<std::pair<std::string, std::string>>;
using ExtendProcess = std::function<void(const engine::HttpResponse&)>;
// Sends a request and calls back once with the reply (status 0 when none came). Tests replace it.
using Transport = std::function<void(engine::HttpRequest, std::function<void(const engine::HttpResponse&)>)>;

// The base addresses of each server family; settings of the client with these defaults.
struct ServerAddresses {
    // Loopback address: the development server is expected on the machine that runs the game.
    std::string devGameServer = "http://127.0.0.1:8080";
    std::string testGameServer = "https://test-api.quillon.example";
    std::string stagingGameServer = "https://staging-testnet-api.quillon.example";
    std::string productGameServer = "https://api.quillon.example";
    std::string devHub = "http://127.0.0.1:8080";
    std::string testHub = "https://hub-test.quillon.example";
    // Hub addresses exist for three families only; staging has a game server above but no hub
    // field of its own.
    std::string productHub = "https://hub.quillon.example";
    std::string assetsHost = "https://assets.quillon.example";
    // A private-network address, which a device on another network cannot reach.
    std::string lanDevServer = "http://192.168.1.10:8080";
};

// The number goes out in the `status` field of a run request, so the values are part of the wire
// format: UpdateRun is sent as 2. New states need new numbers; renumbering would change the
// meaning of what is sent.
enum class RunStatus : int32_t { RunStart = 0, RunEnd = 1, UpdateRun = 2, Cancel = 3 };

// The reply handlers made by the senders capture `this`, so the instance has to outlive its
// requests in flight. Addresses and paths are plain members read while a request is being built;
// changing one affects later requests only, because a request already sent holds its own copy of
// the URL.
class APIService {
public:
    static APIService& getInstance();
    // A fresh client with the default settings (tests, and a restart of the app's state).
    static void ResetForTests();

    // --- settings ---------------------------------------------------------------------------------
    std::string API_ENDPOINT;
    std::string QUILLON_HUB_ENDPOINT;
    std::string ASSETS_ENDPOINT;
    ServerMode m_ServerMode = ServerMode::Product;
    bool DEBUG_SERVER_LOCAL = false;
    // May be empty; Complete tests it before each use.
    std::shared_ptr<APILogger> logger;
    ServerAddresses m_Addresses;

    // In seconds. It applies to every request of SendBasePost, and to a GET whose timeout argument
    // is zero or negative.
    static inline int REQUEST_TIME_OUT = 15;
    // In seconds. Only UpdateVersion passes it, so with the defaults the version check gives up
    // after 3 seconds where other requests wait for 15.
    static inline int UPDATE_TIME_OUT = 3;
    // The signing template of this session (received at the social login, never stored on disk).
    static inline std::string m_K;
    static inline std::string m_L;

    // The name of the edition's provider id sent as `provider_id`; the edition configuration sets it.
    static std::string& ProviderIdName();
    // Static and returned by reference: assigning to it swaps the transport for the whole process,
    // not for one instance.
    static Transport& SendTransport();

    // --- paths ------------------------------------------------------------------------------------
    std::string API_REQUEST_VERSION = "/api/request_version";
    std::string API_UPDATE_VERSION = "/api/update_version";
    // The one path held as a compile-time constant; the others are string members that can be
    // changed at run time.
    static constexpr const char* SERVER_TIME = "/api/info";
    std::string API_LOGIN = "/login/login_device";
    std::string API_LOGIN_QUILLON = "/login/login_quillon";
    std::string API_LOGIN_WITH_FB = "/login/login_firebase";
    std::string API_LOGIN_WITH_FB_FIRST = "/login/login_firebase_first";
    std::string API_UPDATE_PLAYER_DATA = "/v2/player/update_player_data";
    std::string API_CHANGE_NAME = "/player/change_name";
    std::string API_UPDATE_MEDAL = "/player/update_medal";
    std::string API_V2_ADD_CHEST = "/v2/chest/add_new_chest";
    std::string API_V2_RECORD_ENDLESS = "/v2/endless/record_endless";
    std::string API_V2_GET_TOP_ENDLESS = "/v2/endless/get_top";
    std::string API_V2_GET_INFO_ENDLESS = "/v2/endless/get_info";
    std::string API_V2_GET_RANK_ENDLESS = "/v2/endless/get_rank";
    std::string API_V2_ADD_EQUIPMENT_ITEM = "/v2/equipment/add_equipment_item";
    std::string API_V2_UPGRADE_EQUIPMENT_ITEM = "/v2/equipment/upgrade_item";
    std::string API_V2_FUSE_EQUIPMENT_ITEM = "/v2/equipment/fuse_item";
    std::string API_V2_SCRAP_ITEM = "/v2/equipment/scrap_item";
    std::string API_V2_SEND_FEEDBACK = "/v2/feedback/add_feedback";
    std::string API_V2_UPDATE_GAME_DATA = "/v2/game_data/update_game_data";
    std::string API_V2_UPDATE_PLAYER_GIFT_CODE = "/v2/giftcode/update_player_giftcode";
    std::string API_V2_GET_GIFT_CODE = "/v2/giftcode/get_gift_code";
    std::string API_V2_UPDATE_HERO = "/v2/hero/update_hero";
    std::string API_V2_UPDATE_HERO_EQUIPMENT = "/v2/hero/update_player_equipment";
    std::string API_V2_UPGRADE_HERO = "/v2/hero/upgrade_hero";
    std::string API_V2_EVOLVE_HERO = "/v2/hero/evolve_hero";
    std::string API_V2_UNLOCK_HERO = "/v2/hero/unlock";
    std::string API_V2_GET_MAIL = "/v2/mail/get_mail";
    std::string API_V2_CLAIM_MAIL = "/v2/mail/claim_reward";
    std::string API_V2_VERIFY_RECEIPT = "/v2/purchase/verify_receipt";
    std::string API_V2_UPDATE_MISSION = "/v2/mission/update_mission";
    std::string API_V2_UPDATE_ACT = "/v2/mission/update_act";
    std::string API_V2_ADD_OFFER_ITEM = "/v2/offer/add_offer_item";
    std::string API_V2_CREATE_PLAYER = "/v2/player/create_player";
    // The same route as API_UPDATE_PLAYER_DATA, held in a second field. UpdatePlayerData posts a
    // string map there directly, while V2_UpdatePlayerData goes through V2_BaseUpdate, so a change
    // of the route has to be made in both fields.
    std::string API_V2_UPDATE_PLAYER_DATA = "/v2/player/update_player_data";
    std::string API_V2_LOAD_PLAYER_DATA = "/v2/player/load_player_data";
    std::string API_V2_CHECK_NAME = "/v2/player/check_name";
    std::string API_V2_LEVELUP_PLAYER = "/v2/player/levelup";
    std::string API_V2_ADD_PURCHASE_REWARD = "/v2/purchase/update_purchase";
    std::string API_V2_UPDATE_ROOM = "/v2/room/update_room";
    std::string API_V2_RUN_STAT = "/v2/player/run_stat2";
    std::string API_V2_MY_RUN = "/v2/player/my_run";
    std::string API_V2_ACHIEVEMENT = "/achievement/claim";
    std::string API_V2_ADD_SHOPITEM = "/v2/shop/add_shop_item";
    std::string API_V2_UPDATE_STAMINA = "/v2/stamina/update_stamina";
    std::string API_V2_UPGRADE_TALENT = "/v2/upgrade/upgrade_talent";
    std::string API_V2_ADD_PLAYER_UPGRADE = "/v2/upgrade/add_player_upgrade";

    // --- pipeline ---------------------------------------------------------------------------------
    void UpdateAPIEndpoint();
    // Sets the development game server and hub (both served by the stand-in in local play).
    void SetDevServer(const std::string& baseUrl);

    // Used by operations that need no parameters besides the token; those with more pairs encode
    // the whole list themselves.
    static std::string TokenQuery(const std::string& token);
    // Form-encodes the pairs in order (spaces as "+", everything else outside A-Z a-z 0-9 - _ . ~ escaped).
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& pairs);
    // The body must be the very text that is sent. The same data serialised again with other
    // spacing or key order would be a different input.
    static std::string CalcAPI_H(const std::string& time, const std::string& body);
    // Takes the time text alone, so its result does not cover the body.
    static std::string CalcAPI_H2(const std::string& time);
    static std::string RequestTime();
    static std::string UrlPath(const std::string& url);

    // customHeader is read before the call returns, so a pointer to a local list is enough; null
    // means no extra headers. extendProcess gets the raw reply, and only when the HTTP status was
    // accepted. The record type has to be named at the call, since nothing in a URL reveals it.
    template <class T>
    void SendBaseRequest(const std::string& url, ReplyCallback<T> callback, int timeout = -1,
                         const Headers* customHeader = nullptr, ExtendProcess extendProcess = nullptr);
    // jsonBody is posted and signed exactly as given, so it has to be in its final form here.
    // There is no time-out parameter as in SendBaseRequest.
    template <class T>
    void SendBasePost(const std::string& url, const std::string& jsonBody, ReplyCallback<T> callback,
                      const Headers* customHeader = nullptr, ExtendProcess extendProcess = nullptr);
    // Takes a bare path and a finished JSON text. The hashed updates end here, which keeps their
    // reply type the same for all of them.
    void V2_BaseUpdate(const std::string& token, const std::string& url_path, const std::string& data,
                       ReplyCallback<UpdateGameDataResponse> callback);
    void V2_BasePost(const std::string& token, const std::string& url_path, const std::string& data,
                     ReplyCallback<BaseResponse> callback);

    // T needs the fields `success` and `error_code` and has to be readable by
    // net_json::ParseRecord. The body is copied into the worker task, so the caller's reply object
    // may be gone before the parsing starts.
    template <class T>
    static void ProcessData(const std::string& body, ReplyCallback<T> callback);

    // --- GET operations ---------------------------------------------------------------------------
    void RequestVersion(const std::string& config_set_name, ReplyCallback<RequestVersionResponse> cb);
    void RequestDate(ReplyCallback<RequestServerTime> cb);
    void UpdateVersion(const RowList<DBConfigVersion>& localVersions, const std::string& config_set_name,
                       ReplyCallback<UpdateVersionResponse> cb);
    void LoginDevice(const std::string& token, const std::string& config_set_name, int version,
                     ReplyCallback<LoginResponse> cb);
    void ChangeName(const std::string& token, const std::string& name, ReplyCallback<ChangeNameResponse> cb);
    void GetEndlessTop(const std::string& token, ReplyCallback<GetEndlessTopResponse> cb);
    void GetEndlessInfo(const std::string& token, ReplyCallback<GetEndlessInfoResponse> cb);
    void GetEndlessRank(const std::string& token, ReplyCallback<GetRankEndlessResponse> cb);
    void V2_GetGiftCode(const std::string& token, const std::string& name_code,
                        ReplyCallback<V2_GetGiftCodeResponse> cb);
    void V2_GetMail(const std::string& token, int last_id, ReplyCallback<V2_GetMailResponse> cb);
    void V2_LoadPlayerData(const std::string& token, ReplyCallback<LoadAllGearsResponse> cb);
    void V2_CheckName(const std::string& token, const std::string& name,
                      ReplyCallback<V2_CheckNameResponse> cb);
    void V2_RunGetMyRun(ReplyCallback<RunResponse> cb);

    // --- POST operations --------------------------------------------------------------------------
    void LoginByQuillonHub(const std::string& accessToken, const std::string& token,
                           const std::string& config_set_name, int version, ReplyCallback<LoginResponse> cb);
    // The one login that looks up the saved player token itself; the other logins take the token
    // as a parameter.
    void LoginWithFirebase(const std::string& playerId, const LoginRequest& loginData,
                           ReplyCallback<FBLoginResponse> cb);
    void LoginWithFirebaseFirst(const std::string& token, const LoginRequest& loginData,
                                ReplyCallback<FBLoginResponse> cb);
    // The values are strings and go out as JSON strings, numbers included.
    void UpdatePlayerData(const std::string& token, const std::map<std::string, std::string>& data,
                          ReplyCallback<UpdatePlayerDataResponse> cb);
    void V2_CreatePlayer(const CreatePlayerData& data, ReplyCallback<V2_CreatePlayerResponse> cb);
    void SendFeedback(const std::string& token, const std::string& content, const FeedbackData& data,
                      ReplyCallback<BaseResponse> cb);
    void V2_ClaimMailReward(const std::string& token, int email_id, ReplyCallback<BaseResponse> cb);
    // The store's receipt of a completed purchase, checked once by the game server.
    void V2_VerifyReceipt(const std::string& token, const std::string& iapId, const std::string& receipt,
                          ReplyCallback<BaseResponse> cb);
    void V2_LevelUpPlayer(const std::string& token, ReplyCallback<LevelUpPlayerResponse> cb);
    void V2_ScrapEquipmentItems(const std::string& token, const std::string& data,
                                ReplyCallback<ScrapEquipmentResponse> cb);
    void V2_FuseEquipmentItems(const std::string& token, const std::string& data,
                               ReplyCallback<FuseResponse> cb);
    // Takes no token: the saved one is read inside, and without one the callback is answered
    // before this call returns. V2_ClaimAchievement and V2_UpgradeTalent behave alike.
    void V2_UnlockHero(const std::string& name_code, ReplyCallback<UnlockHeroResponse> cb);
    void V2_ClaimAchievement(const std::string& achieveId, ReplyCallback<AchievementResponse> cb);
    void V2_UpgradeTalent(ReplyCallback<UpgradeResponse> cb);
    // The run record R needs `int run_id`, `int world_id` and `ConvertToJSON(NullMode)`; the stat change S
    // needs `ConvertToJSONObject()`. A world_id of 0 is set to 1 in the caller's record.
    template <class R, class S = OrderedJson>
    void V2_RunRequestStat(RunStatus status, R& runModel, const S* runModelStatChange,
                           ReplyCallback<RunResponse> cb);
    // Adds nothing to the body, so a direct caller must put in run_id, world_id and status itself,
    // as V2_RunRequestStat does.
    void V2_RunRequestStatBody(OrderedJson body, ReplyCallback<RunResponse> cb);

    // --- hashed updates ---------------------------------------------------------------------------
    using UpdateCallback = ReplyCallback<UpdateGameDataResponse>;
    void V2_UpdateGameData(const std::string& token, const std::string& asset_source, int goldChange,
                           const DBGameData& dbGameData, UpdateCallback cb);
    // The operations with a `json` parameter expect finished JSON text and pass it on unchanged.
    // V2_UpdateGameData, V2_UpgradeHero and V2_EvolveHero build their body from the arguments
    // instead.
    void V2_UpdateEndlessScore(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_AddEquipmentItem(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpgradeEquipmentItems(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdateHero(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpgradeHero(const std::string& token, const std::string& uid, const std::string& name_code,
                        UpdateCallback cb);
    void V2_EvolveHero(const std::string& token, const std::string& uid, const std::string& name_code,
                       UpdateCallback cb);
    void V2_UpdatePlayerEquipment(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_AddOfferItem(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdatePlayerData(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_AddPurchaseReward(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_AddShopItem(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdateStamina(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_AddPlayerUpgrade(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_AddChest(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdatePlayerGiftCode(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdateMission(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdateAct(const std::string& token, const std::string& json, UpdateCallback cb);
    void V2_UpdateRoom(const std::string& token, const std::string& json, UpdateCallback cb);

private:
    // Private, so that code outside the class cannot make a second client and has to go through
    // getInstance.
    APIService();

    // An empty query is allowed; operations without parameters pass one.
    std::string Url(const std::string& path, const std::string& query) const;
    // In seconds. The senders take one reading and Complete a second, so only the difference
    // matters here.
    static double Now();
    // onReply leads straight into Complete, which answers the operation's callback; it must
    // therefore run once for each request, also when no reply came.
    void Dispatch(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> onReply);
    // The signing-template hook of the logins that open a session: "s" = "<key>|<layout>[|...]".
    static void StoreSigningTemplate(const engine::HttpResponse& reply);

    template <class T>
    void Complete(const std::string& url, double start, const engine::HttpResponse& reply,
                  const ReplyCallback<T>& callback, const ExtendProcess& extendProcess);
};

// --- templates ---------------------------------------------------------------------------------------

template <class T>
void APIService::ProcessData(const std::string& body, ReplyCallback<T> callback) {
    // A large reply is parsed off the main thread; the callback runs on it.
    engine::BackgroundWork::Run([body, callback = std::move(callback)]() mutable {
        std::shared_ptr<T> record;
        // Caught here so that a malformed body becomes a null record and the caller still gets an
        // answer, instead of an exception leaving the worker task.
        try {
            record = net_json::ParseRecord<T>(body);
        } catch (const std::exception& e) {
            engine::LogError("reply parse failed: {}", e.what());
        }
        // The outer lambda is mutable so that the callback can be moved on here; inside a const
        // lambda std::move would quietly fall back to a copy.
        engine::MainThreadExecutor::Instance().Post([record, callback = std::move(callback)] {
            // An operation may be started without a callback; calling an empty std::function would
            // throw.
            if (!callback) return;
            if (!record) {
                callback(false, -1, nullptr);
            } else if (record->success == 1) {
                // Exactly 1 counts as success; 0 or 2 falls through to the refusal. The code is 0
                // here whatever error_code the record holds.
                callback(true, 0, record);
            } else {
                // The record goes along so that the callback can read other fields of the refusal.
                // With success 0 and error_code 7 it gets (false, 7, record).
                callback(false, record->error_code, record);
            }
        });
    });
}

// Checks in a fixed order: body too large, status not accepted, accepted. The size comes first so
// that a body that was cut off does not reach the parser, whatever its status. Each reply takes
// exactly one of the three ways, and each way answers the callback once.
template <class T>
void APIService::Complete(const std::string& url, double start, const engine::HttpResponse& reply,
                          const ReplyCallback<T>& callback, const ExtendProcess& extendProcess) {
    std::string path = UrlPath(url);
    // The subtraction is done in double and narrowed afterwards; narrowing two large clock
    // readings first could lose the fractions of a second that are wanted.
    float elapsed = static_cast<float>(Now() - start);
    if (logger) logger->LogTime(path, elapsed);
    if (reply.bodyTooLarge) {
        // Not read past the limit: the same as a reply that cannot be read.
        engine::LogError("request {}: {}; treated as an unreadable reply", path, reply.error);
        if (callback) callback(false, -1, nullptr);
        return;
    }
    // 200, 204 and 304 go on to the parser, while 301, 404 and 500 count as refused.
    bool accepted = reply.HasReply() && ((reply.status >= 200 && reply.status <= 299) || reply.status == 304);
    if (!accepted) {
        // The caller gets the same code 2 for a refusal and for silence; only the log tells the
        // two apart.
        if (reply.HasReply())
            engine::LogWarning("request {} refused with HTTP {}", path, reply.status);
        else
            engine::LogWarning("request {} got no reply: {}", path, reply.error);
        // Runs inside this call, as does the answer for an oversized body, while a parsed reply is
        // answered by a posted task.
        if (callback) callback(false, 2, nullptr);
        // Returning early also skips extendProcess, so a login refused by its HTTP status does not
        // reach StoreSigningTemplate.
        return;
    }
    ProcessData<T>(reply.body, callback);
    // Depends on the HTTP status only, not on the result of the parse. A reply with status 200 and
    // success 0 gets here too, so the hook has to look at the content itself.
    if (extendProcess) extendProcess(reply);
}

template <class T>
void APIService::SendBaseRequest(const std::string& url, ReplyCallback<T> callback, int timeout,
                                 const Headers* customHeader, ExtendProcess extendProcess) {
    // Taken before the request is built, so the logged time covers set-up and waiting as well as
    // the transfer.
    double start = Now();
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    // UpdateVersion passes 3 and gets 3 seconds; the default argument -1 selects REQUEST_TIME_OUT.
    request.timeoutSeconds = timeout > 0 ? timeout : REQUEST_TIME_OUT;
    // Replaces the whole list, so it has to stay ahead of the lines that append; after them it
    // would wipe out the headers they added.
    if (customHeader) request.headers = *customHeader;
    // A GET sends the time but neither `h` nor `h2`; those two belong to SendBasePost.
    request.headers.emplace_back("t", RequestTime());
    request.headers.emplace_back("_mv_platform", MyUtils::GetCurrentRuntimePlatform());
    request.headers.emplace_back("_mv_version", std::to_string(Constants::APP_VERSION_CODE));
    // The handler keeps its own copy of the URL: the reply may come after the caller's string is
    // gone, and the request that held the other copy has been moved away.
    Dispatch(std::move(request),
             [this, url, start, callback = std::move(callback), extendProcess = std::move(extendProcess)](
                 const auto& reply) { Complete<T>(url, start, reply, callback, extendProcess); });
}

template <class T>
void APIService::SendBasePost(const std::string& url, const std::string& jsonBody, ReplyCallback<T> callback,
                              const Headers* customHeader, ExtendProcess extendProcess) {
    double start = Now();
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = jsonBody;
    request.contentType = "application/json; charset=utf-8";
    // One reading serves the headers `t`, `h` and `h2`. A second call could return a later time,
    // and the computed values would no longer belong to the `t` that is sent.
    std::string t = RequestTime();
    request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    request.headers.emplace_back("t", t);
    request.headers.emplace_back("h", CalcAPI_H(t, jsonBody));
    request.headers.emplace_back("h2", CalcAPI_H2(t));
    // Appended, not assigned as in SendBaseRequest. A custom header named like one of those above
    // does not replace it but stands in the list as a second entry.
    if (customHeader)
        for (const auto& header : *customHeader) request.headers.push_back(header);
    request.headers.emplace_back("_mv_platform", MyUtils::GetCurrentRuntimePlatform());
    request.headers.emplace_back("_mv_version", std::to_string(Constants::APP_VERSION_CODE));
    request.timeoutSeconds = REQUEST_TIME_OUT;
    // Both senders end in the same Complete, so a failed POST yields the same codes as a failed
    // GET.
    Dispatch(std::move(request),
             [this, url, start, callback = std::move(callback), extendProcess = std::move(extendProcess)](
                 const auto& reply) { Complete<T>(url, start, reply, callback, extendProcess); });
}

// A start or an end sends the whole run record. UpdateRun and Cancel send just the identifiers,
// the status and the optional stat change.
template <class R, class S>
void APIService::V2_RunRequestStat(RunStatus status, R& runModel, const S* runModelStatChange,
                                   ReplyCallback<RunResponse> cb) {
    // Done before the conversion, so that the record placed in the body already has the corrected
    // world.
    if (runModel.world_id == 0) runModel.world_id = 1;
    // The starting point for UpdateRun and Cancel, which skip the conversion below. An UpdateRun
    // for run 12 in world 0 without a stat change ends up as run_id 12, world_id 1, status 2.
    OrderedJson body = OrderedJson::object();
    if (status == RunStatus::RunStart || status == RunStatus::RunEnd)
        body = OrderedJson(runModel.ConvertToJSON(engine::json::NullMode::Keep));
    // A null pointer leaves `stat_change` out of the body altogether.
    if (runModelStatChange) {
        // The test is made at compile time, and the branch not taken is discarded. With a plain
        // `if`, an S of OrderedJson would also have to offer ConvertToJSONObject.
        if constexpr (std::is_same_v<S, OrderedJson>)
            body["stat_change"] = *runModelStatChange;
        else
            body["stat_change"] = OrderedJson(runModelStatChange->ConvertToJSONObject());
    }
    // These three fields are written last because the converted record replaces the whole body;
    // set earlier they would be lost. They also win over fields of the same name in the record.
    body["run_id"] = runModel.run_id;
    body["world_id"] = runModel.world_id;
    body["status"] = static_cast<int>(status);
    V2_RunRequestStatBody(std::move(body), std::move(cb));
}

}  // namespace DataServices::API

using DataServices::API::APIService;
