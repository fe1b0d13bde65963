/*
 * Builds GUID text from two 64-bit draws of one process-wide generator and checks the form of such
 * text. Seeding and drawing take the same mutex, so threads may call both.
 */
#include "engine/platform/Guid.h"

#include <mutex>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {

struct GuidRandom {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

GuidRandom& Source() {
    static GuidRandom source;
    return source;
}

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

void SeedGuidRandom(uint64_t seed) {
    GuidRandom& source = Source();
    std::lock_guard lock(source.mutex);
    source.engine.seed(seed);
}

std::string NewGuid() {
    uint64_t high = 0, low = 0;
    {
        GuidRandom& source = Source();
        std::lock_guard lock(source.mutex);
        high = source.engine();
        low = source.engine();
    }
    // Only the top digit of the third group is replaced: 0xABCD becomes 0x4BCD.
    high = (high & ~0xF000ULL) | 0x4000ULL;                       // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
}

bool IsGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsLowerHex(text[i])) return false;
    }
    return true;
}

}  // namespace engine
