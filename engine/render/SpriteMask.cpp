/*
 * Finds the mask that governs a sprite and works out the world rectangle a mask covers. FindFor
 * climbs the transform tree and tests each candidate through UsableMask, while GetWorldBounds puts
 * the mask sprite's corners through the object's transform.
 */
#include "engine/render/SpriteMask.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderGeometry.h"

namespace engine {

namespace {

const SpriteMask* UsableMask(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    const SpriteMask* mask = object.GetComponent<SpriteMask>();
    return mask && mask->enabled() ? mask : nullptr;
}

}  // namespace

void SpriteMask::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_Sprite = std::const_pointer_cast<Sprite>(std::move(sprite));
}

std::optional<Rect> SpriteMask::GetWorldBounds() const {
    const Transform* t = GetTransform();
    if (!m_Sprite || !t) return std::nullopt;
    const Vec2 size = m_Sprite->WorldSize();
    const Vec2 pivot = m_Sprite->pivot;
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const float x1 = (1 - pivot.x) * size.x, y1 = (1 - pivot.y) * size.y;
    // All four corners are needed, because once the object is turned the extremes can lie at any
    // of them.
    std::array<Vec3, 4> corners = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x1, y0, 0}),
                                   t->TransformPoint({x0, y1, 0}), t->TransformPoint({x1, y1, 0})};
    return BoundsOf(corners);
}

const SpriteMask* SpriteMask::FindFor(const GameObject& object) {
    if (const SpriteMask* own = UsableMask(object)) return own;
    for (const Transform* level = object.GetTransform()->GetParent(); level; level = level->GetParent()) {
        if (const SpriteMask* mask = UsableMask(*level->GetGameObject())) return mask;
        // The children include the branch just climbed from; its object was already found to have
        // no usable mask, so meeting it again changes nothing.
        for (int i = 0; i < level->ChildCount(); ++i) {
            if (const SpriteMask* mask = UsableMask(*level->GetChild(i)->GetGameObject())) return mask;
        }
    }
    return nullptr;
}

}  // namespace engine
