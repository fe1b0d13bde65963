#pragma once
// Small objects beside the hero's bullets: the spent shell thrown from the gun on every main shot, and
// objects that act wherever a scene or template places them: a continuous laser beam, a short shot
// line, a flying gore chunk, a keyboard bounce test and a plain bullet record.
#include <cstdint>
#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/PhysicsTypes.h"
#include "hero/HeroTypes.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine
class HeroController;
class LineController;
class WeaponModel;

class CartoucheController : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    static constexpr float kFadeSeconds = 3;

    // The casings' throw and spin draw from their own generator: a casing is thrown on every main shot,
    // and drawing from the fight's source would shift every draw of the fight after it. Seeded with a
    // fixed value, so a run repeats casing for casing; a repeatable run may seed it with its own seed.
    static std::mt19937& SpinRandom();
    static void SeedSpinRandom(uint32_t seed) { SpinRandom().seed(seed); }

    // Half the casing's height: where it rests above the floor it lands on.
    static constexpr float kRestHeight = 0.03f;

    MoveDirect m_FireDirect = MoveDirect::Right;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::SpriteRenderer> m_Sprite;
    bool m_Landed = false;
    // What a falling casing lands on, looked up once: the fall is tested on every physics step.
    engine::LayerMask m_FloorMask;

    // The casing has no collider: every fixture added to the physics world reorders the contacts of
    // every other body, which would change the fights. It falls under its body's gravity and comes to
    // rest on the first ground or platform its fall crosses, found by a ray.
    void Awake() override;
    void FixedUpdate() override;

    // A casing from the template's pool at the position, thrown up and back from the facing; none
    // without a template.
    static CartoucheController* SpawnCartouche(const TemplatePtr& prefab, engine::Vec3 position, MoveDirect fireDirect,
                                               engine::Transform* parent = nullptr);
    void ThrownCartouche();
    void ResetData();
    void Dissappear();
};

class BeamController : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    static constexpr float kBeamDamage = 5;
    static constexpr float kFlareScale = 0.5f;

    TemplatePtr beamLineRendererPrefab, beamStartPrefab, beamEndPrefab;
    engine::Handle<engine::GameObject> beamStart, beam, beamEnd;
    engine::Handle<engine::LineRenderer> line;
    float textureScrollSpeed = 8;
    float textureLengthScale = 3;
    MoveDirect direct = MoveDirect::Right;
    bool isShooting = false;
    engine::Handle<HeroController> mHero;
    engine::Handle<BeamController> subBeam;
    float maxLenght = 15;

    void Start() override { InitLaserBeam(); }
    void Update() override;
    void InitLaserBeam();
    void StartShoot();
    void EndShoot();
    void SetDirect(MoveDirect d);
    void ShootBeamInDir(engine::Vec3 start, engine::Vec3 dir);
    // Where the beam ends now (its last cast).
    engine::Vec3 EndPoint() const { return m_End; }

private:
    engine::Vec3 m_End;
};

class BulletLine : public engine::Component {
public:
    ENGINE_METHODS(BulletLine, engine::Component, {"Disappear", &BulletLine::Disappear})
    static constexpr float kLife = 0.1f;

    float length = 10;
    engine::Handle<LineController> m_LineController;
    MoveDirect m_FireDirect = MoveDirect::Right;

    static BulletLine* Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec3 position,
                             MoveDirect fireDirect);
    void CastLine(MoveDirect fireDirect);
    void UpdateLine();
    void Disappear();
};

class BrainEffectController : public engine::Component {
public:
    ENGINE_METHODS(BrainEffectController, engine::Component, {"Disappear", &BrainEffectController::Disappear})
    static constexpr float kLifeSeconds = 5;

    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::SpriteRenderer> m_StateFlying, m_StateLanding;
    engine::Handle<engine::TrailRenderer> m_TrailRender;
    bool IS_LANDED = false;
    engine::Vec3 oldPos;
    engine::Color m_Color;

    static BrainEffectController* Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec3 position,
                                        float strength);
    void ThrowBrain(float strength);
    void SetColor(engine::Color color);
    void Disappear();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool m_Disappearing = false;
};

class BouncingBullet : public engine::Component {
public:
    static constexpr float kTurnDegrees = 5, kShotSpeed = 15;
    engine::Handle<engine::GameObject> m_ShotDirCenter, m_ShotDirObj;
    engine::Handle<engine::Rigidbody2D> m_Rigibody;
    bool m_GiveVelocity = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

// A plain bullet record: a gun, a speed and a life.
struct BulletModel {
    std::shared_ptr<WeaponModel> m_Gun;
    float m_MoveSpeed = 10;
    float m_TimeLife = 1;
};
