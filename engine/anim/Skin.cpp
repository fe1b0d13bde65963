/*
 * Places attachment quads in skeleton space and keeps the skins' maps from (slot, name) to
 * attachment. Each method that changes a map also raises one counter shared by all skins, which
 * lets callers reuse earlier lookups while it stands still. Changes made through an attachment's
 * own setters are not counted.
 */
#include "engine/anim/Skin.h"

#include <atomic>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/render/Sprite.h"

namespace engine::anim {

// The name stays that of the source, so only the picture changes. An empty region also replaces
// the old one, which makes the renderer fall back to the new sprite's own rectangle.
AttachmentPtr Attachment::CloneWithSprite(const std::string& spritePath, Rect region, Vec2 size) const {
    auto clone = Copy();
    clone->m_Path = spritePath;
    clone->m_Region = region;
    if (size.x > 0 && size.y > 0) clone->m_Size = size;
    return clone;
}

AttachmentPtr Attachment::CloneWithSprite(const Sprite& sprite) const {
    return CloneWithSprite(sprite.path, sprite.rect, sprite.WorldSize());
}

// Scale is applied first, then rotation, then the offset, and the bone's transform last. With size
// 2x1, scale 1, rotation 90 and offset (3, 0), the bottom-left corner (-1, -0.5) becomes (3.5, -1)
// before the bone is applied. A negative scale mirrors the picture, since the corner order stays
// the same.
void Attachment::ComputeWorldVertices(const Bone& bone, Vec2 out[4]) const {
    const float halfW = m_Size.x * 0.5f * m_Scale.x;
    const float halfH = m_Size.y * 0.5f * m_Scale.y;
    const float cosR = std::cos(m_Rotation * kDeg2Rad);
    const float sinR = std::sin(m_Rotation * kDeg2Rad);
    const Vec2 corners[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 local{m_Offset.x + corners[i].x * cosR - corners[i].y * sinR,
                         m_Offset.y + corners[i].x * sinR + corners[i].y * cosR};
        out[i] = bone.LocalToWorld(local);
    }
}

namespace {
// Skins are built while skeleton files load, which may be off the main thread.
std::atomic<std::uint64_t> g_SkinEdits{0};
// Relaxed order suffices for a bare count, but it publishes no other memory: a map shared between
// threads needs its own synchronisation.
void NoteSkinEdit() {
    g_SkinEdits.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

std::uint64_t Skin::EditCount() {
    return g_SkinEdits.load(std::memory_order_relaxed);
}

void Skin::SetAttachment(int slotIndex, const std::string& name, AttachmentPtr attachment) {
    // Null is never stored, so a null from GetAttachment means there is no such entry, and
    // CopySkin can dereference every value.
    if (!attachment) {
        RemoveAttachment(slotIndex, name);
        return;
    }
    NoteSkinEdit();
    m_Entries[{slotIndex, name}] = std::move(attachment);
}

AttachmentPtr Skin::GetAttachment(int slotIndex, const std::string& name) const {
    auto it = m_Entries.find(KeyLess::View{slotIndex, name});
    return it == m_Entries.end() ? nullptr : it->second;
}

void Skin::RemoveAttachment(int slotIndex, const std::string& name) {
    // Counted even when the key is absent; that costs callers no more than a fresh lookup.
    NoteSkinEdit();
    m_Entries.erase({slotIndex, name});
}

void Skin::AddSkin(const Skin& other) {
    NoteSkinEdit();
    // Only the pointers are copied, so both skins then show later changes to a shared attachment.
    for (const auto& [key, attachment] : other.m_Entries) m_Entries[key] = attachment;
}

void Skin::CopySkin(const Skin& other) {
    NoteSkinEdit();
    for (const auto& [key, attachment] : other.m_Entries) m_Entries[key] = attachment->Copy();
}

void Skin::Clear() {
    NoteSkinEdit();
    m_Entries.clear();
}

// A snapshot in slot order, then by name; the attachments in it are still the skin's own.
std::vector<Skin::Entry> Skin::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(m_Entries.size());
    for (const auto& [key, attachment] : m_Entries) entries.push_back({key.first, key.second, attachment});
    return entries;
}

std::vector<Skin::Entry> Skin::EntriesForSlot(int slotIndex) const {
    std::vector<Entry> entries;
    for (const auto& [key, attachment] : m_Entries) {
        if (key.first == slotIndex) entries.push_back({key.first, key.second, attachment});
    }
    return entries;
}

}  // namespace engine::anim
