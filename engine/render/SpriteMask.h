#pragma once
// A sprite mask in the world: sprite renderers set to "visible inside mask" show only where the mask's
// sprite lies. The mask itself draws nothing. The clip is the screen rectangle around the mask sprite
// (placed, scaled and turned by its object); the image's transparent pixels do not cut.
//
// Which mask a sprite obeys: the first enabled mask on an active object found on the sprite's own
// object, else on its parent or the parent's other children, climbing one parent at a time. A sprite set
// to show inside a mask with no mask around it is not drawn.
//
// Template fields: "sprite" (resource path); on SpriteRenderer "maskInteraction" (0 none, 1 visible
// inside mask).
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1 };

class SpriteMask : public Component {
public:
    std::shared_ptr<const Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    // The axis-aligned world rectangle the mask covers; nothing without a sprite.
    std::optional<Rect> GetWorldBounds() const;

    // The mask a sprite on `object` obeys, as described above; nullptr when there is none.
    static const SpriteMask* FindFor(const GameObject& object);

private:
    friend void RegisterRenderComponents();
    std::shared_ptr<Sprite> m_Sprite;
};

}  // namespace engine
