#include "level/LevelComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "level/WarningSingle.h"

void RegisterLevelComponents() {
    engine::RegisterComponent<WarningSingle>("WarningSingle")
        .Field("m_Anim", &WarningSingle::m_Anim)
        .Field("m_AnimName", &WarningSingle::m_AnimName);
}
