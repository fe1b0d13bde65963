/*
 * Runs five separate helpers around shooting: ejected casings, a laser beam, a brief shot line,
 * gore chunks and a key-driven bounce trial. Casings, lines and chunks are pooled: a static spawn
 * takes an object, gives it back if the expected component is absent, starts it, and leaves a
 * timer or fade to return it. As a pooled object carries state from its last use, the throw
 * methods reset it first. The beam instead creates its parts once, shows or hides them, and casts
 * a ray that both places its end and deals damage.
 */
#include "weapons/GunSideObjects.h"

#include <cmath>
#include <random>
#include <utility>

#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"
#include "weapons/DamModel.h"

namespace {
float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(GameUtils::Random()); }
engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
// Angle from the positive x axis, counterclockwise: (0, 1) gives 90 and (-1, 0) gives 180.
float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
}  // namespace

// ---------------------------------------------------------------- shell casing

std::mt19937& CartoucheController::SpinRandom() {
    // All casings draw from this one generator, which leaves the sequence of GameUtils::Random
    // untouched. The constant seed makes the run of throws repeat from one program start to the
    // next.
    static std::mt19937 rng(20261228u);
    return rng;
}

// Gives null when there is no prefab, the pool yields nothing or the object has no casing
// component, so callers have to test the result.
CartoucheController* CartoucheController::SpawnCartouche(const TemplatePtr& prefab, engine::Vec3 position,
                                                         MoveDirect fireDirect, engine::Transform* parent) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, position, parent);
    CartoucheController* casing = object ? object->GetComponent<CartoucheController>() : nullptr;
    if (!casing) {
        // Without this the unusable object would stay taken from the pool with nobody left to
        // return it.
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    // Clears the angle left by the previous spin.
    object->GetTransform()->SetRotationZ(0);
    // Set before the throw, which reads it to pick the side.
    casing->m_FireDirect = fireDirect;
    casing->ThrownCartouche();
    return casing;
}

// Undoes what landing and fading left behind: the landed flag, the disabled component, the body
// out of simulation and the alpha of 0.
void CartoucheController::ResetData() {
    m_Landed = false;
    SetEnabled(true);  // a landed casing stopped its physics steps
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) body->SetSimulated(true);
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) {
        engine::Color c = sprite->GetColor();
        c.a = 1;
        sprite->SetColor(c);
    }
}

void CartoucheController::ThrownCartouche() {
    ResetData();
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) {
        const float facing = DirectSign(m_FireDirect);
        std::mt19937& spin = SpinRandom();
        auto draw = [&spin](float low, float high) { return std::uniform_real_distribution<float>(low, high)(spin); };
        // Thrown backward and up. With a facing of 1, x lies between -1 and -1.5 and y between 3
        // and 3.5; the factor below stretches that to -2.5 to -4.5 and 7.5 to 10.5.
        const engine::Vec2 v{-facing * draw(1, 1.5f), draw(3, 3.5f)};
        body->SetVelocity(v * draw(2.5f, 3));
        body->SetAngularVelocity(static_cast<float>(std::uniform_int_distribution<int>(240, 359)(spin)));
    }
    // The callback runs seconds later, so it holds a handle and checks it instead of trusting a
    // raw this.
    engine::Handle<CartoucheController> self(this);
    auto disappear = [self] {
        if (CartoucheController* casing = self.Get()) casing->Dissappear();
    };
    const int id = GetGameObject()->GetInstanceID();
    // The fade alone, ending in the casing's return: every shot throws a casing that fades for seconds,
    // and a sequence around the fade would add its own step to each of its frames.
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) {
        engine::DOFade(*sprite, 0, kFadeSeconds)->OnComplete(std::move(disappear)).SetId(id);
        return;
    }
    // With no sprite to fade, a plain wait of the same length still brings the casing back to the
    // pool.
    auto wait = engine::Sequence::Create();
    wait->AppendInterval(kFadeSeconds).AppendCallback(std::move(disappear)).SetId(id);
}

void CartoucheController::Awake() { m_FloorMask = engine::LayerMask::GetMask({"Ground", "Platform"}); }

void CartoucheController::FixedUpdate() {
    if (m_Landed) return;
    engine::Rigidbody2D* body = m_RigidBody.Get();
    if (!body) return;
    const engine::Vec2 v = body->velocity();
    // A casing that rises or hangs at its peak cannot land, so the ray is spared.
    if (v.y >= 0) return;
    const engine::Vec3 p = GetTransform()->GetPosition();
    // Covers the fall of one step plus the resting gap, so a fast casing cannot skip through a
    // thin floor between steps. At -10 with a step of 0.02 that is 0.2 plus kRestHeight.
    const float reach = -v.y * engine::Time::fixedDeltaTime() + kRestHeight;
    // Casings fall on every step: their hits go through one list kept warm.
    static std::vector<engine::RaycastHit2D> hits;
    engine::Physics2D::RaycastAll({p.x, p.y}, {0, -1}, reach, m_FloorMask, hits);
    for (const engine::RaycastHit2D& hit : hits) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        m_Landed = true;
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        // Out of the simulation, gravity no longer pulls the casing off the height set next.
        body->SetSimulated(false);
        GetTransform()->SetPosition({p.x, hit.point.y + kRestHeight, p.z});
        // Most casings lie landed for seconds until they fade: with nothing left to do on a physics
        // step, the casing leaves the engine's step list until it is thrown again.
        SetEnabled(false);
        return;
    }
}

void CartoucheController::Dissappear() { engine::ObjectPool::Instance().Return(GetGameObject()); }

// ---------------------------------------------------------------- laser beam

void BeamController::InitLaserBeam() {
    // A missing prefab gives a null part; the code below tests each part before use, so a beam may
    // lack a flare or its line.
    auto make = [](const TemplatePtr& prefab) -> engine::GameObject* {
        return prefab ? engine::Instantiate(prefab, engine::Vec3{0, 0, 0}) : nullptr;
    };
    beamStart = make(beamStartPrefab);
    beamEnd = make(beamEndPrefab);
    beam = make(beamLineRendererPrefab);
    if (engine::GameObject* object = beam.Get()) line = object->GetComponent<engine::LineRenderer>();
    // Hides the new parts and clears isShooting, so the beam stays dark until StartShoot.
    EndShoot();
    for (engine::GameObject* flare : {beamStart.Get(), beamEnd.Get()})
        if (flare) flare->GetTransform()->SetLocalScale({kFlareScale, kFlareScale, kFlareScale});
}

void BeamController::Update() {
    if (HeroController* hero = mHero.Get()) SetDirect(hero->m_MoveDirect);
    if (isShooting) ShootBeamInDir(GetTransform()->GetPosition(), {DirectSign(direct), 0, 0});
}

void BeamController::SetDirect(MoveDirect d) {
    direct = d;
    // A beam may name itself as its chained beam; without the second test this call would recurse
    // without end.
    if (BeamController* chained = subBeam.Get(); chained && chained != this) chained->SetDirect(d);
    ShootBeamInDir(GetTransform()->GetPosition(), {DirectSign(d), 0, 0});
}

// Stretches the beam from start to what the ray hits, or to full length, and damages an enemy
// found there. The ray follows the direct field while dir only sets the full-length end, so the
// two have to agree: SetDirect stores direct before it calls this.
void BeamController::ShootBeamInDir(engine::Vec3 start, engine::Vec3 dir) {
    if (engine::LineRenderer* renderer = line.Get()) {
        renderer->SetPositionCount(2);
        renderer->SetPosition(0, start);
    }
    if (engine::GameObject* flare = beamStart.Get()) flare->GetTransform()->SetPosition(start);
    engine::Vec3 end = GetTransform()->GetPosition() + dir * maxLenght;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(XY(start), {DirectSign(direct), 0}, maxLenght);
    // While not shooting, a hit neither shortens the beam nor hurts anyone.
    if (hit.collider && isShooting) {
        end = {hit.point.x, hit.point.y, start.z};
        if (ZombieController* enemy = hit.collider->GetGameObject()->GetComponent<ZombieController>()) {
            DamModel record;
            record.m_Dam = kBeamDamage;
            record.m_DamType = DamType::Bullet;
            record.m_ImpactDirect = (hit.point - XY(start)).Normalized();
            record.m_Knockback = 0;
            // A new id per cast makes each one a separate damage event, so a target that took the
            // last one can take this one too.
            if (InGameManager* manager = InGameManager::getInstance()) record.m_InstanceID = manager->GenDamInstanceID();
            enemy->DoHitted(record, {0, 0});
        }
    }
    m_End = end;
    if (engine::GameObject* flare = beamEnd.Get()) flare->GetTransform()->SetPosition(end);
    const engine::Vec2 along = XY(end - start);
    if (engine::GameObject* flare = beamStart.Get()) flare->GetTransform()->SetRotationZ(Degrees(along));
    // The end flare faces back along the beam: for a beam pointing right the start flare is at 0
    // degrees and this one at 180.
    if (engine::GameObject* flare = beamEnd.Get()) flare->GetTransform()->SetRotationZ(Degrees(along) + 180);
    if (engine::LineRenderer* renderer = line.Get()) {
        renderer->SetPosition(1, end);
        // Repeats the texture by length instead of stretching it: a beam 6 long with a
        // textureLengthScale of 3 shows it twice.
        renderer->SetTextureScale({along.Length() / textureLengthScale, 1});
        const engine::Vec2 offset = renderer->GetTextureOffset();
        renderer->SetTextureOffset({offset.x - engine::Time::deltaTime() * textureScrollSpeed, offset.y});
    }
}

void BeamController::StartShoot() {
    // Walks the chain of beams; a link that is null or points at its own beam ends the walk.
    for (BeamController* b = this; b; b = b->subBeam.Get() == b ? nullptr : b->subBeam.Get()) {
        for (engine::GameObject* part : {b->beamStart.Get(), b->beam.Get(), b->beamEnd.Get()})
            if (part) part->SetActive(true);
        b->isShooting = true;
    }
}

void BeamController::EndShoot() {
    for (BeamController* b = this; b; b = b->subBeam.Get() == b ? nullptr : b->subBeam.Get()) {
        for (engine::GameObject* part : {b->beamStart.Get(), b->beam.Get(), b->beamEnd.Get()})
            if (part) part->SetActive(false);
        b->isShooting = false;
    }
}

// ---------------------------------------------------------------- shot line

BulletLine* BulletLine::Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec3 position,
                              MoveDirect fireDirect) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, position);
    BulletLine* shot = object ? object->GetComponent<BulletLine>() : nullptr;
    if (!shot) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    shot->CastLine(fireDirect);
    return shot;
}

void BulletLine::CastLine(MoveDirect fireDirect) {
    m_FireDirect = fireDirect;
    UpdateLine();
    // Armed outside UpdateLine, so a shot without a line controller still goes back to the pool.
    Invoke("Disappear", kLife);
}

// Places both ends once, at the cast: with a length of 5 and a direction sign of -1 the end lies 5
// to the left of the object.
void BulletLine::UpdateLine() {
    LineController* lineController = m_LineController.Get();
    if (!lineController) return;
    const engine::Vec3 from = GetTransform()->GetPosition();
    if (engine::GameObject* start = lineController->m_PointStart.Get()) start->GetTransform()->SetPosition(from);
    if (engine::GameObject* end = lineController->m_PointEnd.Get())
        end->GetTransform()->SetPosition(from + engine::Vec3{length * DirectSign(m_FireDirect), 0, 0});
}

void BulletLine::Disappear() { engine::ObjectPool::Instance().Return(GetGameObject()); }

// ---------------------------------------------------------------- gore chunk

BrainEffectController* BrainEffectController::Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab,
                                                    engine::Vec3 position, float strength) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, position);
    BrainEffectController* chunk = object ? object->GetComponent<BrainEffectController>() : nullptr;
    if (!chunk) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    chunk->ThrowBrain(strength);
    return chunk;
}

// Puts a chunk back into its flying state, then throws it with a random size, gravity and speed;
// strength scales the speed alone.
void BrainEffectController::ThrowBrain(float strength) {
    m_Disappearing = false;
    const float scale = Uniform(0.5f, 1);
    GetTransform()->SetLocalScale({scale, scale, scale});
    IS_LANDED = false;
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    // Brings back the colour, alpha included, that the last fade drove to 0.
    if (engine::SpriteRenderer* landing = m_StateLanding.Get()) landing->SetColor(m_Color);
    // Otherwise the first Update would turn the sprite along the jump from where the chunk last
    // lay.
    oldPos = GetTransform()->GetPosition();
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) {
        body->SetSimulated(true);
        body->SetGravityScale(Uniform(2, 4));
        const float a = Uniform(0, 2 * engine::kPi);
        // The root spreads the draws evenly over a disc: a draw of 0.25 gives radius 0.5, and the
        // inner half of the radius holds a quarter of the area.
        const float r = std::sqrt(Uniform(0, 1));
        engine::Vec2 v = engine::Vec2{std::cos(a) * r, std::sin(a) * r} * (Uniform(10, 20) * strength);
        v.y = std::abs(v.y);  // always thrown upward
        body->SetVelocity(v);
    }
    if (engine::SpriteRenderer* flying = m_StateFlying.Get()) flying->SetEnabled(true);
    if (engine::SpriteRenderer* landing = m_StateLanding.Get()) landing->SetEnabled(false);
    // A timer from an earlier throw would cut this life short. The new one covers a chunk that
    // never touches ground.
    CancelInvoke("Disappear");
    Invoke("Disappear", kLifeSeconds);
    // Trail points from the previous use would otherwise draw a streak to the new position.
    if (engine::TrailRenderer* trail = m_TrailRender.Get()) trail->Clear();
}

void BrainEffectController::Update() {
    if (IS_LANDED) return;
    const engine::Vec3 now = GetTransform()->GetPosition();
    // Without movement there is no heading; atan2 of two zeros would snap the sprite to 0 degrees.
    if (now.x == oldPos.x && now.y == oldPos.y) return;
    const engine::Vec2 moved = XY(now - oldPos);
    oldPos = now;
    if (engine::SpriteRenderer* flying = m_StateFlying.Get()) flying->GetTransform()->SetRotationZ(Degrees(moved));
}

void BrainEffectController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    // Just the first touch of ground or platform counts; later contacts of a landed chunk are
    // ignored.
    if (IS_LANDED || !(object->CompareTag("Ground") || object->CompareTag("Platform"))) return;
    IS_LANDED = true;
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) body->SetSimulated(false);
    if (engine::SpriteRenderer* flying = m_StateFlying.Get()) flying->SetEnabled(false);
    if (engine::SpriteRenderer* landing = m_StateLanding.Get()) landing->SetEnabled(true);
    Disappear();
}

void BrainEffectController::Disappear() {
    // Landing and the life timer both lead here. The flag lets one of them build the sequence, so
    // the chunk is returned once per throw.
    if (m_Disappearing) return;
    m_Disappearing = true;
    CancelInvoke("Disappear");
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) body->SetSimulated(false);
    engine::Handle<BrainEffectController> self(this);
    auto sequence = engine::Sequence::Create();
    // The wait and the fade take 2 to 3 seconds each, so the chunk goes back 4 to 6 seconds after
    // this call.
    sequence->AppendInterval(Uniform(2, 3));
    if (engine::SpriteRenderer* landing = m_StateLanding.Get()) sequence->Append(engine::DOFade(*landing, 0, Uniform(2, 3)));
    else sequence->AppendInterval(Uniform(2, 3));
    sequence->AppendCallback([self] {
        if (BrainEffectController* chunk = self.Get()) engine::ObjectPool::Instance().Return(chunk->GetGameObject());
    });
    sequence->SetId(GetGameObject()->GetInstanceID());
}

void BrainEffectController::SetColor(engine::Color color) {
    // Remembered because ThrowBrain repaints the landing sprite from it on the next throw.
    m_Color = color;
    if (engine::SpriteRenderer* flying = m_StateFlying.Get()) flying->SetColor(color);
    if (engine::SpriteRenderer* landing = m_StateLanding.Get()) landing->SetColor(color);
    if (engine::TrailRenderer* trail = m_TrailRender.Get()) {
        trail->SetStartColor(color);
        trail->SetEndColor(color);
    }
}

// ---------------------------------------------------------------- bounce test

void BouncingBullet::Start() {
    if (!m_Rigibody) m_Rigibody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
}

void BouncingBullet::Update() {
    const engine::Input& input = engine::Input::Instance();
    if (engine::GameObject* center = m_ShotDirCenter.Get()) {
        engine::Transform* t = center->GetTransform();
        // Turns by a fixed angle per frame while held; holding both keys cancels out.
        if (input.GetKey(engine::KeyCode::X)) t->SetRotationZ(t->GetRotationZ() - kTurnDegrees);
        if (input.GetKey(engine::KeyCode::Z)) t->SetRotationZ(t->GetRotationZ() + kTurnDegrees);
    }
    // Key presses are read per frame but velocity is set on a physics step, so the flag carries
    // the press over until the next step.
    if (input.GetKeyDown(engine::KeyCode::C)) m_GiveVelocity = true;
}

void BouncingBullet::FixedUpdate() {
    if (!m_GiveVelocity) return;
    // Cleared before the checks below, so a press made while an object is missing is dropped, not
    // saved up.
    m_GiveVelocity = false;
    engine::Rigidbody2D* body = m_Rigibody.Get();
    engine::GameObject* center = m_ShotDirCenter.Get();
    engine::GameObject* aim = m_ShotDirObj.Get();
    if (!body || !center || !aim) return;
    // Normalizing leaves only the direction, so the distance between aim and centre does not
    // change the speed.
    body->SetVelocity(XY(aim->GetTransform()->GetPosition() - center->GetTransform()->GetPosition()).Normalized() * kShotSpeed);
}
