/*
 * Computes the checkerboard one pixel at a time from its coordinates, then unpacks those values
 * row by row into bytes.
 */
#include "engine/render/Placeholder.h"

namespace engine {

std::uint32_t PlaceholderPixel(int x, int y) {
    const int last = kPlaceholderSize - 1;
    // With last at 63, columns and rows 0, 1, 62 and 63 make a border two pixels thick.
    if (x <= 1 || y <= 1 || x >= last - 1 || y >= last - 1) return kPlaceholderOutline;
    bool even = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
    return even ? kPlaceholderMagenta : kPlaceholderGrey;
}

std::vector<std::uint8_t> PlaceholderPixels() {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kPlaceholderSize * kPlaceholderSize * 4);
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            std::uint32_t p = PlaceholderPixel(x, y);
            // Shifting from the top byte down puts red first and alpha last whatever the machine's
            // byte order.
            rgba.push_back(static_cast<std::uint8_t>(p >> 24));
            rgba.push_back(static_cast<std::uint8_t>(p >> 16));
            rgba.push_back(static_cast<std::uint8_t>(p >> 8));
            rgba.push_back(static_cast<std::uint8_t>(p));
        }
    }
    return rgba;
}

Size2i PlaceholderSize() {
    return {kPlaceholderSize, kPlaceholderSize};
}

}  // namespace engine
