#pragma once
// A social-network login started from code: it keeps the caller's completion handler and the login
// record it would send, and runs the social layer's login. The handler is answered exactly once, on the
// main thread, with the social layer's result (so a caller that waits for it never hangs).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "net/FBLoginInfo.h"
#include "net/SocialSignIn.h"

namespace UI::Home {

class LoginFBHelper : public engine::Component {
public:
    using Completion = std::function<void(const LoginFBResult&)>;

    FBLoginInfo _saveFBInfo;
    Completion LoginFacebookComplete;

    void LoginFacebook(Completion onComplete);

private:
    engine::Task<void> DoLogin();
};

}  // namespace UI::Home
