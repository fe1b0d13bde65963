// Object templates: any text read as a template file.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // With exceptions turned off, text that is not JSON comes back as a discarded value, so the
    // template reader is given only documents that parsed.
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    engine::ObjectTemplate::FromJson(json, "fuzz.json", "Fuzz/Template");
    return 0;
}
