#pragma once
// Image files and pixel buffers on SDL surfaces, shared by the devices. SDL types are only declared
// here; callers that touch the surfaces include SDL themselves.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

struct SDL_Surface;

namespace engine {

// Loads an image as an RGBA32 surface; nullptr (and `error` set) when missing or unreadable.
SDL_Surface* LoadImageSurface(const std::string& path, std::string& error);
// A new RGBA32 surface holding a copy of the pixels; nullptr when the sizes do not match.
SDL_Surface* SurfaceFromRgba(Size2i size, std::span<const std::uint8_t> rgba);
SDL_Surface* PlaceholderSurface();
// Writes tightly packed RGBA pixels as a PNG, creating the parent folder when needed.
bool WritePng(const std::string& path, Size2i size, std::span<const std::uint8_t> rgba);

}  // namespace engine
