/*
 * On each late update it places the marker of one enemy just inside the border of the main
 * camera's view, and shows the arrow only while that enemy is alive and outside the view.
 */
#include "run_ui/EnemyHud.h"

#include <algorithm>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/CharacterBase.h"
#include "run/InGameManager.h"

// --- off-screen marker ------------------------------------------------------------------------------------

void EnemyPos::SetEnemy(CharacterBase* zombie) {
    m_Enemy = zombie;
    GetGameObject()->SetActive(true);
}

void EnemyPos::ResetData() {
    m_Enemy = nullptr;
    if (auto* arrow = m_Arrow.Get()) arrow->SetActive(false);
}

void EnemyPos::LateUpdate() {
    CharacterBase* enemy = m_Enemy.Get();
    engine::GameObject* arrow = m_Arrow.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!arrow) return;
    if (!enemy || !camera || !enemy->IS_ALIVE) {
        arrow->SetActive(false);
        return;
    }
    const engine::Vec2 at = enemy->GetTransform()->GetPosition().xy();
    const bool inView = InGameManager::CheckPointInsideCamera(at.x, at.y);
    arrow->SetActive(!inView);
    if (inView) return;
    const engine::Vec2 centre = camera->GetTransform()->GetPosition().xy();
    const float halfHeight = camera->GetOrthographicSize();
    const float halfWidth = halfHeight * camera->aspect();
    // Each axis is clamped by itself: with the centre at 0 and a half width of 5, an enemy at x 9
    // puts the marker at 4. Half the view must be at least kEdgeInset on both axes, or the bounds
    // of the clamp cross.
    const engine::Vec2 clamped{std::clamp(at.x, centre.x - halfWidth + kEdgeInset, centre.x + halfWidth - kEdgeInset),
                               std::clamp(at.y, centre.y - halfHeight + kEdgeInset, centre.y + halfHeight - kEdgeInset)};
    GetTransform()->SetPosition(engine::Vec3(clamped));
}
