#include "enemies_e/E_ClassMoveFly.h"

#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "level/PlatformController.h"
#include "level/Scenery.h"
#include "run/SceneStoryMode.h"

// --- flying base -----------------------------------------------------------------------------------------

void E_ClassMoveFly::OnCreate() {
    E_ClassAttackFire::OnCreate();
    m_GravityScale = 0;
    SetBodyGravityScale(0);
}

void E_ClassMoveFly::LoadConfig() {
    E_ClassAttackFire::LoadConfig();
    if (m_ZombieData) m_ZombieData->m_PhysicsMoveType = ZombiePhysicMoveType::Fly;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_PhysicsMoveType = ZombiePhysicMoveType::Fly;
}

void E_ClassMoveFly::DoAppear(float delay) {
    E_ClassAttackFire::DoAppear(delay);
    CheckColliderIgnore();
}

void E_ClassMoveFly::CheckColliderIgnore() {
    engine::Collider2D* solid = m_PhysicsCollider.Get();
    engine::Collider2D* hit = m_Collider.Get();
    // Steam vents never stop a flyer nor take its hits: both of its colliders pass through them. The
    // room's vents, or the scene's own where no room is loaded (the test benches).
    auto passSteam = [&](SteamController* steam) {
        engine::Collider2D* vent = steam ? steam->m_Collider.Get() : nullptr;
        if (!vent) return;
        if (solid) engine::Physics2D::IgnoreCollision(vent, solid, true);
        if (hit) engine::Physics2D::IgnoreCollision(vent, hit, true);
    };
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance())
        for (const auto& steam : scene->m_ListSteam) passSteam(steam.Get());
    else
        for (SteamController* steam : engine::FindObjectsOfType<SteamController>()) passSteam(steam);
    if (!m_IgnorePlatform || !solid) return;
    // The room's platforms: pieces tagged "Platform" (the ground stays solid, flyers bounce off it).
    for (PlatformController* platform : engine::FindObjectsOfType<PlatformController>())
        if (engine::Collider2D* collider = platform->m_Collider.Get(); collider && platform->GetGameObject()->CompareTag("Platform"))
            engine::Physics2D::IgnoreCollision(collider, solid, true);
}

void E_ClassMoveFly::KeepLooping(int track, const std::string& anim) {
    if (auto* state = GetAnimState()) {
        auto current = state->GetCurrent(track);
        if (current && !current->IsEmptyAnimation() && current->AnimationName() == anim && current->Loop()) return;
    }
    PlayLoop(track, anim);
}

// --- chasing flyer ---------------------------------------------------------------------------------------

void E_ClassMoveFlyChase::OnPhysicsStep() {
    if (OnFreezing) {
        SetVelocity({0, 0});
        return;
    }
    ShowDamageTimeCount += engine::Time::fixedDeltaTime();
    UpdateKeepMoving();
}

void E_ClassMoveFlyChase::FlyAlong(engine::Vec2 velocity) {
    if (!IsSimulated()) SetSimulated(true);
    SetVelocity(velocity);
}

void E_ClassMoveFlyChase::UpdateKeepMoving() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (IsDie() || !CheckCanMove() || IS_SLEEPING || !target) return;
    E_ClassMoveFly::UpdateKeepMoving();
    SpeedUpCountDown += engine::Time::fixedDeltaTime();
    if (SpeedUpCountDown > SpeedUpDelta) {
        // The dash keeps the last homing direction; it does not aim afresh.
        const engine::Vec2 dash = delta.xy().Normalized() * buffSpeed;
        delta = engine::Vec3(dash);
        FlyAlong(dash);
        chase = false;
        SpeedUpCountDown = 0;
        StartCoroutine(ActivateBuffSpeed());
        return;
    }
    if (!chase) return;
    const engine::Vec2 homing = (target->GetTransform()->GetPosition().xy() - Position()).Normalized() * GetMoveSpeed();
    delta = engine::Vec3(homing);
    FlyAlong(homing);
    if (!IS_MOVING) {
        m_CurrentState = ZombieState::Run;
        if (auto* state = GetAnimState()) state->ClearTrack(1);
        IS_MOVING = true;
    }
    Invoke(delta.x < 0 ? "ActivateAniamtionRunRight" : "ActivateAniamtionRunLeft", kRunAnimDelay);
}

engine::Routine E_ClassMoveFlyChase::ActivateBuffSpeed() {
    while (true) {
        buffTimeCount += engine::Time::deltaTime();
        if (buffTimeCount > buffTime) break;
        co_await engine::NextFrame{};
    }
    chase = true;
    buffTimeCount = 0;
}

// The homing step asks for the run animation every step; one already looping goes on instead of
// restarting, which would hold the body in its first pose.
void E_ClassMoveFlyChase::ActivateAniamtionRunLeft() { KeepLooping(kTrackBody, "run_L"); }

void E_ClassMoveFlyChase::ActivateAniamtionRunRight() { KeepLooping(kTrackBody, "run_R"); }

void E_ClassMoveFlyChase::ActivateAnimationIdle() { KeepLooping(kTrackBody, "idle"); }
