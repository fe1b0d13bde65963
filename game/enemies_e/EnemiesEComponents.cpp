#include "enemies_e/EnemiesEComponents.h"

#include "enemies_e/E_BulletController.h"
#include "enemies_e/TriggerGround.h"
#include "engine/core/ComponentRegistry.h"

void RegisterEnemiesEComponents() {
    engine::RegisterComponent<E_BulletController>("E_BulletController");
    engine::RegisterComponent<TriggerGround>("TriggerGround")
        .Field("m_JustCheckGround", &TriggerGround::m_JustCheckGround)
        .Field("m_JumpCheck", &TriggerGround::m_JumpCheck)
        .Field("m_IgnorePlatform", &TriggerGround::m_IgnorePlatform);
}
