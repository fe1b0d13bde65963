#pragma once
// A pooled blast: an explosion at a point that, a moment after it goes off, hurts every enemy and every
// shootable object within its radius once (one damage event for the whole blast), then plays out and
// goes back to its pool. Kill blasts of the hero's perks, firecrackers and exploding blocks use it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/DamTypes.h"

namespace engine {
class ParticleSystem;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class AOEDamFX : public engine::Component {
public:
    ENGINE_METHODS(AOEDamFX, engine::Component, {"CheckDamAOE", &AOEDamFX::CheckDamAOE},
                   {"EndMove", &AOEDamFX::EndMove}, {"DoDisappear", &AOEDamFX::DoDisappear})

    static constexpr float kCheckDelay = 0.15f;
    static constexpr float kDisappearDelay = 1;
    static constexpr int kSortingOrder = 121;
    // The value every status effect of a blast carries into the enemy's record.
    static constexpr float kEffectValue = 2;

    float m_Dmg = 0;
    DamEffect m_DamEffect = DamEffect::Normal;
    bool IS_ACTIVE = false;
    float m_AOERange = 4;
    float m_TimeLife = 3;
    bool m_IsCustomFX = false;
    std::string m_CurAnimName;
    bool REQUIRE_SHAKE_CAM = false;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::ParticleSystem> m_ParticleFX;
    int32_t m_DamInstanceID = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void UpdateRenderOrder();
    virtual void ResetData();
    virtual void DoBoom(float dam, engine::Vec3 pos, DamEffect damEffect);
    virtual void ForceDestroy();
    virtual void EndMove();
    void CheckDamAOE();
    void DoDisappear();
};
