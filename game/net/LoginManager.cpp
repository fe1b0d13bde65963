/*
 * Sign-ins with an outside identity yield a login record or nothing, and the server logins turn
 * such a record into a stored player token. LoginToServer sends the record once; if the identity
 * already owns an account, ResolveLink picks a side and RetryWithUpdateType sends the record again
 * with that choice. Accepted logins end in StoreLogin, which changes the local data, while
 * refusals leave token and database as they were.
 */
#include "net/LoginManager.h"

#include "app/PopupLoading.h"
#include "app/PopupUpdate.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "net/CallbackAwaiter.h"
#include "net/LoginPopups.h"
#include "net/NFTGameConfig.h"
#include "net/SocialSignIn.h"
#include "net/ShownText.h"
#include "rules/UpdateTaskMgr.h"

namespace ExternalModules::LoginManager {

using UI::Home::LinkFBInfo;
using UI::Home::LinkFBResult;

namespace {
// Refusal codes that LoginToServer acts on itself; other codes go back to the caller unchanged.
constexpr int kForceUpdate = 14;
constexpr int kAlreadyLinked = 3;

// Maps a refused or missing reply to a result: no reply gives -1, otherwise the server's own code
// is passed on.
LoginFirebaseResult Failure(const std::shared_ptr<LoginManager::FBLoginResponse>& reply) {
    if (!reply) return {false, -1, false};
    return {false, reply->error_code, false};
}

std::shared_ptr<FirebaseUser> UserFor(const Credential&) {
    // No identity service on this platform: every credential is refused.
    return nullptr;
}

// The login record of a signed-in identity-service user.
LoginData RecordOf(const FirebaseUser& user) {
    LoginData data;
    data.ftoken = user.idToken;
    // Starts as 0 for a plain login; RetryWithUpdateType overwrites it with 1 or 2 once a link
    // choice is made.
    data.update_type = 0;
    data.username = user.displayName;
    data.avatar_url = user.photoUrl;
    data.email = user.email;
    data.f_user_id = user.userId;
    return data;
}
}  // namespace

// Reports a refused credential as faulted, never as canceled. Since UserFor gives no user, both
// sign-ins that pass through here end without a record.
engine::Task<SdkLoginResult> LoginManager::DoLoginTask(Credential credential) {
    SdkLoginResult result;
    std::shared_ptr<FirebaseUser> user = UserFor(credential);
    if (!user) {
        result.isFaulted = true;
    } else {
        result.firebaseUser = std::move(user);
    }
    co_return result;
}

engine::Task<std::optional<LoginData>> LoginManager::DoLoginFacebook() {
    MyFacebookUtil* social = MyFacebookUtil::getInstance();
    if (!social) co_return std::nullopt;
    LoginFBResult fb = co_await social->DoLoginFB();
    if (!fb.success) co_return std::nullopt;
    // A successful social login may come without user info; the credential then carries an empty
    // id instead of dereferencing null.
    SdkLoginResult sdk = co_await DoLoginTask({"social", fb.userInfo ? fb.userInfo->m_FBID : ""});
    if (sdk.isCanceled || sdk.isFaulted || !sdk.firebaseUser) co_return std::nullopt;
    co_return RecordOf(*sdk.firebaseUser);
}

engine::Task<std::optional<LoginData>> LoginManager::DoLoginPlayServices() {
    using ExternalModules::PlayGameServices::PlayGameServices;
    PlayGameServices* games = PlayGameServices::getInstance();
    if (!games) co_return std::nullopt;
    auto played = co_await games->LoginAsync();
    if (!played.success) co_return std::nullopt;
    SdkLoginResult sdk = co_await DoLoginTask({"games_service", played.authCode});
    if (sdk.isCanceled || sdk.isFaulted || !sdk.firebaseUser) co_return std::nullopt;
    co_return RecordOf(*sdk.firebaseUser);
}

engine::Task<std::shared_ptr<Quillon::API::QuillonLoginResponse>> LoginManager::DoLoginQuillonHub(
    std::string username, std::string password) {
    auto reply = co_await NFTsAPIHelper::LoginQuillonHubAsync(std::move(username), std::move(password));
    co_return reply;
}

engine::Task<LoginProvider> LoginManager::ShowLoginSelect() {
    LoginProvider choice = co_await UI::Home::PopupLoginSelect::ShowAsync();
    co_return choice;
}

// Returns a reference to one shared chooser, so assigning to it changes the choice for all later
// link conflicts.
LoginManager::LinkChooser& LoginManager::LinkChoice() {
    static LinkChooser chooser = [](LinkFBInfo info) { return UI::Home::PopupLinkFB::ShowAsync(info); };
    return chooser;
}

void LoginManager::ClearPlayerDataKeepingQueue() {
    DBService& db = DBService::getInstance();
    // The queue is copied out before the wipe and added back after it. With the database closed
    // the copy is empty and nothing is put back.
    RowList<DBUpdateTask> queue = db.IsOpen() ? db.GetList<DBUpdateTask>() : RowList<DBUpdateTask>{};
    DBHelper::ClearAllPlayerData();
    if (!queue.empty()) {
        db.AddNewItems(&queue);
        engine::LogInfo("login: kept {} unsent update tasks", queue.size());
    }
}

LoginFirebaseResult LoginManager::StoreLogin(const FBLoginResponse& reply, bool savePlayer, bool clearData) {
    std::string token = reply.data ? reply.data->token : "";
    if (clearData) ClearPlayerDataKeepingQueue();
    APIHelper::SetPlayerToken(token);
    if (savePlayer && reply.data && reply.data->player) DBHelper::SavePlayer(reply.data->player);
    return {true, 0, clearData};
}

// The record is held by reference across the awaits, so the caller must keep it alive until the
// task ends. After a link conflict its update_type stays at the value last sent.
engine::Task<LoginFirebaseResult> LoginManager::LoginToServer(LoginData& loginData) {
    PopupLoading::Show("Loading");
    auto reply = co_await APIHelper::LoginWithFirebaseAsync(loginData);
    if (!reply) co_return LoginFirebaseResult{false, -1, false};
    if (reply->success == 1) co_return StoreLogin(*reply, true, true);
    if (reply->error_code == kForceUpdate) {
        PopupUpdate::Show(net_text::Shown(reply->msg.value_or("")), "Update Game Version", "Update",
                          [] { engine::OpenUrl(NFTGameConfig::CF_URL_UPDATE_CLIENT); });
        co_return LoginFirebaseResult{false, kForceUpdate, false};
    }
    if (reply->error_code == kAlreadyLinked) {
        LoginFirebaseResult linked = co_await ResolveLink(loginData, *reply);
        co_return linked;
    }
    co_return LoginFirebaseResult{false, reply->error_code, false};
}

engine::Task<LoginFirebaseResult> LoginManager::ResolveLink(LoginData& loginData,
                                                            const FBLoginResponse& reply) {
    // Stays at zeros when the reply carries no account data, and the popup then shows level 0 and
    // ruby 0.
    LinkFBInfo info;
    if (reply.data) info = {reply.data->slevel, reply.data->sexp, reply.data->sruby};
    std::shared_ptr<DBGameData> local = DBHelper::GetGameData();
    LinkFBResult choice = LinkFBResult::SyncServer;
    // A local player below level 2 has little to lose, so the server account is taken without
    // asking: level 1 goes straight to update type 2, level 2 brings up the choice. A missing
    // local record also asks.
    if (!local || local->level >= 2) {
        // The loading popup comes down while the player decides; RetryWithUpdateType puts it back
        // up.
        PopupLoading::Hide();
        choice = co_await LinkChoice()(info);
    }
    switch (choice) {
        case LinkFBResult::None:
            // Declining gives a failure with code 0, so callers must test success and not the
            // code.
            co_return LoginFirebaseResult{false, 0, false};
        case LinkFBResult::SyncServer: {
            LoginFirebaseResult synced = co_await RetryWithUpdateType(loginData, 2);
            co_return synced;
        }
        case LinkFBResult::OverrideServer: {
            LoginFirebaseResult kept = co_await RetryWithUpdateType(loginData, 1);
            co_return kept;
        }
    }
    // Reached only if an installed chooser returns a value outside the three named ones.
    co_return LoginFirebaseResult{false, kAlreadyLinked, false};
}

// Type 2 takes the server account: local rows are cleared, the reply's player is not saved and
// need_reload is true. Type 1 keeps the local progress: nothing is cleared, the reply's player is
// saved and need_reload is false. A second refusal is returned as it is, even with the
// already-linked code, so the player is asked at most once per login.
engine::Task<LoginFirebaseResult> LoginManager::RetryWithUpdateType(LoginData& loginData, int updateType) {
    PopupLoading::Show("Loading");
    loginData.update_type = updateType;
    auto reply = co_await APIHelper::LoginWithFirebaseAsync(loginData);
    if (!reply || reply->success != 1) co_return Failure(reply);
    if (updateType == 2) co_return StoreLogin(*reply, false, true);
    LoginFirebaseResult kept = StoreLogin(*reply, true, false);
    UpdateTaskMgr::SetCreatePlayerFalse();
    co_return kept;
}

// Takes its own copy of the record, so the caller's may go away during the await. Unlike
// LoginToServer it settles no refusal itself: update and link codes reach the caller. On success
// the reply's player is not saved, which leaves the caller to act on need_reload.
engine::Task<LoginFirebaseResult> LoginManager::LoginToServerFirst(LoginData loginData) {
    PopupLoading::Show("Loading");
    auto reply = co_await APIHelper::LoginWithFirebaseFirstAsync(loginData);
    if (!reply || reply->success != 1) co_return Failure(reply);
    co_return StoreLogin(*reply, false, true);
}

}  // namespace ExternalModules::LoginManager
