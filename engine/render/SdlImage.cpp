/*
 * Turns image files and raw pixel buffers into SDL surfaces of one layout, RGBA32, and writes such
 * buffers out as PNG. A returned surface belongs to the caller, who frees it. The placeholder and
 * the PNG writer both go through SurfaceFromRgba, so its size check covers them too.
 */
#include "engine/render/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"

namespace engine {

SDL_Surface* LoadImageSurface(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file not found";
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // The conversion makes a new surface, so the loaded one is freed whether or not it worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

SDL_Surface* SurfaceFromRgba(Size2i size, std::span<const std::uint8_t> rgba) {
    // The buffer must fit exactly: 2x3 pixels need 24 bytes.
    if (size.w <= 0 || size.h <= 0 || rgba.size() != static_cast<size_t>(size.w) * size.h * 4) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const size_t rowBytes = static_cast<size_t>(size.w) * 4;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < size.h; ++y) {
        // SDL may pad its rows, so the pitch can exceed rowBytes and each row is copied on its
        // own.
        std::memcpy(dst + static_cast<size_t>(y) * surface->pitch, rgba.data() + y * rowBytes, rowBytes);
    }
    return surface;
}

SDL_Surface* PlaceholderSurface() {
    std::vector<std::uint8_t> pixels = PlaceholderPixels();
    return SurfaceFromRgba(PlaceholderSize(), pixels);
}

bool WritePng(const std::string& path, Size2i size, std::span<const std::uint8_t> rgba) {
    SDL_Surface* surface = SurfaceFromRgba(size, rgba);
    if (!surface) {
        LogError("Render: cannot write {}: no pixels", path);
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported by itself; the save below then fails and logs.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) LogError("Render: cannot write {}: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
