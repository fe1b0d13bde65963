#pragma once
// The image shown in place of one that is missing or broken: a checkerboard of magenta and grey squares
// with a dark outline, so a frame that lacks art is still readable and the gap is obvious.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

constexpr int kPlaceholderSize = 64;
constexpr int kPlaceholderCell = 8;
constexpr std::uint32_t kPlaceholderMagenta = 0xFF00FFFF;  // RGBA
constexpr std::uint32_t kPlaceholderGrey = 0x808080FF;
constexpr std::uint32_t kPlaceholderOutline = 0x202020FF;

// The colour of one pixel of the placeholder, RGBA packed as 0xRRGGBBAA.
std::uint32_t PlaceholderPixel(int x, int y);
// The whole placeholder as tightly packed RGBA bytes, kPlaceholderSize square.
std::vector<std::uint8_t> PlaceholderPixels();
Size2i PlaceholderSize();

}  // namespace engine
