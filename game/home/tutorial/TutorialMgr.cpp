/*
 * Runs a tutorial as a list of steps with an index into it. ShowTutorial loads the steps and shows
 * the first; the mask popup or a wait timer then calls NextAction until the list ends, and
 * CloseTutorial records the result and returns to idle. ShowAction is the common way to the
 * screen, for a new step as well as for one repeated by UpdateScene after a scene load. A
 * generation counter makes timers of earlier waits harmless.
 */
#include "home/tutorial/TutorialMgr.h"

#include <exception>

#include "app/CallFuncDelay.h"
#include "app/GamePlayerPrefs.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBTutorial.h"
#include "economy/ShopUtils.h"
#include "engine/core/Time.h"
#include "home/tutorial/PopupTutorialMask.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"

void TutorialMgr::SetupCallback(Action onStart, Action onFinish) {
    OnTutorialStart = std::move(onStart);
    OnTutorialFinsh = std::move(onFinish);
}

void TutorialMgr::ClearCallbacks() {
    OnTutorialStart = nullptr;
    OnTutorialFinsh = nullptr;
}

void TutorialMgr::ClearCallback() {
    // Drops only the finish callback; a stored start callback stays.
    OnTutorialFinsh = nullptr;
}

std::string TutorialMgr::TutorialName() {
    return _currentTutorial ? std::to_string(_currentTutorial->tutorialId) : std::string();
}

std::shared_ptr<DBTutorialAction> TutorialMgr::GetCurrentAction() {
    // Covers the idle state and an index outside the list, so callers need only a null check.
    if (!_currentTutorial || actionIndex < 0 || actionIndex >= static_cast<int>(listAction.size())) return nullptr;
    return listAction[actionIndex];
}

bool TutorialMgr::ShowTutorial(const std::string& name_code, Action onStart, Action onFinish,
                               bool checkAction) {
    // Stored before the start is attempted, because the other overload either calls the start
    // callback or drops both on refusal.
    SetupCallback(std::move(onStart), std::move(onFinish));
    return ShowTutorial(name_code, checkAction);
}

bool TutorialMgr::ShowTutorial(const std::string& name_code, bool /*checkAction*/) {
    if (_currentTutorial) {
        // The running tutorial goes on; callbacks meant for the refused one must not reach it.
        ClearCallbacks();
        return false;
    }
    SimpleLog::Log("ShowSettings tutorial ", name_code);
    auto tutorial = DBHelper::GetTutorialByNameCode(name_code);
    if (!tutorial) {
        ClearCallbacks();
        return false;
    }
    auto steps = DBHelper::GetTutorialActions(tutorial->tutorialId);
    actionIndex = 0;
    if (steps.empty()) {
        ClearCallbacks();
        _currentTutorial = nullptr;
        return false;
    }
    // Tutorial, list and index must be set before ShowAction: it reads the list for the previous
    // scene, and ShowMask does nothing without a current tutorial.
    _currentTutorial = tutorial;
    listAction = std::move(steps);
    // Real time, so the duration logged at completion doesn't depend on the game's time scale.
    s_StartTime = engine::Time::realtimeSinceStartup();
    ShowAction(listAction[0], false);
    if (OnTutorialStart) {
        // Moved to a local and cleared first, so the callback runs once even if it calls back into
        // the runner.
        Action start = std::move(OnTutorialStart);
        OnTutorialStart = nullptr;
        start();
    }
    MVGameLog::LogTutorialStart(TutorialName(), 0);
    OnTutorialStart = nullptr;
    return true;
}

void TutorialMgr::ShowAction(const std::shared_ptr<DBTutorialAction>& currentAction, bool justChangeScene) {
    if (!currentAction) return;
    // Any step shown ends the timer of an earlier wait.
    ++s_WaitGeneration;
    currentScene = currentAction->scene;
    // Finds the scene of the step before. With scenes Home, Home, Battle and index 2, prevScene is
    // Home and currentScene Battle. The first step has no predecessor and uses its own scene, so
    // the two are equal.
    if (actionIndex > 0 && actionIndex <= static_cast<int>(listAction.size()) && listAction[actionIndex - 1])
        prevScene = listAction[actionIndex - 1]->scene;
    else
        prevScene = currentAction->scene;

    const std::string& kind = currentAction->action;
    if (kind == ACTION_SPEAK || kind == ACTION_CLICK) {
        ShowMask(currentAction, false, justChangeScene);
    } else if (kind == ACTION_WAIT) {
        if (PopupTutorialMask* mask = PopupTutorialMask::GetIfExists()) mask->Hide();
        // A wait that stays in its scene may advance when its time is up. One that belongs to
        // another scene may not: its timer ends without effect, and UpdateScene shows the step
        // again with justChangeScene true after the load.
        DoWait(currentAction, justChangeScene || prevScene == currentScene);
    }
}

void TutorialMgr::ShowMask(const std::shared_ptr<DBTutorialAction>& action, bool /*isHightligh*/,
                           bool justChangeScene) {
    if (!action || !_currentTutorial) return;
    SimpleLog::Log("tutorial show mask ", action->target_name);
    // The false is canSkip, so the skip button is switched off for steps shown through here.
    if (PopupTutorialMask* mask = PopupTutorialMask::getInstance())
        mask->ShowDelay(action, false, justChangeScene);
}

void TutorialMgr::DoWait(const std::shared_ptr<DBTutorialAction>& action, bool shouldNext) {
    if (!action) return;
    // Captured by the timer as its identity. If this wait gets 5 and a later step raises the
    // counter to 6, the callback sees the difference and returns.
    const int generation = ++s_WaitGeneration;
    // A step without data waits zero seconds; it still goes through the timer call.
    const float seconds = action->data ? action->data->time_wait : 0.0f;
    CallFuncDelay::CallFunc(seconds, false, [generation, shouldNext] {
        if (generation != s_WaitGeneration || !shouldNext) return;
        // Keeps a standard exception from the next step inside this callback and logs it, so it
        // doesn't reach the timer code.
        try {
            NextAction();
        } catch (const std::exception& e) {
            SimpleLog::LogError("Tutorial wait failed: ", e.what());
        }
    });
}

std::string TutorialMgr::GetMessage(const DBTutorialAction* action) {
    if (!action || !action->languages) return "";
    const auto& texts = *action->languages;
    auto found = texts.find(GamePlayerPrefs::GetLocalize());
    // A translation that exists but is empty counts as missing and falls through to English.
    if (found != texts.end() && !found->second.empty()) return found->second;
    found = texts.find("en");
    return found != texts.end() ? found->second : "";
}

void TutorialMgr::NextAction() {
    const int next = actionIndex + 1;
    SimpleLog::Log("tutorial next action ", next);
    // With 3 steps and index 2, next is 3, which ends the tutorial; the index itself is not moved
    // past the list.
    if (next >= static_cast<int>(listAction.size())) {
        SimpleLog::Log("Tutorial finish");
        // Completion is logged before CloseTutorial because closing clears the name that the log
        // entry needs.
        if (_currentTutorial)
            MVGameLog::LogTutorialComplete(TutorialName(),
                                           static_cast<float>(engine::Time::realtimeSinceStartup() - s_StartTime));
        CloseTutorial();
        return;
    }
    // Set before ShowAction, which looks up the previous step at actionIndex - 1.
    actionIndex = next;
    const auto& step = listAction[actionIndex];
    SimpleLog::Log("tutorial next action ", step ? step->action : "null", " ",
                   step && !step->target_name.empty() ? step->target_name : "null");
    MVGameLog::LogTutorialStep(TutorialName(), actionIndex);
    ShowAction(step, false);
}

// Closes in the same way as finishing, with the done mark and the finish callback, but without the
// completion log entry.
void TutorialMgr::Skip() {
    CloseTutorial();
}

void TutorialMgr::CloseTutorial() {
    SimpleLog::Log("Close tutorial");
    // Must come before the pointer is cleared, since the name is read from it.
    if (_currentTutorial) SetTutorialOpened(_currentTutorial->name_code);
    // The runner has to be idle before the finish callback runs, or ShowTutorial would refuse a
    // tutorial started from there.
    _currentTutorial = nullptr;
    listAction.clear();
    actionIndex = 0;
    // Invalidates a wait timer that is still pending, so it can't advance a tutorial started
    // later.
    ++s_WaitGeneration;
    // The mask goes before the finish callback runs, so a tutorial that the callback starts keeps its own.
    if (PopupTutorialMask* mask = PopupTutorialMask::GetIfExists()) mask->RemovePopup();
    // Taken out and cleared before the call. If the callback starts another tutorial with
    // callbacks of its own, clearing afterwards would wipe those.
    Action finish = std::move(OnTutorialFinsh);
    ClearCallbacks();
    if (finish) finish();
}

void TutorialMgr::SetTutorialOpened(const std::string& tutorial_name_code) {
    UserData::SetDataInt(DONE_KEY_PREFIX + tutorial_name_code, 1);
    // Home reloads the player's data from the server: a done mark kept only on the device would be
    // replaced there and the tutorial shown again.
    TaskCreator::AddTaskUpdateGameData("tutorial", 0);
}

void TutorialMgr::TargetNull(bool jusChangeScene) {
    SimpleLog::Log("Tutorial target null ", prevScene, " ", currentScene, " ", jusChangeScene);
    // The step belongs to the same scene as the one before, so no scene load is expected to bring
    // the target. This also holds for a first step.
    if (prevScene == currentScene) {
        Skip();
        return;
    }
    // A step of another scene than the one before waits for its scene to load. Once that scene is the one
    // on screen and the target is still missing, nothing will bring it: close instead of leaving the
    // player under a mask with no way on.
    if (jusChangeScene && SceneConfig::GetCurScene() == currentScene) Skip();
}

void TutorialMgr::UpdateScene() {
    SimpleLog::Log("Tutorial update new scene ", _currentTutorial != nullptr);
    if (!_currentTutorial) return;
    // Passing true tells the step that its scene has just loaded, which lets a "wait" advance and
    // lets TargetNull give up on a missing target.
    if (actionIndex >= 0 && actionIndex < static_cast<int>(listAction.size()))
        ShowAction(listAction[actionIndex], true);
    else
        CloseTutorial();
}

// One meaning of "done" for the runner, the triggers and the shop's category rules.
bool TutorialMgr::IsTutorialOpened(const std::string& tutorial_name_code) {
    return ShopUtils::IsTutorialOpened(tutorial_name_code);
}

// Leaves the mask popup and the done mark alone and drops the finish callback without calling it.
// Raising the generation disarms a pending wait.
void TutorialMgr::ResetForTests() {
    _currentTutorial = nullptr;
    listAction.clear();
    actionIndex = 0;
    ClearCallbacks();
    prevScene.clear();
    currentScene.clear();
    ++s_WaitGeneration;
}
