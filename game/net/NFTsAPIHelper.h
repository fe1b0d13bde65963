#pragma once
// The client of the partner platform's login hub: the login request and its reply records, and the
// registration request. No signing headers and no player token go to the hub.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "net/BaseResponse.h"

namespace Quillon::API {

struct QuillonUser {
    int id = 0;
    std::string email;
    std::string fullName;
    std::string walletAddress;

    template <class Io>
    void Fields(Io& io) {
        io("id", id);
        io("email", email);
        io("fullName", fullName);
        io("walletAddress", walletAddress);
    }
};

struct QuillonLoginResponse : DataServices::API::Response::BaseResponse {
    std::string accessToken;
    std::string tokenType;
    int expiresIn = 0;
    std::shared_ptr<QuillonUser> user;

    template <class Io>
    void Fields(Io& io) {
        BaseResponse::Fields(io);
        io("accessToken", accessToken);
        io("tokenType", tokenType);
        io("expiresIn", expiresIn);
        io("user", user);
    }
};

// What a registration answered: the HTTP status, and the hub's "message" on a refusal.
struct QuillonRegisterResult {
    bool ok = false;
    int status = 0;  // 0 when no reply came
    std::string message;
};

}  // namespace Quillon::API

class NFTsAPIHelper {
public:
    using LoginCallback =
        std::function<void(bool ok, int code, std::shared_ptr<Quillon::API::QuillonLoginResponse> reply)>;

    // The login reply's code when the hub could not be reached at all.
    static constexpr int kNoConnectionStatus = 0;

    static inline std::string API_LOGIN = "/auth/login";
    static inline std::string API_REGISTER = "/auth/register";

    static void DoLoginQuillonHub(const std::string& username, const std::string& password,
                                  LoginCallback callback);
    static engine::Task<std::shared_ptr<Quillon::API::QuillonLoginResponse>> LoginQuillonHubAsync(
        std::string username, std::string password);
    static void DoRegisterQuillonHub(const std::string& username, const std::string& password,
                                     const std::string& fullName,
                                     std::function<void(Quillon::API::QuillonRegisterResult)> callback);

    // Reading of the hub's replies (exposed for tests).
    static void HandleLoginReply(const engine::HttpResponse& reply, const LoginCallback& callback);
    static std::shared_ptr<Quillon::API::QuillonLoginResponse> RefusalRecord(const std::string& body,
                                                                             int status);
};
