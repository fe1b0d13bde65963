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

// --- health bar ----------------------------------------------------------------------------------------

void BloodBar::Awake() { m_FirstScale = GetTransform()->GetLocalScale(); }

void BloodBar::Show() {
    CancelInvoke("Hide");
    GetTransform()->SetLocalScale(m_FirstScale);
    GetGameObject()->SetActive(true);
}

void BloodBar::Hide() {
    CancelInvoke("Hide");
    GetGameObject()->SetActive(false);
}

void BloodBar::SetFillScale(const engine::Handle<engine::SpriteRenderer>& fill, float value) {
    if (auto* sprite = fill.Get()) {
        engine::Transform* transform = sprite->GetTransform();
        engine::Vec3 scale = transform->GetLocalScale();
        transform->SetLocalScale({value, scale.y, scale.z});
    }
}

void BloodBar::SetValue(float value, bool subFX) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
    SetFillScale(m_Fill, m_Value);
    if (auto* sub = m_SubFill.Get()) {
        engine::Transform* transform = sub->GetTransform();
        engine::TweenManager::Instance().KillTarget(transform);
        if (subFX) {
            const engine::Vec3 scale = transform->GetLocalScale();
            engine::DOScale(*transform, engine::Vec3{m_Value, scale.y, scale.z}, kTrailTime);
        } else {
            SetFillScale(m_SubFill, m_Value);
        }
    }
    if (m_Value <= 0 && m_HideWhenEmpty) Invoke("Hide", kHideWhenEmptyDelay);
}

void BloodBar::SetColor(int team) {
    if (auto* fill = m_Fill.Get()) fill->SetColor(team == static_cast<int>(PlayTeam::Team_A) ? m_ColorTeamA : m_ColorTeamB);
}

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
    const engine::Vec2 clamped{std::clamp(at.x, centre.x - halfWidth + kEdgeInset, centre.x + halfWidth - kEdgeInset),
                               std::clamp(at.y, centre.y - halfHeight + kEdgeInset, centre.y + halfHeight - kEdgeInset)};
    GetTransform()->SetPosition(engine::Vec3(clamped));
}

// --- explosion series ---------------------------------------------------------------------------------------

void FXBoomSeri::DoBoom() {
    StopAllCoroutines();
    StartCoroutine(IBoom());
}

engine::Routine FXBoomSeri::IBoom() {
    for (const auto& boom : m_Booms) {
        if (auto* anim = boom.Get()) {
            anim->GetGameObject()->SetActive(true);
            if (auto* state = anim->GetAnimationState()) {
                state->ClearTracks();
                if (anim->HasAnimation(m_AnimName)) state->SetAnimation(0, m_AnimName, false);
            }
        }
        co_await engine::WaitForSeconds(m_DeltaTime);
    }
}
