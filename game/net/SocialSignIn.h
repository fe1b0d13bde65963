#pragma once
// The social network and the platform's games service. Neither exists on this platform: the local layer
// answers every sign-in once, with its failure result, so a login flow ends instead of waiting or
// retrying. What the game keeps of a signed-in social user (id, name) lives in the preferences.
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "engine/core/Task.h"

struct FBUserInfo {
    std::string m_FBID;
    std::string m_FBName;

    FBUserInfo() = default;
    // An empty name is stored as "Unknow".
    FBUserInfo(std::string id, std::string name);
    // The public graph address of the user's square picture; empty without an id.
    std::string getAvatarURL(int size) const;
};

struct LoginFBResult {
    bool success = false;
    std::shared_ptr<FBUserInfo> userInfo;
    std::string error_msg;
};

class MyFacebookUtil : public engine::Component {
public:
    static constexpr const char* kNotAvailable = "The social network is not available on this device.";
    static inline std::string GRAPH_HOST = "https://graph.social.example";

    std::function<void(const FBUserInfo&)> OnLoginSuccess;
    std::function<void(const std::string&)> OnLoginFail;
    static inline engine::Handle<MyFacebookUtil> instance;

    static MyFacebookUtil* getInstance();
    static bool IsLoginFB();
    static FBUserInfo GetFBUserInfo();
    static void SaveFBUserInfo(const FBUserInfo& user);

    void InitFacebook();
    engine::Task<LoginFBResult> DoLoginFB();
    void DoLoginFB(std::function<void(const FBUserInfo&)> onLoginSuccess,
                   std::function<void(const std::string&)> onLoginFail);
    void DoShareFBLink(const std::string& url);
    // Looks the country up once and keeps it in "my_country" (lower case); an empty answer is kept empty
    // so the next start asks again.
    void UpdateCountry();

    void Awake() override;
    void Start() override { InitFacebook(); }

private:
    bool m_Initialised = false;
};

namespace ExternalModules::PlayGameServices {

struct PlayServiceResult {
    bool success = false;
    std::string authCode;
};

class PlayGameServices : public engine::Component {
public:
    static constexpr const char* kNotAvailable = "The games service is not available on this device.";
    static inline engine::Handle<PlayGameServices> instance;

    static PlayGameServices* getInstance();
    void Init() {}
    void InitPlayServices();
    engine::Task<PlayServiceResult> LoginAsync();
    void SignInWithPlayServices(std::function<void(PlayServiceResult)> callback);
    bool IsConfigured() const { return m_Configured; }

    void Awake() override;
    void Start() override { InitPlayServices(); }

private:
    bool m_Configured = false;
};

}  // namespace ExternalModules::PlayGameServices
