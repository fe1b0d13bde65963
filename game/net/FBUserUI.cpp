/*
 * Draws the widget from the cached social user at start and again after every login outcome, so
 * the cache alone decides what is on screen. A click starts a login that runs across frames, and a
 * success reported by the social layer from elsewhere reaches the widget through a handler chained
 * in Subscribe.
 */
#include "net/FBUserUI.h"

#include "app/SoundConfig.h"
#include "app/Toast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
void SetShown(engine::Component* part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}

constexpr const char* kNoReason = "The social network login did not complete.";
}  // namespace

void FBUserUI::Start() {
    LoadFBUserInfoFromCache();
    Subscribe();
}

void FBUserUI::OnDestroy() {
    m_Listening.reset();
}

void FBUserUI::Subscribe() {
    MyFacebookUtil* social = MyFacebookUtil::getInstance();
    if (!social) return;
    m_Listening = std::make_shared<bool>(true);
    std::weak_ptr<bool> listening = m_Listening;
    engine::Handle<FBUserUI> self = this;
    // The handler already installed is wrapped and runs first, so other listeners still hear of a
    // login. A wrapper left behind by a destroyed widget keeps forwarding to it.
    auto previous = social->OnLoginSuccess;
    social->OnLoginSuccess = [previous, listening, self](const FBUserInfo& user) {
        if (previous) previous(user);
        if (!listening.expired() && self) self->OnLoginSuccess(user);
    };
}

void FBUserUI::LoadFBUserInfoFromCache() {
    FBUserInfo cached = MyFacebookUtil::GetFBUserInfo();
    if (m_LbUserName) m_LbUserName->SetText(cached.m_FBName);
    // The cached id decides, not the name: an empty name with an id still counts as signed in.
    bool signedIn = !cached.m_FBID.empty();
    SetShown(m_BtnLogin.Get(), !signedIn);
    SetShown(m_LbUserName.Get(), signedIn);
    SetShown(m_ImgAvatar.Get(), signedIn);
    if (signedIn && m_ImgAvatar) m_ImgAvatar->LoadImageFromURL(cached.getAvatarURL(kAvatarSize), 0, nullptr);
}

// Ignores the passed user and reads the cache again, so the cache must be filled before the
// handlers run.
void FBUserUI::OnLoginSuccess(const FBUserInfo&) {
    LoadFBUserInfoFromCache();
}

void FBUserUI::OnClickLogin() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundClick();
    DoLogin();
}

engine::Task<void> FBUserUI::DoLogin() {
    engine::Handle<FBUserUI> self = this;
    MyFacebookUtil* social = MyFacebookUtil::getInstance();
    if (!social) co_return;
    LoginFBResult result = co_await social->DoLoginFB();
    // The widget may be destroyed while the login is awaited; members must not be touched before
    // this check.
    if (!self) co_return;
    if (result.success) {
        m_LastLoginError.clear();
        LoadFBUserInfoFromCache();
        co_return;
    }
    ShowFailure(result.error_msg.empty() ? kNoReason : result.error_msg);
}

void FBUserUI::ShowFailure(const std::string& message) {
    m_LastLoginError = message;
    engine::LogWarning("social user widget: login failed: {}", message);
    // Whatever the cache held before stays on screen: a failed login signs nobody in or out.
    LoadFBUserInfoFromCache();
    if (Toast* toast = Toast::getInstance()) toast->showToast(message, kFailureToastSeconds);
}
