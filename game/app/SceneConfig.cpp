/*
 * Loads the game's scenes by name and saves the game data around each change. Requests are checked
 * against a fixed list first, and an unknown name is refused before anything else happens.
 * LoadScene uses the small loading popup, LoadSceneWithLoadingScreen hands over to the full
 * loading screen, and LoadSceneAsync reports progress to its caller. The waiting itself is done by
 * coroutines on the single SceneConfig component, which getInstance creates when needed.
 */
#include "app/SceneConfig.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/PopupLoading.h"
#include "app/ScreenLoading.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "data/DBHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

SceneConfig* SceneConfig::getInstance() {
    if (!instance) {
        engine::GameObject* host = engine::GameObject::Create("SceneConfig");
        SceneConfig* created = host->AddComponent<SceneConfig>();
        if (!instance) instance = created;
    }
    return instance.Get();
}

void SceneConfig::Awake() {
    singleton_detail::Register<SceneConfig>(instance, this);
}

void SceneConfig::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool SceneConfig::IsKnownScene(const std::string& sceneName) {
    // The comparison is exact, including case. A new scene must be added to this table as well, or
    // each load of it is refused with an error.
    const std::array<std::string, 13> table = {
        SCENE_SPLASH,     SCENE_CHECK_ASSETS, SCENE_HOME,        SCENE_EQUIPMENT, SCENE_UPGRADE,
        SCENE_CHEST,      SCENE_INVENTORY,    SCENE_SHOP,        SCENE_WORLD,     SCENE_LOGIN,
        SCENE_STORY_MODE, SCENE_EVENT,        SCENE_LEADER_BOARD};
    for (const std::string& name : table)
        if (name == sceneName) return true;
    engine::LogError("SceneConfig: '{}' is not a scene of the game; the load is refused", sceneName);
    return false;
}

int SceneConfig::FrameRateFor(const std::string& sceneName, int playerRate) {
    // Story mode runs at the player's own rate. Elsewhere kMenuFrameRate is an upper limit, so a
    // player rate below it is kept.
    if (sceneName == SCENE_STORY_MODE) return playerRate;
    return std::min(playerRate, kMenuFrameRate);
}

void SceneConfig::ApplyFrameRateFor(const std::string& sceneName) {
    GameConfigManager::ApplyFrameRate()(FrameRateFor(sceneName, GamePlayerPrefs::GetConfigFPS()));
}

void SceneConfig::Persist() {
    DBHelper::PersitGameData();
}

bool SceneConfig::LoadScene(const std::string& sceneName, bool showLoading) {
    if (!IsKnownScene(sceneName)) return false;
    // A scene left while paused or slowed would otherwise pass its time scale on to the next one.
    // A refused name has already returned, so it leaves the scale alone.
    engine::Time::SetTimeScale(1.0f);
    if (showLoading) PopupLoading::Show("Loading");
    // The hide runs whether or not this call showed the popup, so one raised earlier by other code
    // is closed too.
    getInstance()->LoadSceneAsyncSimple(sceneName, [] { PopupLoading::Hide(); });
    Persist();
    return true;
}

bool SceneConfig::LoadSceneWithLoadingScreen(const std::string& sceneName, bool disableAds) {
    if (!IsKnownScene(sceneName)) return false;
    ScreenLoading* screen = ScreenLoading::getInstance();
    if (screen) screen->LoadScene(sceneName, disableAds);
    Persist();
    return true;
}

bool SceneConfig::LoadSceneAsync(const std::string& sceneName, ProgressCallback progress,
                                 FinishCallback finish) {
    if (!IsKnownScene(sceneName)) return false;
    StartCoroutine(DoLoadSceneAsync(sceneName, std::move(progress), std::move(finish)));
    Persist();
    return true;
}

bool SceneConfig::LoadSceneAsyncSimple(const std::string& sceneName, FinishCallback finish) {
    if (!IsKnownScene(sceneName)) return false;
    // Does not save, unlike the other loaders; LoadScene does that itself after calling this.
    StartCoroutine(LoadSceneSimple(sceneName, std::move(finish)));
    return true;
}

void SceneConfig::GoToSplash() {
    LoadScene(SCENE_SPLASH, true);
}

std::string SceneConfig::GetCurScene() {
    return engine::SceneManager::Instance().GetActiveScene().name;
}

// The name is taken by value because the coroutine goes on after the caller's string may be gone.
engine::Routine SceneConfig::LoadSceneSimple(std::string sceneName, FinishCallback finish) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::Instance().LoadSceneAsync(sceneName);
    while (!op->isDone) co_await engine::NextFrame();
    SimpleLog::Log("load done");
    if (finish) finish();
}

engine::Routine SceneConfig::DoLoadSceneAsync(std::string sceneName, ProgressCallback progress,
                                              FinishCallback finish) {
    // Capturing by reference works because progress is a by-value parameter and lives in the
    // coroutine's frame as long as this lambda.
    auto report = [&progress](float value) {
        if (progress) progress(value);
    };
    SimpleLog::Log("Do Load Scene", sceneName);
    const float fakeDuration = 0.1f;
    const float endTime = engine::Time::time() + fakeDuration;
    const float frequency = 5;
    const float fakeStep = 10;
    float percent = 0;
    report(0);
    // Shows some movement before the real load begins. Each wait is 0.1 / 5 = 0.02 s and adds 10
    // points, so about five steps reach 50; slower frames fit fewer steps and reach less.
    while (engine::Time::time() < endTime) {
        percent += fakeStep;
        SimpleLog::Log("Loading Scene: progress ", percent);
        report(percent / 100.0f);
        co_await engine::WaitForSeconds(fakeDuration / frequency);
    }
    // The real load gets whatever the first phase left over, so the bar continues from where it
    // stands without a jump.
    const float realShare = 100 - percent;
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::Instance().LoadSceneAsync(sceneName);
    while (!op->isDone) {
        // With 50 points already shown and the load half done, this gives 50 + 0.5 * 50 = 75,
        // reported as 0.75.
        const float combined = (100 - realShare) + op->progress * realShare;
        SimpleLog::Log("Loading Scene 2: real ", op->progress, " fake: ", percent);
        SimpleLog::Log("Loading Scene 2: progress ", combined);
        // From 0.9 upward the bar is reported as full: a load at 0.9 gives 95 points and is passed
        // on as 1. The finish callback, not a progress of 1, therefore marks the end.
        report(combined / 100.0f >= 0.9f ? 1.0f : combined / 100.0f);
        co_await engine::NextFrame();
    }
    SimpleLog::Log("load done");
    // The continue request is answered once: later loads of the same session do not reopen the popup.
    if (m_ContinueRequestExist) {
        // Lowered before the call, so a load started from inside it does not ask again.
        m_ContinueRequestExist = false;
        s_ShowContinueSettings();
    }
    if (finish) finish();
}
