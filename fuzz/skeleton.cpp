// Skeleton files: any text read by the skeleton loader.
#include <cstdint>
#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::anim::SkeletonJson::Parse(text, "fuzz.json", &error);
    return 0;
}
