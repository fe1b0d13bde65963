/*
 * Tells the engine about the tutorial popup and the two volume types, tying each field name to the
 * member that receives its value.
 */
#include "tutorial/TutorialComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Text.h"
#include "tutorial/InGameTutorialController.h"
#include "tutorial/TutorialVolumes.h"

void RegisterInRunTutorialComponents() {
    // Just the three object references are registered; the hero, the current step and the start
    // times are set while running.
    engine::RegisterComponent<InGameTutorialController>("InGameTutorialController")
        .Field("m_Tut_HoldDevice", &InGameTutorialController::m_Tut_HoldDevice)
        .Field("m_LbTapToContinue", &InGameTutorialController::m_LbTapToContinue)
        .Field("m_AnimTut", &InGameTutorialController::m_AnimTut);
    // m_Triggered and m_Hero are left out because Fire sets them when a hero walks in.
    engine::RegisterComponent<TutTrigger>("TutTrigger")
        .Field("m_TutCode", &TutTrigger::m_TutCode)
        .Field("m_TriggerPhase", &TutTrigger::m_TriggerPhase)
        .Field("m_Collider", &TutTrigger::m_Collider)
        .Field("m_DelayTime", &TutTrigger::m_DelayTime)
        .Field("CAN_LOOP", &TutTrigger::CAN_LOOP)
        .Field("m_IsLockControl", &TutTrigger::m_IsLockControl);
    engine::RegisterComponent<TipTrigger>("TipTrigger")
        .Field("m_TipCode", &TipTrigger::m_TipCode)
        .Field("m_Collider", &TipTrigger::m_Collider)
        .Field("m_TimeShow", &TipTrigger::m_TimeShow)
        .Field("FORCE_SHOW", &TipTrigger::FORCE_SHOW);
}
