/*
 * Ends every login attempt with a failure result and keeps the social user's id and name in the
 * preferences. Both components are created on first use by getInstance, and their Awake registers
 * them as the shared instance. The coroutine logins are wrappers: they hand a completion function
 * to the callback version, which reports the failure before it returns, and the awaiting task then
 * resumes with that result. The country lookup is separate from the logins and fills a preference
 * only while it is empty.
 */
#include "net/SocialSignIn.h"

#include <algorithm>
#include <cctype>

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "engine/core/Log.h"
#include "net/APIHelper.h"
#include "net/CallbackAwaiter.h"

FBUserInfo::FBUserInfo(std::string id, std::string name)
    : m_FBID(std::move(id)), m_FBName(name.empty() ? "Unknow" : std::move(name)) {}

// The size is used for both sides, so id 42 with size 64 gives a path ending in
// "/42/picture?type=square&height=64&width=64".
std::string FBUserInfo::getAvatarURL(int size) const {
    if (m_FBID.empty()) return "";
    std::string s = std::to_string(size);
    return MyFacebookUtil::GRAPH_HOST + "/" + m_FBID + "/picture?type=square&height=" + s + "&width=" + s;
}

// Adding the component can already set the instance through Awake, so it is assigned here only if
// it is still empty. The handle is tested on each call, so a new host object is made once the old
// component is gone.
MyFacebookUtil* MyFacebookUtil::getInstance() {
    if (!instance) {
        engine::GameObject* host = engine::GameObject::Create("MyFacebookUtil");
        MyFacebookUtil* created = host->AddComponent<MyFacebookUtil>();
        if (!instance) instance = created;
    }
    return instance.Get();
}

void MyFacebookUtil::Awake() {
    singleton_detail::Register<MyFacebookUtil>(instance, this);
}

// The stored id alone decides this; a saved name without an id does not count as a login.
bool MyFacebookUtil::IsLoginFB() {
    return !GamePlayerPrefs::GetString("fb_id", "").empty();
}

// The fields are filled one by one on a default object, so a missing name stays empty here and
// does not become "Unknow" as it would through the two-argument constructor.
FBUserInfo MyFacebookUtil::GetFBUserInfo() {
    FBUserInfo user;
    user.m_FBID = GamePlayerPrefs::GetString("fb_id", "");
    user.m_FBName = GamePlayerPrefs::GetString("fb_name", "");
    return user;
}

void MyFacebookUtil::SaveFBUserInfo(const FBUserInfo& user) {
    GamePlayerPrefs::SetString("fb_id", user.m_FBID);
    GamePlayerPrefs::SetString("fb_name", user.m_FBName);
}

void MyFacebookUtil::InitFacebook() {
    // No SDK to initialise here; activation is only written to the log.
    if (!m_Initialised) m_Initialised = true;
    engine::LogInfo("social network: app activated (local layer)");
}

// Both callbacks feed the same completion function, so either outcome resumes the task: success
// carries a shared copy of the user, failure a null user and the message. Callers must check
// success before they use userInfo.
engine::Task<LoginFBResult> MyFacebookUtil::DoLoginFB() {
    CallbackAwaiter<LoginFBResult> awaiter{[this](std::function<void(LoginFBResult)> done) {
        DoLoginFB(
            [done](const FBUserInfo& user) {
                done({true, std::make_shared<FBUserInfo>(user), ""});
            },
            [done](const std::string& message) {
                done({false, nullptr, message});
            });
    }};
    LoginFBResult result = co_await awaiter;
    co_return result;
}

void MyFacebookUtil::DoLoginFB(std::function<void(const FBUserInfo&)> onLoginSuccess,
                               std::function<void(const std::string&)> onLoginFail) {
    // The callbacks are stored in public members and replace those of an earlier login, so there
    // is one pair per component, not one per call.
    OnLoginSuccess = std::move(onLoginSuccess);
    OnLoginFail = std::move(onLoginFail);
    // The local layer has no social network: the login fails once, with its reason.
    engine::LogWarning("social network login: {}", kNotAvailable);
    if (OnLoginFail) OnLoginFail(kNotAvailable);
}

void MyFacebookUtil::DoShareFBLink(const std::string& url) {
    engine::LogInfo("social network share not available: {}", url);
}

// A stored country or a missing connection ends the call without a request, which makes repeated
// calls cheap.
void MyFacebookUtil::UpdateCountry() {
    if (!GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_MY_COUNTRY, "").empty()) return;
    if (!MyUtils::CheckInternet()) return;
    APIHelper::RequestCountry([](std::string code) {
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_MY_COUNTRY, code);
    });
}

namespace ExternalModules::PlayGameServices {

PlayGameServices* PlayGameServices::getInstance() {
    if (!instance) {
        engine::GameObject* host = engine::GameObject::Create("PlayGameServices");
        PlayGameServices* created = host->AddComponent<PlayGameServices>();
        if (!instance) instance = created;
    }
    return instance.Get();
}

void PlayGameServices::Awake() {
    singleton_detail::Register<PlayGameServices>(instance, this);
}

// Without a connection the configured flag keeps its value, so a later call can still set it.
void PlayGameServices::InitPlayServices() {
    if (!MyUtils::CheckInternet()) return;
    m_Configured = true;
    engine::LogInfo("games service: configured (local layer, no sign-in available)");
}

engine::Task<PlayServiceResult> PlayGameServices::LoginAsync() {
    CallbackAwaiter<PlayServiceResult> awaiter{
        [this](std::function<void(PlayServiceResult)> done) { SignInWithPlayServices(done); }};
    PlayServiceResult result = co_await awaiter;
    co_return result;
}

// The callback runs inside this call, before it returns; an empty one is skipped. LoginAsync
// relies on that single answer to finish.
void PlayGameServices::SignInWithPlayServices(std::function<void(PlayServiceResult)> callback) {
    // The local layer has no games service: authentication fails once.
    engine::LogWarning("games service sign-in not available on this device");
    if (callback) callback({false, ""});
}

}  // namespace ExternalModules::PlayGameServices
