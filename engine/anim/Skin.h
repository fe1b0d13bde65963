#pragma once
// Attachments (what a slot shows) and skins (named sets of attachments keyed by slot and name).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

namespace engine::anim {

class Bone;

// A sprite region drawn in a bone's space. `path` is the sprite's resource path without extension
// ("Sprites/Hero/head"); `region` is the part of the texture in pixels, w or h 0 meaning all of it.
// The quad is `width` x `height` units, centred on (`x`, `y`) and rotated by `rotation` degrees
// (counter-clockwise, y up), scaled by `scaleX`/`scaleY`.
class Attachment {
public:
    Attachment() = default;
    explicit Attachment(std::string name) : m_Name(std::move(name)), m_Path(m_Name) {}

    const std::string& Name() const { return m_Name; }
    const std::string& Path() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }
    Rect Region() const { return m_Region; }
    void SetRegion(Rect region) { m_Region = region; }

    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }
    float Rotation() const { return m_Rotation; }
    void SetRotation(float degrees) { m_Rotation = degrees; }
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    Vec2 Scale() const { return m_Scale; }
    void SetScale(Vec2 scale) { m_Scale = scale; }
    Color Tint() const { return m_Color; }
    void SetTint(Color color) { m_Color = color; }

    // A copy of this attachment that shows another sprite; offset, rotation and size are kept unless
    // `size` is given (w and h above 0), which replaces the quad size (e.g. the new sprite's own size).
    std::shared_ptr<Attachment> CloneWithSprite(const std::string& spritePath, Rect region = {},
                                                Vec2 size = {}) const;
    // The same for a loaded sprite: its resource path, its rectangle and its size in world units.
    std::shared_ptr<Attachment> CloneWithSprite(const Sprite& sprite) const;
    std::shared_ptr<Attachment> Copy() const { return std::make_shared<Attachment>(*this); }

    // The quad's corners in skeleton space for the given bone: bottom-left, bottom-right, top-right,
    // top-left of the sprite (texture v runs from top to bottom, so they map to uv (0,1) (1,1) (1,0) (0,0)).
    void ComputeWorldVertices(const Bone& bone, Vec2 out[4]) const;

private:
    std::string m_Name;
    std::string m_Path;
    Rect m_Region;
    Vec2 m_Offset;
    float m_Rotation = 0;
    Vec2 m_Size{1, 1};
    Vec2 m_Scale{1, 1};
    Color m_Color;
};

using AttachmentPtr = std::shared_ptr<Attachment>;

// A named set of attachments keyed by (slot index, attachment name). Skins from a file are shared by
// every skeleton of that data; runtime skins are built by the game (create, add skins, set entries).
class Skin {
public:
    struct Entry {
        int slotIndex;
        std::string name;
        AttachmentPtr attachment;
    };

    explicit Skin(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }

    // A null attachment removes the entry.
    void SetAttachment(int slotIndex, const std::string& name, AttachmentPtr attachment);
    AttachmentPtr GetAttachment(int slotIndex, const std::string& name) const;
    void RemoveAttachment(int slotIndex, const std::string& name);
    // Every entry of `other` is put into this skin; entries of the same key are replaced.
    void AddSkin(const Skin& other);
    // Like AddSkin, but every attachment is copied, so changing one here leaves `other` alone.
    void CopySkin(const Skin& other);
    void Clear();
    bool Empty() const { return m_Entries.empty(); }
    std::vector<Entry> Entries() const;
    std::vector<Entry> EntriesForSlot(int slotIndex) const;

    // Counts the edits of every skin there is: while it stands still, an attachment name looked up
    // again in a skin finds what it found before.
    static std::uint64_t EditCount();

private:
    // Ordered as the pair (slot, name) is; looked up by a view of the name, so a lookup (posing does
    // several each frame) copies no string into a key.
    struct KeyLess {
        using is_transparent = void;
        using View = std::pair<int, std::string_view>;
        static View AsView(const std::pair<int, std::string>& key) { return {key.first, key.second}; }
        static View AsView(const View& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return AsView(a) < AsView(b);
        }
    };

    std::string m_Name;
    std::map<std::pair<int, std::string>, AttachmentPtr, KeyLess> m_Entries;
};

using SkinPtr = std::shared_ptr<Skin>;

}  // namespace engine::anim
