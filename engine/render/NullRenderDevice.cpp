/*
 * Keeps a table from texture id to size and placeholder flag, filled when a texture is loaded or
 * created and read by the size queries; no pixels are kept. Text is measured through the font
 * library. Clip pushes and pops move a depth counter that starts again each frame, while the
 * totals run on across frames.
 */
#include "engine/render/NullRenderDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/PngSize.h"
#include "engine/render/SdlImage.h"

namespace engine {

NullRenderDevice::NullRenderDevice(int width, int height) : m_Size{width, height} {}

void NullRenderDevice::BeginFrame(Color) {
    // A push left open in one frame does not carry over into the next.
    m_ClipDepth = 0;
}

Vec2 NullRenderDevice::MeasureText(FontId font, int pixelSize, std::string_view utf8, bool bold) {
    return m_Fonts.Measure(font, pixelSize, utf8, bold);
}

void NullRenderDevice::PushClipRect(Rect) {
    ++m_Counts.clipPushes;
    ++m_ClipDepth;
}

void NullRenderDevice::PopClipRect() {
    ++m_Counts.clipPops;
    // An unmatched pop is still counted above, but the depth never goes below zero.
    if (m_ClipDepth == 0) {
        LogWarning("Render: PopClipRect without a matching PushClipRect");
        return;
    }
    --m_ClipDepth;
}

bool NullRenderDevice::CaptureToPng(const std::string& path) {
    LogWarning("Render: the null device has no frame to write to {}", path);
    return false;
}

bool NullRenderDevice::ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) {
    rgba.clear();
    size = {};
    return false;
}

TextureId NullRenderDevice::Add(Size2i size, bool placeholder) {
    // Ids count upwards and are not reused after a texture is destroyed; loading the same path
    // twice gives two ids.
    TextureId id = m_NextTexture++;
    m_Textures[id] = {size, placeholder};
    return id;
}

TextureId NullRenderDevice::LoadTexture(const std::string& path) {
    if (std::optional<Size2i> size = ReadPngSize(path)) return Add(*size, false);
    // Not a PNG the header reader vouches for: the decoder decides, and names the fault if there is one.
    std::string error;
    SDL_Surface* surface = LoadImageSurface(path, error);
    if (!surface) {
        LogError("Render: cannot load image {} ({}); showing a placeholder", path, error);
        return Add(PlaceholderSize(), true);
    }
    // The size must be copied out before the surface is freed.
    Size2i size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return Add(size, false);
}

TextureId NullRenderDevice::CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) {
    // Four bytes per pixel, so 2x2 needs exactly 16. Widening to size_t first keeps the product
    // from overflowing int.
    if (size.w <= 0 || size.h <= 0 || rgba.size() != static_cast<size_t>(size.w) * size.h * 4) {
        LogError("Render: CreateTexture with {} bytes for {}x{}; showing a placeholder", rgba.size(), size.w,
                 size.h);
        return Add(PlaceholderSize(), true);
    }
    return Add(size, false);
}

Size2i NullRenderDevice::TextureSize(TextureId texture) const {
    auto found = m_Textures.find(texture);
    // An unknown or destroyed id reads as 0x0, which callers can test before dividing by the size.
    return found == m_Textures.end() ? Size2i{} : found->second.size;
}

bool NullRenderDevice::IsPlaceholder(TextureId texture) const {
    auto found = m_Textures.find(texture);
    return found != m_Textures.end() && found->second.placeholder;
}

}  // namespace engine
