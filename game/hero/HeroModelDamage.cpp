// The hero record's damage rates for status effects and kill blasts.
#include "hero/HeroModel.h"
#include "weapons/DamModel.h"

// The effect argument is ignored: 40 damage ticks for 10, whatever the status.
float HeroModel::CalcDam_Effect(DamEffect /*effect*/) const {
    return 0.25f * m_Dmg;
}

// Stat factors start at 0, so with 200 damage and no kill-blast stats a Fire blast deals 0, while
// an effect without its own case deals 50.
float HeroModel::KillBlastFactor(DamEffect effect) const {
    switch (effect) {
        case DamEffect::Fire:
            return m_Stat_KillFX_AOE_Fire;
        case DamEffect::Ice:
            return m_Stat_KillFX_AOE_Ice;
        case DamEffect::Poison:
            return m_Stat_KillFX_AOE_Poison;
        case DamEffect::Electric:
            return m_Stat_KillFX_AOE_Electric;
        case DamEffect::Normal:
            return m_Stat_KillFX_AOE;
        default:
            return 0.25f;
    }
}

float HeroModel::CalcDam_Kill_AOEEffect(DamEffect effect) const {
    return m_Dmg * KillBlastFactor(effect);
}
