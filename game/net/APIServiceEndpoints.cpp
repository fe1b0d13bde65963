// The game-server operations built on the two senders: method, path, query order, body and reply record.
#include <optional>

#include "app/Constants.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/ErrorCode.h"

namespace DataServices::API {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Dump(const OrderedJson& j) {
    return engine::json::Dump(j);
}

// Reports the running build. The logins that also take a `version` argument send that number
// separately as client_version, and the two may differ.
std::string Version() {
    return std::to_string(Constants::APP_VERSION_CODE);
}

// Token query pairs followed by the operation's own pairs.
Pairs WithToken(const std::string& token, Pairs more = {}) {
    // The fixed pairs come first and `more` follows in its given order: a token and a last_id of 7
    // encode as token, provider_id, last_id=7. The provider id is read on each call, so a changed
    // edition setting applies from the next request. An empty token is still added as a pair.
    Pairs pairs{{"token", token}, {"provider_id", APIService::ProviderIdName()}};
    pairs.insert(pairs.end(), more.begin(), more.end());
    return pairs;
}

// The saved player token for operations that read it themselves; without one the operation answers
// "no token" at once and nothing is sent.
template <class T>
std::optional<std::string> SavedTokenOrRefuse(const ReplyCallback<T>& cb) {
    // Asked for on each call and not kept here, so a player change between two operations is
    // picked up.
    std::string token = APIHelper::GetPlayerToken();
    if (!token.empty()) return token;
    // Runs on the caller's thread before the operation returns, so a caller must be ready for its
    // callback while it is still inside the call.
    if (cb) cb(false, ErrorCode::CLIENT_NO_TOKEN, nullptr);
    // An empty result means that the callback has already been answered. The operation must return
    // without sending, or the callback would be answered a second time.
    return std::nullopt;
}

}  // namespace

// --- GET ----------------------------------------------------------------------------------------------

void APIService::RequestVersion(const std::string& config_set_name,
                                ReplyCallback<RequestVersionResponse> cb) {
    // Identifies neither player nor provider; the config set name is the only parameter.
    SendBaseRequest<RequestVersionResponse>(
        Url(API_REQUEST_VERSION, FormEncode({{"config_set_name", config_set_name}})), std::move(cb));
}

void APIService::RequestDate(ReplyCallback<RequestServerTime> cb) {
    // Sends neither a token nor parameters.
    SendBaseRequest<RequestServerTime>(Url(SERVER_TIME, ""), std::move(cb));
}

void APIService::UpdateVersion(const RowList<DBConfigVersion>& localVersions,
                               const std::string& config_set_name, ReplyCallback<UpdateVersionResponse> cb) {
    // Both version parameters carry the build's version code here, as no separate number is passed
    // in.
    Pairs pairs{{"config_set_name", config_set_name},
                {"client_version", Version()},
                {"version_code", Version()},
                {"provider_id", ProviderIdName()}};
    // Each row adds one pair: a row named `hero` at version 12 becomes hero_version=12. Null rows
    // are skipped, an empty list leaves just the four fixed pairs, and two rows with the same name
    // would both be sent.
    for (const auto& row : localVersions)
        if (row) pairs.emplace_back(row->name + "_version", std::to_string(row->version));
    SendBaseRequest<UpdateVersionResponse>(Url(API_UPDATE_VERSION, FormEncode(pairs)), std::move(cb),
                                           UPDATE_TIME_OUT);
}

void APIService::LoginDevice(const std::string& token, const std::string& config_set_name, int version,
                             ReplyCallback<LoginResponse> cb) {
    // client_version is the number handed in by the caller, while version_code is taken from the
    // build.
    Pairs pairs = WithToken(token, {{"config_set_name", config_set_name},
                                    {"client_version", std::to_string(version)},
                                    {"version_code", Version()}});
    // The reply opens a new session, whose signing template comes with it as with the social login.
    SendBaseRequest<LoginResponse>(Url(API_LOGIN, FormEncode(pairs)), std::move(cb), -1, nullptr,
                                   StoreSigningTemplate);
}

void APIService::ChangeName(const std::string& token, const std::string& name,
                            ReplyCallback<ChangeNameResponse> cb) {
    if (name.empty()) return;  // nothing is sent and nothing answers: the operation has no caller
    // Sends the token and the name without a provider_id, unlike V2_CheckName.
    SendBaseRequest<ChangeNameResponse>(Url(API_CHANGE_NAME, FormEncode({{"token", token}, {"name", name}})),
                                        std::move(cb));
}

void APIService::GetEndlessTop(const std::string& token, ReplyCallback<GetEndlessTopResponse> cb) {
    SendBaseRequest<GetEndlessTopResponse>(Url(API_V2_GET_TOP_ENDLESS, TokenQuery(token)), std::move(cb));
}

void APIService::GetEndlessInfo(const std::string& token, ReplyCallback<GetEndlessInfoResponse> cb) {
    SendBaseRequest<GetEndlessInfoResponse>(Url(API_V2_GET_INFO_ENDLESS, TokenQuery(token)), std::move(cb));
}

void APIService::GetEndlessRank(const std::string& token, ReplyCallback<GetRankEndlessResponse> cb) {
    SendBaseRequest<GetRankEndlessResponse>(Url(API_V2_GET_RANK_ENDLESS, TokenQuery(token)), std::move(cb));
}

void APIService::V2_GetGiftCode(const std::string& token, const std::string& name_code,
                                ReplyCallback<V2_GetGiftCodeResponse> cb) {
    // The code goes through FormEncode, so characters with a meaning in a query cannot split it:
    // `A B` leaves as `A+B`, and an `&` is escaped.
    SendBaseRequest<V2_GetGiftCodeResponse>(
        Url(API_V2_GET_GIFT_CODE, FormEncode(WithToken(token, {{"name_code", name_code}}))), std::move(cb));
}

void APIService::V2_GetMail(const std::string& token, int last_id, ReplyCallback<V2_GetMailResponse> cb) {
    // Sent in decimal without a range check; zero and negative values go out as they are.
    SendBaseRequest<V2_GetMailResponse>(
        Url(API_V2_GET_MAIL, FormEncode(WithToken(token, {{"last_id", std::to_string(last_id)}}))),
        std::move(cb));
}

void APIService::V2_LoadPlayerData(const std::string& token, ReplyCallback<LoadAllGearsResponse> cb) {
    SendBaseRequest<LoadAllGearsResponse>(Url(API_V2_LOAD_PLAYER_DATA, TokenQuery(token)), std::move(cb));
}

void APIService::V2_CheckName(const std::string& token, const std::string& name,
                              ReplyCallback<V2_CheckNameResponse> cb) {
    SendBaseRequest<V2_CheckNameResponse>(
        Url(API_V2_CHECK_NAME, FormEncode(WithToken(token, {{"name", name}}))), std::move(cb));
}

void APIService::V2_RunGetMyRun(ReplyCallback<RunResponse> cb) {
    SendBaseRequest<RunResponse>(Url(API_V2_MY_RUN, TokenQuery(APIHelper::GetPlayerToken())), std::move(cb));
}

// --- POST ---------------------------------------------------------------------------------------------

void APIService::LoginByQuillonHub(const std::string& accessToken, const std::string& token,
                                   const std::string& config_set_name, int version,
                                   ReplyCallback<LoginResponse> cb) {
    Pairs pairs = WithToken(token, {{"config_set_name", config_set_name},
                                    {"client_version", std::to_string(version)},
                                    {"version_code", Version()}});
    OrderedJson body = OrderedJson::object();
    // Travels in the body, where the `h` header covers it, while the player token goes in the
    // query.
    body["access_token"] = accessToken;
    body["update_type"] = 0;
    SendBasePost<LoginResponse>(Url(API_LOGIN_QUILLON, FormEncode(pairs)), Dump(body), std::move(cb));
}

void APIService::LoginWithFirebase(const std::string& playerId, const LoginRequest& loginData,
                                   ReplyCallback<FBLoginResponse> cb) {
    // WithToken does not fit here, since it would send a token pair even when no token is saved.
    Pairs pairs{{"player_id", playerId}, {"provider_id", ProviderIdName()}, {"version_code", Version()}};
    // The device player's token proves the device owns that player, so the server may link it to the
    // account; a bare player id would let anyone claim any player.
    if (std::string token = APIHelper::GetPlayerToken(); !token.empty()) pairs.emplace_back("token", token);
    // The null argument means no custom headers; it is needed to reach the hook parameter behind
    // it, which receives the raw reply.
    SendBasePost<FBLoginResponse>(Url(API_LOGIN_QUILLON, FormEncode(pairs)),
                                  Dump(net_json::ToJson(loginData)), std::move(cb), nullptr,
                                  StoreSigningTemplate);
}

void APIService::LoginWithFirebaseFirst(const std::string& token, const LoginRequest& loginData,
                                        ReplyCallback<FBLoginResponse> cb) {
    // The token comes from the caller and is sent even if empty, whereas LoginWithFirebase reads
    // the saved one and leaves out an empty one.
    Pairs pairs = WithToken(token, {{"version_code", Version()}});
    SendBasePost<FBLoginResponse>(Url(API_LOGIN_WITH_FB_FIRST, FormEncode(pairs)),
                                  Dump(net_json::ToJson(loginData)), std::move(cb));
}

void APIService::UpdatePlayerData(const std::string& token, const std::map<std::string, std::string>& data,
                                  ReplyCallback<UpdatePlayerDataResponse> cb) {
    // Created explicitly as an object, so that an empty map posts `{}`.
    OrderedJson body = OrderedJson::object();
    // std::map iterates in key order, so equal data is added in the same order however the map was
    // filled. A value of 5 goes out as the string "5".
    for (const auto& [key, value] : data) body[key] = value;
    SendBasePost<UpdatePlayerDataResponse>(Url(API_UPDATE_PLAYER_DATA, TokenQuery(token)), Dump(body),
                                           std::move(cb));
}

void APIService::V2_CreatePlayer(const CreatePlayerData& data, ReplyCallback<V2_CreatePlayerResponse> cb) {
    // The empty query means that no token accompanies the creation; all that is sent about the
    // player is in the body.
    SendBasePost<V2_CreatePlayerResponse>(Url(API_V2_CREATE_PLAYER, ""), Dump(net_json::ToJson(data)),
                                          std::move(cb));
}

void APIService::SendFeedback(const std::string& token, const std::string& content, const FeedbackData& data,
                              ReplyCallback<BaseResponse> cb) {
    // Joins the text and the extra data into one record, so that a single conversion produces the
    // whole body.
    FeedbackBody body{content, data};
    SendBasePost<BaseResponse>(Url(API_V2_SEND_FEEDBACK, TokenQuery(token)), Dump(net_json::ToJson(body)),
                               std::move(cb));
}

void APIService::V2_ClaimMailReward(const std::string& token, int email_id, ReplyCallback<BaseResponse> cb) {
    OrderedJson body = OrderedJson::object();
    // A JSON number, unlike the ids that travel as text in a query.
    body["email_id"] = email_id;
    SendBasePost<BaseResponse>(Url(API_V2_CLAIM_MAIL, TokenQuery(token)), Dump(body), std::move(cb));
}

void APIService::V2_VerifyReceipt(const std::string& token, const std::string& iapId, const std::string& receipt,
                                  ReplyCallback<BaseResponse> cb) {
    OrderedJson body = OrderedJson::object();
    body["iap_id"] = iapId;
    // Stored as a JSON string. A receipt that is itself JSON is therefore escaped and arrives as
    // text, not as a nested object.
    body["receipt"] = receipt;
    SendBasePost<BaseResponse>(Url(API_V2_VERIFY_RECEIPT, TokenQuery(token)), Dump(body), std::move(cb));
}

void APIService::V2_LevelUpPlayer(const std::string& token, ReplyCallback<LevelUpPlayerResponse> cb) {
    // Posts an empty object: neither a level nor a cost is sent, and the caller learns the outcome
    // from the reply record.
    SendBasePost<LevelUpPlayerResponse>(Url(API_V2_LEVELUP_PLAYER, TokenQuery(token)), "{}", std::move(cb));
}

void APIService::V2_ScrapEquipmentItems(const std::string& token, const std::string& data,
                                        ReplyCallback<ScrapEquipmentResponse> cb) {
    // `data` must already be JSON text. It is posted and signed unchanged and is not checked here,
    // so an empty string would go out as an empty body.
    SendBasePost<ScrapEquipmentResponse>(Url(API_V2_SCRAP_ITEM, TokenQuery(token)), data, std::move(cb));
}

void APIService::V2_FuseEquipmentItems(const std::string& token, const std::string& data,
                                       ReplyCallback<FuseResponse> cb) {
    // The same contract for `data` as in V2_ScrapEquipmentItems; only the path and the reply
    // record differ.
    SendBasePost<FuseResponse>(Url(API_V2_FUSE_EQUIPMENT_ITEM, TokenQuery(token)), data, std::move(cb));
}

void APIService::V2_UnlockHero(const std::string& name_code, ReplyCallback<UnlockHeroResponse> cb) {
    OrderedJson body = OrderedJson::object();
    body["hero_name_code"] = name_code;
    // Has to come before cb is moved into the sender, because the refusal needs a callback that is
    // still intact.
    std::optional<std::string> token = SavedTokenOrRefuse(cb);
    if (!token) return;
    SendBasePost<UnlockHeroResponse>(Url(API_V2_UNLOCK_HERO, TokenQuery(*token)), Dump(body), std::move(cb));
}

void APIService::V2_ClaimAchievement(const std::string& achieveId, ReplyCallback<AchievementResponse> cb) {
    OrderedJson body = OrderedJson::object();
    // The key is camel case, unlike `hero_name_code` above. It is part of the wire format, so
    // aligning the spelling would change the request.
    body["achieveId"] = achieveId;
    std::optional<std::string> token = SavedTokenOrRefuse(cb);
    if (!token) return;
    SendBasePost<AchievementResponse>(Url(API_V2_ACHIEVEMENT, TokenQuery(*token)), Dump(body), std::move(cb));
}

void APIService::V2_UpgradeTalent(ReplyCallback<UpgradeResponse> cb) {
    std::optional<std::string> token = SavedTokenOrRefuse(cb);
    if (!token) return;
    // No talent is named in the request; what was upgraded has to be taken from the reply record.
    SendBasePost<UpgradeResponse>(Url(API_V2_UPGRADE_TALENT, TokenQuery(*token)), "{}", std::move(cb));
}

void APIService::V2_RunRequestStatBody(OrderedJson body, ReplyCallback<RunResponse> cb) {
    // The token is the one saved at the moment of sending. It does not come from the caller or
    // from the run record.
    SendBasePost<RunResponse>(Url(API_V2_RUN_STAT, TokenQuery(APIHelper::GetPlayerToken())), Dump(body),
                              std::move(cb));
}

// --- hashed updates -----------------------------------------------------------------------------------

void APIService::V2_UpdateGameData(const std::string& token, const std::string& asset_source, int goldChange,
                                   const DBGameData& dbGameData, UpdateCallback cb) {
    OrderedJson body = DBGameData::Table().ToJson(dbGameData, engine::json::NullMode::Keep);
    // Added after the conversion and in the same flat object as the record's columns, so it would
    // overwrite a column of the same name. The change keeps its sign: a loss of 50 goes out as
    // -50.
    body["gold_change"] = goldChange;
    body["asset_source"] = asset_source;
    V2_BaseUpdate(token, API_V2_UPDATE_GAME_DATA, Dump(body), std::move(cb));
}

void APIService::V2_UpgradeHero(const std::string& token, const std::string& uid,
                                const std::string& name_code, UpdateCallback cb) {
    OrderedJson body = OrderedJson::object();
    body["uid"] = uid;
    body["name_code"] = name_code;
    // Upgrade and evolve post the same two fields, so the path constant alone decides which
    // operation the server performs.
    V2_BaseUpdate(token, API_V2_UPGRADE_HERO, Dump(body), std::move(cb));
}

void APIService::V2_EvolveHero(const std::string& token, const std::string& uid, const std::string& name_code,
                               UpdateCallback cb) {
    OrderedJson body = OrderedJson::object();
    body["uid"] = uid;
    body["name_code"] = name_code;
    V2_BaseUpdate(token, API_V2_EVOLVE_HERO, Dump(body), std::move(cb));
}

// Defines one member function for each use, all with the same parameters. Because PathField names
// a member, it is read from the instance at the time of the call. V2_AddChest, for example,
// becomes a call of V2_BaseUpdate with API_V2_ADD_CHEST and the caller's text. Operations that
// build their own body cannot use it and are written out above.
#define RQM_HASHED_UPDATE(Operation, PathField)                                                        \
    void APIService::Operation(const std::string& token, const std::string& json, UpdateCallback cb) { \
        V2_BaseUpdate(token, PathField, json, std::move(cb));                                          \
    }

// The path fields are all plain strings, so pairing an operation with the wrong one still
// compiles; compare a new line with the path list in the class. A new operation also needs its
// declaration there, or its definition is rejected. The macro is undefined after the list to keep
// its name out of later code.
RQM_HASHED_UPDATE(V2_UpdateEndlessScore, API_V2_RECORD_ENDLESS)
RQM_HASHED_UPDATE(V2_AddEquipmentItem, API_V2_ADD_EQUIPMENT_ITEM)
RQM_HASHED_UPDATE(V2_UpgradeEquipmentItems, API_V2_UPGRADE_EQUIPMENT_ITEM)
RQM_HASHED_UPDATE(V2_UpdateHero, API_V2_UPDATE_HERO)
RQM_HASHED_UPDATE(V2_UpdatePlayerEquipment, API_V2_UPDATE_HERO_EQUIPMENT)
RQM_HASHED_UPDATE(V2_AddOfferItem, API_V2_ADD_OFFER_ITEM)
RQM_HASHED_UPDATE(V2_UpdatePlayerData, API_V2_UPDATE_PLAYER_DATA)
RQM_HASHED_UPDATE(V2_AddPurchaseReward, API_V2_ADD_PURCHASE_REWARD)
RQM_HASHED_UPDATE(V2_AddShopItem, API_V2_ADD_SHOPITEM)
RQM_HASHED_UPDATE(V2_UpdateStamina, API_V2_UPDATE_STAMINA)
RQM_HASHED_UPDATE(V2_AddPlayerUpgrade, API_V2_ADD_PLAYER_UPGRADE)
RQM_HASHED_UPDATE(V2_AddChest, API_V2_ADD_CHEST)
RQM_HASHED_UPDATE(V2_UpdatePlayerGiftCode, API_V2_UPDATE_PLAYER_GIFT_CODE)
RQM_HASHED_UPDATE(V2_UpdateMission, API_V2_UPDATE_MISSION)
RQM_HASHED_UPDATE(V2_UpdateAct, API_V2_UPDATE_ACT)
RQM_HASHED_UPDATE(V2_UpdateRoom, API_V2_UPDATE_ROOM)

#undef RQM_HASHED_UPDATE

}  // namespace DataServices::API
