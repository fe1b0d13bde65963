#include "server/Draws.h"

#include <mutex>
#include <random>

namespace server {
namespace {

struct DrawSource {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

DrawSource& Source() {
    static DrawSource source;
    return source;
}

}  // namespace

void SeedDraws(uint64_t seed) {
    DrawSource& source = Source();
    std::lock_guard lock(source.mutex);
    source.engine.seed(seed);
}

int64_t DrawBetween(int64_t low, int64_t high) {
    if (high <= low) return low;
    DrawSource& source = Source();
    std::lock_guard lock(source.mutex);
    return std::uniform_int_distribution<int64_t>(low, high - 1)(source.engine);
}

}  // namespace server
