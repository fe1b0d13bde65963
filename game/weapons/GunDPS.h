#pragma once
// Damage zones carried by the gun: an area that, while switched on, hurts every enemy inside it at a
// fixed interval with one damage event per tick. The flame gun of the flame perk is the one kind; the
// blizzard gun is a bullet kind that adds nothing to the base bullet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "weapons/BulletController.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

class AudioSource;
class HeroController;

class GunDPS : public engine::Component {
public:
    ENGINE_METHODS(GunDPS, engine::Component, {"EnableDam", &GunDPS::EnableDamByName})

    engine::Handle<engine::Collider2D> m_Collider;
    float timeCheckDam = 0;
    float m_TimeStep = 0.5f;
    engine::Handle<HeroController> m_Hero;
    bool IS_DMG_OVER_WALL = false;

    virtual void SetHero(HeroController* hero) { m_Hero = hero; }
    virtual void EnableDam();
    virtual void DisableDam();
    void Update() override { CheckDam(false); }
    virtual void CheckDam(bool forceCheck);
    // Walls block the damage unless the zone is set to reach over them; drop-through platforms never do.
    bool CheckCanDamOverWall(float x, float y);
    bool IsOn() const;

private:
    void EnableDamByName() { EnableDam(); }
};

class FireThrowerGun : public GunDPS {
public:
    engine::Handle<engine::ParticleSystem> m_FXFire;
    engine::Handle<AudioSource> m_SoundFlameLoop;

    void EnableDam() override;
    void DisableDam() override;
    void OnDestroy() override { DisableDam(); }
};

class BlizzardGun : public BulletController {};
