#pragma once
// The short visual effects of a shot: the muzzle flash at the gun, the burst where a bullet hits an enemy
// and the splash where it hits ground. Each plays one animation named after the gun's bullet colour,
// turned along the shot, and returns itself to its pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "weapons/WeaponModel.h"

namespace engine {
class ParticleSystem;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

enum class EnemyBulletColor : int32_t { Default = 0 };

class GunEffect : public engine::Component {
public:
    // Seconds after its start at which an effect goes back to its pool.
    static constexpr float kReleaseSeconds = 0.75f;

    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    WeaponModel::BulletColor m_BulletColor = WeaponModel::BulletColor::orange;
    WeaponModel::BulletSize m_BulletSize = WeaponModel::BulletSize::small;
    WeaponModel::BulletType m_BulletType = WeaponModel::BulletType::repeater;
    engine::Handle<engine::ParticleSystem> m_Particle;
    bool m_IsCustomFX = false;
    std::string m_CurAnimName;

    virtual void StartEffect(engine::Vec3 direction, WeaponModel::BulletColor color, bool isLoop);
    virtual void StartEffect(engine::Vec3 direction, EnemyBulletColor color, bool isLoop);
    virtual void UpdateRenderOrder();
    void ForceDestroy();
    // Waits `wait` seconds of game time, then ForceDestroy: a caller's own, longer hold on an effect.
    engine::Routine IDeleteObject(float wait);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Counts down to the release (no timer object per effect).
    void Update() override;

private:
    void Play(engine::Vec3 direction, const char* animation, bool isLoop, bool emptyTracks);
    float m_ReleaseIn = -1;
};

class GunDamEffect : public GunEffect {};
class GunImpactEffect : public GunEffect {};
class VoltraneEffect : public GunEffect {};
