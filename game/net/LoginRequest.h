#pragma once
// The request records the client sends: the server login, player creation and feedback. Members are
// written in the order listed.
#include <string>

#include "net/ReplyJson.h"

namespace ExternalModules::LoginManager {

// The body of the server logins. The last three members are filled at construction.
struct LoginData {
    std::string ftoken;
    int update_type = 0;  // 0 plain login, 1 keep the device's data (override), 2 take the server's (sync)
    std::string username;
    std::string avatar_url;
    std::string email;
    std::string f_user_id;
    std::string access_token;
    std::string config_set_name;
    std::string os_type;
    std::string country_code;

    LoginData();

    template <class Io>
    void Fields(Io& io) {
        io("ftoken", ftoken);
        io("update_type", update_type);
        io("username", username);
        io("avatar_url", avatar_url);
        io("email", email);
        io("f_user_id", f_user_id);
        io("access_token", access_token);
        io("config_set_name", config_set_name);
        io("os_type", os_type);
        io("country_code", country_code);
    }
};

}  // namespace ExternalModules::LoginManager

using LoginRequest = ExternalModules::LoginManager::LoginData;

struct CreatePlayerData {
    std::string uid;
    std::string name;
    std::string email;
    std::string auth_id;
    std::string avatar;
    std::string country_code;
    std::string config_set_name;
    std::string os_type;
    int last_config = 0;
    int first_config = 0;
    int client_version = 0;

    template <class Io>
    void Fields(Io& io) {
        io("uid", uid);
        io("name", name);
        io("email", email);
        io("auth_id", auth_id);
        io("avatar", avatar);
        io("country_code", country_code);
        io("config_set_name", config_set_name);
        io("os_type", os_type);
        io("last_config", last_config);
        io("first_config", first_config);
        io("client_version", client_version);
    }
};

struct FeedbackData {
    std::string segment;
    int level = 0;
    std::string version_code;
    std::string platform;
    std::string app_version;

    template <class Io>
    void Fields(Io& io) {
        io("segment", segment);
        io("level", level);
        io("version_code", version_code);
        io("platform", platform);
        io("app_version", app_version);
    }
};

struct FeedbackBody {
    std::string content;
    FeedbackData data;

    template <class Io>
    void Fields(Io& io) {
        io("content", content);
        io("data", data);
    }
};
