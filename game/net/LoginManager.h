#pragma once
// Turns a sign-in with an outside identity (social network, games service, partner hub) into a
// game-server account login, settling the case where the identity already owns another server account
// (the link choice). Keeps no state of its own: what it changes lives in the player token, the local
// database and the update-task queue.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "net/APIHelper.h"
#include "net/LoginRequest.h"
#include "net/NFTsAPIHelper.h"

namespace UI::Home {
enum class LinkFBResult : int { None = 0, SyncServer = 1, OverrideServer = 2 };

// The server account the identity already owns, as the link popup shows it.
struct LinkFBInfo {
    int slevel = 0;
    int sexp = 0;
    int sruby = 0;
};
}  // namespace UI::Home

namespace ExternalModules::LoginManager {

enum class LoginProvider : int { None = 0, Facebook = 1, PlayGameService = 2, UserNamePassword = 3 };

struct LoginFirebaseResult {
    bool success = false;
    int error_code = 0;  // 0 on success, -1 when no reply came
    bool need_reload = false;
};

// The identity service's signed-in user: the fields the login record takes.
struct FirebaseUser {
    std::string displayName;
    std::string email;
    std::string photoUrl;
    std::string userId;
    std::string idToken;
};

struct SdkLoginResult {
    bool isCanceled = false;
    bool isFaulted = false;
    std::shared_ptr<FirebaseUser> firebaseUser;
};

// A sign-in credential of the identity service (a social-network token or a games-service code).
struct Credential {
    std::string provider;
    std::string secret;
};

class LoginManager {
public:
    using FBLoginResponse = ::DataServices::API::Response::FBLoginResponse;
    using LinkChooser = std::function<engine::Task<UI::Home::LinkFBResult>(UI::Home::LinkFBInfo)>;

    static engine::Task<SdkLoginResult> DoLoginTask(Credential credential);
    static engine::Task<std::optional<LoginData>> DoLoginFacebook();
    static engine::Task<std::optional<LoginData>> DoLoginPlayServices();
    static engine::Task<std::shared_ptr<Quillon::API::QuillonLoginResponse>> DoLoginQuillonHub(
        std::string username, std::string password);
    static engine::Task<LoginProvider> ShowLoginSelect();
    static engine::Task<LoginFirebaseResult> LoginToServer(LoginData& loginData);
    static engine::Task<LoginFirebaseResult> LoginToServerFirst(LoginData loginData);

    // The link popup by default; tests install their own choice.
    static LinkChooser& LinkChoice();

    // Clears every player row and the cache but keeps the unsent update-task rows, which still have to
    // reach the server; each stays marked with the account that queued it, so it is sent only under that
    // account's token.
    static void ClearPlayerDataKeepingQueue();

private:
    enum class LocalData { Keep, ClearKeepingQueue, ClearAll };
    static LoginFirebaseResult StoreLogin(const FBLoginResponse& reply, bool savePlayer, LocalData local);
    static engine::Task<LoginFirebaseResult> ResolveLink(LoginData& loginData, const FBLoginResponse& reply);
    static engine::Task<LoginFirebaseResult> RetryWithUpdateType(LoginData& loginData, int updateType);
};

}  // namespace ExternalModules::LoginManager

using ExternalModules::LoginManager::LoginFirebaseResult;
using ExternalModules::LoginManager::LoginManager;
using ExternalModules::LoginManager::LoginProvider;
