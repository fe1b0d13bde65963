/*
 * Hands both directions of conversion to the shared record helpers, so no member names are
 * repeated here.
 */
#include "net/FBLoginInfo.h"

namespace DataServices::API::Request {

OrderedJson FBLoginInfo::ConvertToJSON() const {
    return net_json::ToJson(*this);
}

std::shared_ptr<FBLoginInfo> FBLoginInfo::ParseData(std::string_view text) {
    return net_json::ParseRecord<FBLoginInfo>(text);
}

}  // namespace DataServices::API::Request
