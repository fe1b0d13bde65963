#pragma once
// The screen-edge marker of an enemy out of sight.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class CharacterBase;

// The marker at the edge of the view that points at an enemy out of sight.
class EnemyPos : public engine::Component {
public:
    static constexpr float kEdgeInset = 1;

    engine::Handle<CharacterBase> m_Enemy;
    engine::Handle<engine::GameObject> m_Arrow;

    void SetEnemy(CharacterBase* zombie);
    void ResetData();

    void LateUpdate() override;
};
