#include "bosses/BossKindsComponents.h"

#include "bosses/BossDemolisher.h"
#include "bosses/BossSharky.h"
#include "engine/render/TrailRenderer.h"
#include "level/TrapDPS.h"
#include "engine/core/ComponentRegistry.h"
#include "enemies/EnemyFieldList.h"

void RegisterBossKindComponents() {
    auto demolisher = engine::RegisterComponent<BossDemolisher>("BossDemolisher");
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
}
