#pragma once
// Shows a gun's picture through a sprite mask (the highlight of a gun on the screens that show one).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteMask;
class SpriteRenderer;
}  // namespace engine
class WeaponModel;

class WeaponHighlight : public engine::Component {
public:
    std::shared_ptr<WeaponModel> m_WeaponModel;
    engine::Handle<engine::SpriteMask> m_SpriteMask;
    engine::Handle<engine::SpriteRenderer> m_WeaponSprite;

    void SetWeapon(const std::shared_ptr<WeaponModel>& weapon);
    // The mask's and the renderer's sprite become the gun's equipment picture.
    void LoadWeaponSprite();
};

// A placed gun box; it has no behaviour.
class WeaponBoxController : public engine::Component {};

// The designers' gun editing aid; it has no behaviour in the game.
class WeaponManagerEditor {};
