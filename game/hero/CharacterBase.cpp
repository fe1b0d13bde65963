/*
 * Starts and ends a character's timed sleep and blind states and does the knockback arithmetic.
 * Each start sets a flag, shows an effect and schedules its own end by method name; the sleep
 * effect then goes back to the pool, while the blind effect stays attached for reuse.
 */
#include "hero/CharacterBase.h"

#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"

namespace {
// Takes one instance of a status-effect template, parented to the character at its effect anchor.
engine::GameObject* TakeStatusFX(const GamePrefabManager::TemplatePtr& prefab, CharacterBase& owner) {
    if (!prefab) return nullptr;
    engine::Vec2 anchor = owner.GetTextFXPosition();
    engine::GameObject* fx =
        engine::ObjectPool::Instance().Take(prefab, {anchor.x, anchor.y, 0}, owner.GetTransform());
    // Set again in world space, so the effect stands at the anchor however Take treats a position
    // given with a parent.
    if (fx) fx->GetTransform()->SetPosition({anchor.x, anchor.y, 0});
    return fx;
}
}  // namespace

void CharacterBase::DoSleepStart(float timeSleep) {
    if (!IS_ALIVE) return;
    IS_SLEEPING = true;
    if (!m_FXSleep) {
        GamePrefabManager* prefabs = GamePrefabManager::getInstance();
        engine::GameObject* fx = prefabs ? TakeStatusFX(prefabs->m_PrefSleepFX, *this) : nullptr;
        if (fx) m_FXSleep = fx->GetComponent<engine::ParticleSystem>();
    }
    if (m_FXSleep) m_FXSleep->Play();
    // The string must match the entry in the class's method table; renaming the method means
    // changing both.
    Invoke("DoSleepEnd", timeSleep);
}

void CharacterBase::DoSleepEnd() {
    CancelInvoke("DoSleepEnd");
    IS_SLEEPING = false;
    if (!m_FXSleep) return;
    m_FXSleep->Stop();
    // The delayed return leaves emitted particles time to fade. The handle is cleared at once, so
    // a new sleep takes another instance instead of one already on its way back.
    engine::ObjectPool::Instance().Return(m_FXSleep->GetGameObject(), 2.0f);
    m_FXSleep.Reset();
}

void CharacterBase::DoBlindStart(float timeBlind) {
    if (!IS_ALIVE) return;
    IS_BLINDING = true;
    if (!m_FXBlind) {
        GamePrefabManager* prefabs = GamePrefabManager::getInstance();
        if (prefabs) m_FXBlind = TakeStatusFX(prefabs->m_PrefBlind, *this);
    }
    if (m_FXBlind) m_FXBlind->SetActive(true);
    Invoke("DoBlindEnd", timeBlind);
}

void CharacterBase::DoBlindEnd() {
    CancelInvoke("DoBlindEnd");
    IS_BLINDING = false;
    if (m_FXBlind) m_FXBlind->SetActive(false);
}

bool CharacterBase::KnockbackReachedRange(engine::Vec2 position) const {
    engine::Vec2 moved = position - m_KnockbackStart;
    // Both sides are squared, which avoids a root: a limit of 4 means 2 units.
    return moved.SqrLength() >= m_SqrMaxKnockbackRange;
}

void CharacterBase::ClampKnockbackSpeed(engine::Rigidbody2D& body) const {
    engine::Vec2 v = body.velocity();
    float speed = v.Length();
    // The zero test protects the division below when the cap itself is 0. With a cap of 15, a
    // velocity of (18, 24) has length 30 and is scaled by 0.5 to (9, 12).
    if (speed < m_MaxKnockbackSpeed || speed <= 0) return;
    body.SetVelocity(v * (m_MaxKnockbackSpeed / speed));
}

std::string CharacterStates::ToString(int state) {
    switch (state) {
        case Idle:
            return "IDLE";
        case Walk:
            return "WALK";
        case Jump:
            return "JUMP";
        default:
            return "UNKNOWN";
    }
}
