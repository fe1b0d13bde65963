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
    engine::RegisterComponent<SceneStoryMode>("SceneStoryMode")
        .Field("m_WallLeft", &SceneStoryMode::m_WallLeft)
        .Field("m_WallRight", &SceneStoryMode::m_WallRight)
        .Field("m_WallTop", &SceneStoryMode::m_WallTop)
        .Field("m_WallBottom", &SceneStoryMode::m_WallBottom);
    engine::RegisterComponent<GameDataManager>("GameDataManager")
        .Field("m_GameMode", &GameDataManager::m_GameMode)
        .Field("m_Difficulty", &GameDataManager::m_Difficulty);
    GamePrefabManager::s_IsPvP = &GameDataManager::IsPvP;
}
