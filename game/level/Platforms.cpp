/*
 * Moves platforms by tweens, physics bodies and delayed calls. MovablePlatform chains one tween
 * per leg, each completion starting the next. DropablePlatform waits for callbacks from its
 * shootable engine, releases its bodies, and freezes them again on landing. MovableGround runs
 * either a repeating sequence or a single commanded move, while IcePlatform goes from touch to
 * fade to inactive. Tween and engine callbacks hold a Handle and test it before use, because the
 * component may be gone when they fire.
 */
#include "level/Platforms.h"

#include <cmath>
#include <exception>

#include "app/GameConstants.h"
#include "enemies/ZombieModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "level/Breakables.h"
#include "level/LevelAnim.h"
#include "level/ShootableObjectController.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"

namespace {
constexpr float kShakeIntensity = 0.35f;
constexpr int kShakeCount = 8;
constexpr float kShakeSpeed = 9;

void StrongShake() { InGameManager::ShakeCam(kShakeIntensity, kShakeCount, kShakeSpeed); }

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

bool FindFloorBelow(engine::Vec2 point, float& floorY) {
    PhysicsManager* layers = PhysicsManager::getInstance();
    // The cast reaches from 2 above the point to 3 below it. For a point at y 10 it covers 12 down
    // to 7: a surface at 11 is skipped, one at 8.5 is returned.
    const engine::Vec2 from{point.x, point.y + 2};
    std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll(from, {0, -1}, 5, layers->m_LayerPlatform);
    // The ground layer is tried only when the platform cast returns nothing at all. When the
    // function returns false, floorY stays as the caller set it.
    if (hits.empty()) hits = engine::Physics2D::RaycastAll(from, {0, -1}, 5, layers->m_LayerGround);
    for (const engine::RaycastHit2D& hit : hits) {
        if (hit.point.y < point.y) {
            floorY = hit.point.y;
            return true;
        }
    }
    return false;
}

// --- MovablePlatform -----------------------------------------------------------------------------------

void MovablePlatform::OnCreate() { m_TrapData->m_TrapType = TrapType::MovablePlatform; }

void MovablePlatform::StartMove() {
    // The jump to the start comes before NextPos, which measures the leg from the current
    // position.
    GetTransform()->SetPosition({startPos.x, startPos.y, GetTransform()->GetPosition().z});
    NextPos();
}

void MovablePlatform::NextPos() {
    // Heads for the end unless the end was the last target, so the legs alternate. The exact
    // comparison works because targetMove is a plain copy of endPos or startPos.
    const bool towardEnd = !(targetMove == endPos);
    targetMove = towardEnd ? endPos : startPos;
    engine::Transform* transform = GetTransform();
    const engine::Vec3 here = transform->GetPosition();
    const float distance = engine::Vec2::Distance(XY(here), targetMove);
    // From (0, 0) to (6, 0) at speed 2 the leg lasts 3 seconds. A speed of zero or less gives a
    // duration of 0 instead of a division by zero.
    m_LegDuration = m_Speed > 0 ? distance / m_Speed : 0;
    engine::Handle<MovablePlatform> self(this);
    auto move = engine::DOMove(*transform, {targetMove.x, targetMove.y, here.z}, m_LegDuration);
    move->SetEase(engine::Ease::Linear);
    move->SetId(GetInstanceID());
    move->OnComplete([self] {
        if (self) self->NextPos();
    });
    m_Tween = move;
}

void MovablePlatform::PauseMove() {
    if (m_Tween) m_Tween->Pause();
}

void MovablePlatform::UpdatePath() {
    // A marker object, when set, overrides the stored point; without one the point already held is
    // kept.
    if (m_StartPos) startPos = XY(m_StartPos->GetTransform()->GetPosition());
    if (m_EndPos) endPos = XY(m_EndPos->GetTransform()->GetPosition());
    const engine::Vec2 d = endPos - startPos;
    if (m_Arrow) m_Arrow->GetTransform()->SetLocalRotationZ(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
    // The longer axis picks the name: a path of (5, 2) is named H, (2, 5) is named V, and a tie
    // goes to V.
    GetGameObject()->SetName(std::fabs(d.x) <= std::fabs(d.y) ? "V_Movable_Platform" : "H_Movable_Platform");
}

TrapJson MovablePlatform::UpdateData() {
    TrapJson j = TrapController::UpdateData();
    j["x1"] = startPos.x;
    j["y1"] = startPos.y;
    j["x2"] = endPos.x;
    j["y2"] = endPos.y;
    m_TrapData->m_Data = j.dump();
    return j;
}

void MovablePlatform::ApplyData() {
    TrapController::ApplyData();
    try {
        TrapJson j = DataObject();
        auto number = [&j](const char* key, float& out) {
            auto it = j.find(key);
            if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
            out = it->get<float>();
            return true;
        };
        engine::Vec2 a, b;
        // The numbers go into locals first and are stored only when all four are present and
        // finite, so a partial record leaves the old path whole.
        if (!number("x1", a.x) || !number("y1", a.y) || !number("x2", b.x) || !number("y2", b.y)) return;
        startPos = a;
        endPos = b;
        // The markers move before UpdatePath, which reads the points back from them; old marker
        // positions would otherwise overwrite the loaded path.
        if (m_StartPos) m_StartPos->GetTransform()->SetPosition({a.x, a.y, 0});
        if (m_EndPos) m_EndPos->GetTransform()->SetPosition({b.x, b.y, 0});
        UpdatePath();
    } catch (const std::exception& e) {
        engine::LogWarning("Movable platform {}: {}", GetGameObject()->GetName(), e.what());
    }
}

void MovablePlatform::OnValidate() {
    m_TrapData->m_TrapType = TrapType::MovablePlatform;
    UpdatePath();
}

// --- DropablePlatform ----------------------------------------------------------------------------------

void DropablePlatform::OnCreate() {
    if (auto* anim = m_AnimBreak.Get()) {
        // The name is remembered here so that OnEngineBreak can play this animation once the
        // object is switched on.
        m_AnimBreakName = anim->InitialAnimation();
        anim->GetGameObject()->SetActive(false);
    }
    LoadConfig();
    if (ShootableObjectController* engine = m_Engine.Get()) {
        engine::Handle<DropablePlatform> self(this);
        engine->OnHitted = [self](float damage) {
            if (self) self->OnEngineHitted(damage);
        };
        engine->OnBreak = [self] {
            if (self) self->OnEngineBreak();
        };
        // Hands over the health worked out by LoadConfig, so that call must come first.
        engine->m_HP = m_HP;
    }
    if (m_ParticleBoomFX) m_ParticleBoomFX->GetGameObject()->SetActive(false);
    // Static bodies keep the platform hanging until OnAnimBreakFinish makes them Dynamic.
    for (auto* body : {m_RbMain.Get(), m_RbPlatform.Get()})
        if (body) body->SetBodyType(engine::BodyType::Static);
}

void DropablePlatform::OnEnable() {
    // Only the first enable starts the idle animation; a later one must not replace the break
    // animation.
    if (m_Enabled) return;
    m_Enabled = true;
    levelanim::Clear(m_AnimEngine);
    levelanim::Set(m_AnimEngine, 0, "idle", true);
}

void DropablePlatform::OnStart() {}

void DropablePlatform::LoadConfig() {
    // Used when the table has no row. A base of 100 with a scale of 1.5 and a FAKE_HP_ENEMY of 0.2
    // ends at 180.
    m_HP = 100;
    if (auto row = GameDataManager::GetEnemyData("DropablePlatform")) m_HP = row->m_HP;
    if (GameDataManager* run = GameDataManager::getInstance()) m_HP *= run->m_EnemyHPScaleStats;
    m_HP *= 1 + InGameManager::FAKE_HP_ENEMY;
}

void DropablePlatform::OnEngineHitted(float) {
    levelanim::Set(m_AnimEngine, 2, "hitted", false);
    if (m_AnimSignal) m_AnimSignal->DoHitted();
}

void DropablePlatform::OnEngineBreak() {
    if (m_AnimSignal) m_AnimSignal->DoBoom();
    levelanim::Clear(m_AnimEngine);
    levelanim::Set(m_AnimEngine, 0, "break", false);
    if (m_AnimBreak) {
        m_AnimBreak->GetGameObject()->SetActive(true);
        levelanim::Clear(m_AnimBreak);
        levelanim::Set(m_AnimBreak, 0, m_AnimBreakName, false);
    }
    if (m_ParticleBoomFX) {
        m_ParticleBoomFX->GetGameObject()->SetActive(true);
        m_ParticleBoomFX->Play();
    }
    StrongShake();
    // The fall begins 0.2 seconds after the break effects start. Invoke goes by name, so the
    // string must match the entry in ENGINE_METHODS.
    Invoke("OnAnimBreakFinish", 0.2f);
}

void DropablePlatform::OnAnimBreakFinish() {
    for (auto* body : {m_RbMain.Get(), m_RbPlatform.Get()})
        if (body) body->SetBodyType(engine::BodyType::Dynamic);
    if (m_FixedJoint) m_FixedJoint->SetEnabled(false);
}

void DropablePlatform::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && other->CompareTag(GameTag::GROUND)) OnLand();
}

void DropablePlatform::OnLand() {
    // Ground contacts can repeat, from bounces for example; the flag lets only the first one shake
    // the camera and start the coroutine.
    if (IS_LANDED) return;
    IS_LANDED = true;
    if (auto* joint = m_FixedJoint.Get()) {
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetEnabled(true);
    }
    StrongShake();
    StartCoroutine(IFinishLanding());
}

engine::Routine DropablePlatform::IFinishLanding() {
    // The joint switched on in OnLand stays active through this wait for the physics step, and
    // only then is it released and the bodies frozen.
    co_await engine::WaitForFixedUpdate();
    if (m_FixedJoint) m_FixedJoint->SetEnabled(false);
    for (auto* body : {m_RbMain.Get(), m_RbPlatform.Get()})
        if (body) body->SetBodyType(engine::BodyType::Static);
}

// --- MovableGround -------------------------------------------------------------------------------------

void MovableGround::Awake() {
    // The world height at this moment is what each automatic cycle rises back to.
    m_OriginPosY = GetTransform()->GetPosition().y;
    if (m_Smoke) m_Smoke->Stop();
}

void MovableGround::Start() {
    if (m_AutoStart) StartMove(m_TimeStable, m_TimeHide, MoveType::AutoMove);
}

void MovableGround::OnDestroy() {
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::TweenManager::Instance().KillTarget(GetTransform());
}

void MovableGround::Update() {
    if (!m_IsMoving) return;
    const float dt = engine::Time::deltaTime();
    m_CountTimeShakeCam -= dt;
    m_TimeShakeCam -= dt;
    // While the ground moves, the camera shakes every 0.2 seconds until m_TimeShakeCam runs out,
    // so a value of 3 gives about 15 shakes. Neither timer runs while it stands still.
    if (m_TimeShakeCam > 0 && m_CountTimeShakeCam <= 0) {
        m_CountTimeShakeCam = 0.2f;
        StrongShake();
    }
}

void MovableGround::SetMoving(bool moving, bool smoke) {
    m_IsMoving = moving;
    if (!m_Smoke) return;
    if (smoke)
        m_Smoke->Play();
    else
        m_Smoke->Stop();
}

void MovableGround::StartMove(float timeStable, float timeHide, MoveType moveType) {
    m_TimeStable = timeStable;
    m_TimeHide = timeHide;
    m_MoveType = moveType;
    m_CanMove = true;
    if (m_MoveType == MoveType::AutoMove) DoMoveAuto();
}

void MovableGround::DoMoveAuto() {
    // StopMove clears this flag, so a repeat that is already scheduled ends here instead of
    // starting another cycle.
    if (!m_CanMove) return;
    m_IsMoving = false;
    engine::Handle<MovableGround> self(this);
    engine::Transform* transform = GetTransform();
    const engine::Vec3 local = transform->GetLocalPosition();
    auto sequence = engine::Sequence::Create();
    // With the default times a cycle waits 10 seconds, sinks 10 units in 10 seconds, stays down
    // for 5, rises in 10, and repeats after another 0.5.
    sequence->AppendInterval(m_TimeStable)
        .AppendCallback([self] {
            if (!self) return;
            self->m_TimeShakeCam = 3;
            self->SetMoving(true, true);
        })
        .Append(engine::DOLocalMoveY(*transform, local.y - 10, 10))
        .AppendCallback([self] {
            // Only the shaking pauses while the ground is down; the smoke is left alone until the
            // rise has ended.
            if (self) self->m_IsMoving = false;
        })
        .AppendInterval(m_TimeHide)
        .AppendCallback([self] {
            if (!self) return;
            self->m_TimeShakeCam = 3;
            self->m_IsMoving = true;
        })
        .Append(engine::DOMoveY(*transform, m_OriginPosY, 10))
        .AppendCallback([self] {
            if (!self) return;
            self->SetMoving(false, false);
            self->Invoke("DoMoveAuto", 0.5f);
        });
    sequence->SetId(GetInstanceID());
    sequence->SetTargetAlive([self] { return static_cast<bool>(self); });
}

void MovableGround::StartMove(engine::Vec2 target, float speed) {
    // Only the height counts: at y 4 a target at y 4.15 is ignored, and a move already running
    // goes on.
    if (std::fabs(target.y - GetTransform()->GetPosition().y) <= 0.2f) return;
    m_TargetMove = target;
    m_SpeedMove = speed;
    m_MoveType = MoveType::ManualMove;
    m_CanMove = true;
    ManualMove();
}

void MovableGround::ManualMove() {
    SetMoving(true, true);
    // The earlier sequence carries the same id and is removed first, so that two moves don't pull
    // on one transform.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::Transform* transform = GetTransform();
    const engine::Vec3 here = transform->GetPosition();
    const float distance = engine::Vec2::Distance(XY(here), m_TargetMove);
    engine::Handle<MovableGround> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::DOMove(*transform, {m_TargetMove.x, m_TargetMove.y, here.z},
                                    m_SpeedMove > 0 ? distance / m_SpeedMove : 0))
        .AppendCallback([self] {
            if (self) self->SetMoving(false, false);
        });
    sequence->SetId(GetInstanceID());
    sequence->SetTargetAlive([self] { return static_cast<bool>(self); });
}

void MovableGround::StopMove() {
    m_CanMove = false;
    m_IsMoving = false;
    // The sequence is found by its id, while this call covers tweens registered on the transform
    // itself.
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::TweenManager::Instance().Kill(GetInstanceID());
}

// --- IcePlatform ---------------------------------------------------------------------------------------

void IcePlatform::Awake() {
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (m_FXBreak) m_FXBreak->GetGameObject()->SetActive(false);
}

void IcePlatform::OnDestroy() { engine::TweenManager::Instance().Kill(GetInstanceID()); }

void IcePlatform::OnTriggerEnter2D(engine::Collider2D& other) {
    // The IsInvoking test keeps a second touch within the 0.025 seconds from scheduling another
    // break.
    if (other.GetGameObject()->CompareTag(GameTag::HERO) && !IsInvoking("DoBreak")) Invoke("DoBreak", 0.025f);
}

void IcePlatform::DoBreak() {
    // Physics goes first, so the ice stops carrying the hero at once while the picture is still
    // fading.
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    if (m_Collider) m_Collider->SetEnabled(false);
    if (auto* sprite = m_SprIce.Get()) engine::DOFade(*sprite, 0, 0.25f)->SetId(GetInstanceID());
    if (m_FXBreak) {
        m_FXBreak->GetGameObject()->SetActive(true);
        m_FXBreak->Play();
    }
    // Two seconds outlast the 0.25 second fade and leave the particles time to play before the
    // object is switched off.
    Invoke("BreakFinish", 2);
}

void IcePlatform::BreakFinish() { GetGameObject()->SetActive(false); }

void IcePlatform::SetPositionToFloor() {
    const engine::Vec3 pos = GetTransform()->GetPosition();
    float y = 0;
    // Without a floor in reach the ice stays where it is, and the starting value of y is not used.
    if (FindFloorBelow({pos.x, pos.y}, y)) GetTransform()->SetPosition({pos.x, y, pos.z});
}
