#pragma once
// What the skin screens ask of a hero or a gun they show.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}
class DBSkin;

enum class SkinItemType : int32_t { Hero = 0, Weapon = 1 };

class SkinableItem {
public:
    virtual ~SkinableItem() = default;
    virtual int GetRarity() const = 0;
    virtual std::shared_ptr<const engine::Sprite> GetDefaultSprite() const = 0;
    virtual std::shared_ptr<const engine::Sprite> GetSpriteWithSkin(const DBSkin& dbSkin) const = 0;
    virtual std::string GetName() const = 0;
    virtual SkinItemType GetItemType() const = 0;
};
