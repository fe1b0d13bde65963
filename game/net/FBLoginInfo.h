#pragma once
// The social-network login request record: who signed in, with which social token, from which build.
// The game has no request that sends it; it is kept with the sign-in records so the body stays
// defined in one place.
#include <memory>
#include <string>
#include <string_view>

#include "net/ReplyJson.h"

namespace DataServices::API::Request {

struct FBLoginInfo {
    std::string facebook_user_id;
    std::string fb_token;
    std::string name;
    std::string avatar;
    std::string email;
    std::string country_code;
    int client_version = 0;

    template <class Io>
    void Fields(Io& io) {
        io("facebook_user_id", facebook_user_id);
        io("fb_token", fb_token);
        io("name", name);
        io("avatar", avatar);
        io("email", email);
        io("country_code", country_code);
        io("client_version", client_version);
    }

    OrderedJson ConvertToJSON() const;
    // Null when the text is not a JSON object or a member has the wrong type (logged).
    static std::shared_ptr<FBLoginInfo> ParseData(std::string_view text);
};

}  // namespace DataServices::API::Request

using DataServices::API::Request::FBLoginInfo;
