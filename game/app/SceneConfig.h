#pragma once
// The only way to change scene: the scene-name table and the two loads (behind the loading popup, or
// behind the full-screen loading screen with its progress bar). Both write the cached game data to the
// database as the load starts, while the old scene is still there. A name outside the table is logged
// and refused instead of leaving the player behind a loading screen that never goes.
#include <functional>
#include <string>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SceneConfig : public engine::Component {
public:
    static inline std::string SCENE_SPLASH = "SplashScreen";
    static inline std::string SCENE_CHECK_ASSETS = "SceneCheckAssets";
    static inline std::string SCENE_HOME = "Home";
    static inline std::string SCENE_EQUIPMENT = "SceneEquipment";
    static inline std::string SCENE_UPGRADE = "SceneUpgrade";
    static inline std::string SCENE_CHEST = "SceneChest";
    static inline std::string SCENE_INVENTORY = "SceneInventory";
    static inline std::string SCENE_SHOP = "SceneShop";
    static inline std::string SCENE_WORLD = "SceneWorld";
    static inline std::string SCENE_LOGIN = "SceneLogin";
    static constexpr const char* SCENE_STORY_MODE = "StoryMode";
    static constexpr const char* SCENE_EVENT = "SceneEvent";
    static constexpr const char* SCENE_LEADER_BOARD = "SceneLeaderboard";

    using ProgressCallback = std::function<void(float)>;
    using FinishCallback = std::function<void()>;

    bool m_ContinueRequestExist = false;

    static SceneConfig* getInstance();
    // Menus hold still most of the time: they are drawn at most kMenuFrameRate times a second, while a
    // run keeps the player's rate.
    static constexpr int kMenuFrameRate = 30;
    static int FrameRateFor(const std::string& sceneName, int playerRate);
    // Sets the frame pacer for the scene that has just started.
    static void ApplyFrameRateFor(const std::string& sceneName);
    static bool IsKnownScene(const std::string& sceneName);

    // Each answers false (logged) and changes nothing for a scene outside the table.
    static bool LoadScene(const std::string& sceneName, bool showLoading);
    static bool LoadSceneWithLoadingScreen(const std::string& sceneName, bool disableAds = false);
    bool LoadSceneAsync(const std::string& sceneName, ProgressCallback progress, FinishCallback finish);
    bool LoadSceneAsyncSimple(const std::string& sceneName, FinishCallback finish);
    static void GoToSplash();
    static std::string GetCurScene();
    void SetContinueRequest(bool existence) { m_ContinueRequestExist = existence; }

    // Opens the in-run settings popup in its continue form after a progress load while the continue
    // request is set; the in-run interface installs it.
    static inline engine::ConnectionPoint<void()> s_ShowContinueSettings{"SceneConfig.s_ShowContinueSettings", [] {}};

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadSceneSimple(std::string sceneName, FinishCallback finish);
    engine::Routine DoLoadSceneAsync(std::string sceneName, ProgressCallback progress, FinishCallback finish);
    static void Persist();

    static inline engine::Handle<SceneConfig> instance;
};
