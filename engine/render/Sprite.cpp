/*
 * Turns a resource path into a shared sprite and keeps it, so later requests for that path get the
 * same object. On a miss the image goes to the current device as a texture, the whole image
 * becomes the rectangle, and an optional JSON sidecar then overrides the defaults. Cache and
 * device sit in one registry whose cache is changed under a mutex. The device should be set before
 * the first load, because switching it empties the cache.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

struct SpriteRegistry {
    RenderDevice* device = nullptr;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> cache;
};

SpriteRegistry& Registry() {
    static SpriteRegistry registry;
    return registry;
}

NullRenderDevice& FallbackDevice() {
    static NullRenderDevice device;
    return device;
}

// A missing key counts as success and leaves `out` at the caller's defaults. A failure partway may
// already have written some elements, so callers pass scratch arrays.
bool ReadFloats(const nlohmann::json& meta, const char* key, size_t count, float* out) {
    auto found = meta.find(key);
    if (found == meta.end()) return true;
    if (!found->is_array() || found->size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!(*found)[i].is_number()) return false;
        out[i] = (*found)[i].get<float>();
    }
    return true;
}

// Applies the sidecar's values on top of the defaults. A broken file is logged and changes nothing.
void ApplyMeta(const std::string& metaPath, Sprite& sprite) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(metaPath, ec)) return;
    std::ifstream in(metaPath);
    // With exceptions off, a syntax error yields a discarded value, which fails the is_object()
    // test below.
    nlohmann::json meta = nlohmann::json::parse(in, nullptr, false);
    // Values collect in locals and reach the sprite only after every check, so a good "rect"
    // beside a bad "pivot" changes nothing.
    float rect[4] = {sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h};
    float pivot[2] = {sprite.pivot.x, sprite.pivot.y};
    float border[4] = {};
    float ppu = sprite.pixelsPerUnit;
    bool ok = meta.is_object() && ReadFloats(meta, "rect", 4, rect) && ReadFloats(meta, "pivot", 2, pivot) &&
              ReadFloats(meta, "border", 4, border);
    if (ok && meta.contains("pixelsPerUnit")) {
        // WorldSize() divides by this value, so zero and negatives are refused.
        ok = meta["pixelsPerUnit"].is_number() && meta["pixelsPerUnit"].get<float>() > 0;
        if (ok) ppu = meta["pixelsPerUnit"].get<float>();
    }
    if (!ok || rect[2] <= 0 || rect[3] <= 0) {
        LogError("Sprite: {} is not a valid sprite description; using the whole image", metaPath);
        return;
    }
    sprite.rect = {rect[0], rect[1], rect[2], rect[3]};
    sprite.pivot = {pivot[0], pivot[1]};
    sprite.pixelsPerUnit = ppu;
    sprite.border = {border[0], border[1], border[2], border[3]};
}

std::shared_ptr<const Sprite> LoadSprite(const std::string& resourcePath, RenderDevice& device) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = resourcePath;
    std::string base = JoinPath(AssetsPath(), resourcePath);
    sprite->texture = device.LoadTexture(base + ".png");  // logs once when it shows a placeholder
    sprite->placeholder = device.IsPlaceholder(sprite->texture);
    Size2i size = device.TextureSize(sprite->texture);
    sprite->rect = {0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    // A placeholder keeps its own full rectangle, since the sidecar describes the real image.
    if (!sprite->placeholder) ApplyMeta(base + ".sprite.json", *sprite);
    return sprite;
}

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(const std::string& resourcePath) {
    std::lock_guard lock(RegistryMutex());
    auto& cache = Registry().cache;
    auto found = cache.find(resourcePath);
    if (found != cache.end()) return found->second;
    auto sprite = LoadSprite(resourcePath, Device());
    // Placeholders are cached too, so a missing image is not tried again until the cache is
    // emptied or the path is registered.
    cache[resourcePath] = sprite;
    return sprite;
}

void Sprite::Register(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    std::lock_guard lock(RegistryMutex());
    // std::move is only a cast here; the path is read as the key before the assignment empties the
    // pointer.
    Registry().cache[sprite->path] = std::move(sprite);
}

void Sprite::SetDevice(RenderDevice* device) {
    std::lock_guard lock(RegistryMutex());
    if (Registry().device != device) Registry().cache.clear();
    Registry().device = device;
}

// Takes no lock, because Load calls it while holding the registry mutex, which is not recursive.
RenderDevice& Sprite::Device() {
    RenderDevice* device = Registry().device;
    return device ? *device : FallbackDevice();
}

// Sprites still held elsewhere stay alive; the next Load of their path makes a new object.
void Sprite::ClearCache() {
    std::lock_guard lock(RegistryMutex());
    Registry().cache.clear();
}

size_t Sprite::CacheSize() {
    std::lock_guard lock(RegistryMutex());
    return Registry().cache.size();
}

}  // namespace engine
