#pragma once
// The social-user widget: the cached social-network name and picture, or the login button when no
// social user is cached. The social sign-in is a local layer that answers every login with a failure;
// the widget then keeps the login button and tells the player why, instead of pretending to be signed in.
#include <memory>
#include <string>

#include "content/RemoteImage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/SocialSignIn.h"

class FBUserUI : public engine::Component {
    ENGINE_METHODS(FBUserUI, engine::Component, {"OnClickLogin", &FBUserUI::OnClickLogin})
public:
    static constexpr int kAvatarSize = 128;
    static constexpr float kFailureToastSeconds = 2.0f;

    engine::Handle<engine::Text> m_LbUserName;
    engine::Handle<RemoteImage> m_ImgAvatar;
    engine::Handle<engine::Button> m_BtnLogin;

    void Start() override;
    void OnDestroy() override;

    void OnClickLogin();
    void OnLoginSuccess(const FBUserInfo& user);
    void LoadFBUserInfoFromCache();

    // The text of the last failed login, empty after a success (what the player was told).
    const std::string& LastLoginError() const { return m_LastLoginError; }

private:
    engine::Task<void> DoLogin();
    void Subscribe();
    void ShowFailure(const std::string& message);

    // Alive while the widget listens to the social layer's success handler; the handler installed in
    // the social layer holds only a weak reference, so a destroyed widget is never called.
    std::shared_ptr<bool> m_Listening;
    std::string m_LastLoginError;
};
