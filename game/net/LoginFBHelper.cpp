#include "net/LoginFBHelper.h"

#include "engine/core/Log.h"

namespace UI::Home {

void LoginFBHelper::LoginFacebook(Completion onComplete) {
    LoginFacebookComplete = std::move(onComplete);
    DoLogin();
}

engine::Task<void> LoginFBHelper::DoLogin() {
    engine::Handle<LoginFBHelper> self = this;
    LoginFBResult result;
    if (MyFacebookUtil* social = MyFacebookUtil::getInstance()) {
        result = co_await social->DoLoginFB();
    } else {
        result.error_msg = MyFacebookUtil::kNotAvailable;
    }
    if (!self) co_return;
    if (!result.success) engine::LogWarning("social login helper: {}", result.error_msg);
    // Taken before the call so a handler that starts another login is not answered twice.
    Completion done = std::move(LoginFacebookComplete);
    LoginFacebookComplete = nullptr;
    if (done) done(result);
}

}  // namespace UI::Home
