/*
 * Ties component names and field names, given as text, to the boss classes and their members, so
 * that templates can fill them in. The four bosses pass through the shared enemy field helper
 * before adding their own fields, while the warning marker is registered directly.
 */
#include "bosses/BossKindsComponents.h"

#include "bosses/BossDemolisher.h"
#include "bosses/BossSharky.h"
#include "bosses/BossTheHeart.h"
#include "engine/audio/Audio.h"
#include "bosses/CannonWarning.h"
#include "bosses/PiratesCaptain.h"
#include "engine/ui/Rotator.h"
#include "engine/render/TrailRenderer.h"
#include "level/TrapDPS.h"
#include "engine/core/ComponentRegistry.h"
#include "enemies/EnemyFieldList.h"

void RegisterBossKindComponents() {
    auto demolisher = engine::RegisterComponent<BossDemolisher>("BossDemolisher");
    // Each pair holds a text name and a member pointer. The compiler checks only the pointer, so a
    // mistyped or outdated text still builds.
    EnemyFields(demolisher)
        .Field("m_SawDamBox", &BossDemolisher::m_SawDamBox)
        .Field("m_TimeFlameThrower", &BossDemolisher::m_TimeFlameThrower)
        .Field("m_AnimFootstepLeft", &BossDemolisher::m_AnimFootstepLeft)
        .Field("m_AnimFootstepRight", &BossDemolisher::m_AnimFootstepRight)
        .Field("m_ParticleDieFX", &BossDemolisher::m_ParticleDieFX)
        .Field("m_FireThrower", &BossDemolisher::m_FireThrower)
        .Field("m_TrailSlash", &BossDemolisher::m_TrailSlash);
    auto sharky = engine::RegisterComponent<BossSharky>("BossSharky");
    EnemyFields(sharky)
        .Field("m_DamBox", &BossSharky::m_DamBox)
        .Field("m_DiveMoveSpeed", &BossSharky::m_DiveMoveSpeed);
    auto heart = engine::RegisterComponent<BossTheHeart>("BossTheHeart");
    // The spelling "m_AnimRotatioMachine" is the same in the text and the member. Renaming the
    // member does not change the text, which has to go on matching the templates.
    EnemyFields(heart)
        .Field("m_AnimRotatioMachine", &BossTheHeart::m_AnimRotatioMachine)
        .Field("m_SmokeParticle1", &BossTheHeart::m_SmokeParticle1)
        .Field("m_SmokeParticle2", &BossTheHeart::m_SmokeParticle2)
        .Field("m_FakeHeartParent", &BossTheHeart::m_FakeHeartParent)
        .Field("m_RotationMachine", &BossTheHeart::m_RotationMachine)
        .Field("m_Rotation", &BossTheHeart::m_Rotation)
        .Field("m_ParticleDieFX", &BossTheHeart::m_ParticleDieFX)
        .Field("m_SoundBeat", &BossTheHeart::m_SoundBeat);
    auto captain = engine::RegisterComponent<PiratesCaptain>("PiratesCaptain");
    EnemyFields(captain)
        .Field("m_BulletData", &PiratesCaptain::m_BulletData)
        .Field("m_PrefCannon", &PiratesCaptain::m_PrefCannon)
        .Field("m_PrefKeg", &PiratesCaptain::m_PrefKeg)
        .Field("m_PrefBladeWave", &PiratesCaptain::m_PrefBladeWave)
        .Field("m_CannonWarning", &PiratesCaptain::m_CannonWarning);
    // The marker is a plain component, not an enemy, so it takes no enemy fields and lists its
    // single one here.
    engine::RegisterComponent<CannonWarning>("CannonWarning").Field("m_AnimWarning", &CannonWarning::m_AnimWarning);
}
