// Server replies: any bytes read as the reply records the game reads most (the login and the whole
// player), as the request pipeline does before it answers a screen.
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "net/ReplyRecords.h"

using namespace DataServices::API::Response;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    net_json::ParseRecord<BaseResponse>(text);
    net_json::ParseRecord<LoginResponse>(text);
    net_json::ParseRecord<LoadAllGearsResponse>(text);
    return 0;
}
