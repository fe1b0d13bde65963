#pragma once
// The guided-tutorial runner: plays at most one tutorial at a time from the tutorial tables, one step after
// the other through the tutorial mask popup, follows the player across scene loads and records a closed
// tutorial as done in the player's user data ("tut_" + name code). All state is static and lives for the
// app; it is not saved, so a tutorial cut off by quitting starts again from its first step.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "data/DBTable.h"

class DBTutorial;
class DBTutorialAction;

class TutorialMgr {
public:
    using Action = std::function<void()>;

    static constexpr const char* ACTION_SPEAK = "speak";
    static constexpr const char* ACTION_CLICK = "click";
    static constexpr const char* ACTION_WAIT = "wait";
    static constexpr const char* DONE_KEY_PREFIX = "tut_";

    static inline std::shared_ptr<DBTutorial> _currentTutorial;
    static inline RowList<DBTutorialAction> listAction;
    static inline int actionIndex = 0;
    static inline Action OnTutorialStart;
    static inline Action OnTutorialFinsh;
    static inline std::string prevScene;
    static inline std::string currentScene;

    // Stores both callbacks for the next tutorial.
    static void SetupCallback(Action onStart, Action onFinish);
    // Starts the named tutorial; true when its first step was shown. Refused while one runs (and then
    // both stored callbacks are dropped). `checkAction` does not change the outcome.
    static bool ShowTutorial(const std::string& name_code, bool checkAction = false);
    static bool ShowTutorial(const std::string& name_code, Action onStart, Action onFinish,
                             bool checkAction = false);

    static void ShowAction(const std::shared_ptr<DBTutorialAction>& currentAction, bool justChangeScene);
    static void ShowMask(const std::shared_ptr<DBTutorialAction>& action, bool isHightligh, bool justChangeScene);
    // The timer of a "wait" step, in game time. A newer wait (the same step shown again after a scene
    // load, or any later step) supersedes it: only the latest timer may advance the tutorial.
    static void DoWait(const std::shared_ptr<DBTutorialAction>& action, bool shouldNext);
    // The step's text in the current language, else English, else "".
    static std::string GetMessage(const DBTutorialAction* action);

    static void NextAction();
    static void Skip();
    static void CloseTutorial();
    static void SetTutorialOpened(const std::string& tutorial_name_code);
    // A "click" step's target was not found by the mask popup.
    static void TargetNull(bool jusChangeScene);
    // After every scene load: shows the current step again in the new scene.
    static void UpdateScene();
    // True when the tutorial must not be shown: tutorials are off, or it is done.
    static bool IsTutorialOpened(const std::string& tutorial_name_code);
    static void ClearCallback();

    static bool IsRunning() { return _currentTutorial != nullptr; }
    // The step on screen, or null when idle.
    static std::shared_ptr<DBTutorialAction> GetCurrentAction();
    // Back to idle without recording anything (tests, and a full restart).
    static void ResetForTests();

    // Drops both stored callbacks (a caller that stored them for a tutorial that did not start).
    static void ClearCallbacks();

private:
    static std::string TutorialName();
    static inline int s_WaitGeneration = 0;
    static inline double s_StartTime = 0;
};
