#include "run/RunComponents.h"

#include "content/GamePrefabManager.h"
#include "engine/core/ComponentRegistry.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"

void RegisterRunComponents() {
    engine::RegisterComponent<InGameManager>("InGameManager");
    engine::RegisterComponent<InGameBase>("InGameBase");
    engine::RegisterComponent<SceneStoryMode>("SceneStoryMode");
    engine::RegisterComponent<GameDataManager>("GameDataManager")
        .Field("m_GameMode", &GameDataManager::m_GameMode)
        .Field("m_Difficulty", &GameDataManager::m_Difficulty);
    GamePrefabManager::s_IsPvP = &GameDataManager::IsPvP;
}
