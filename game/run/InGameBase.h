#pragma once
// The play scene's driver as the play-time services reach it: pausing the run's characters and
// resuming them after a count-down. Every game mode's scene derives from it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class InGameBase : public engine::Component {
public:
    ENGINE_METHODS(InGameBase, engine::Component, {"IDoResumeGame", &InGameBase::IDoResumeGame})

    // The play scene of the loaded scene; nullptr outside a run.
    static InGameBase* Find();

    // Seconds left of the resume count-down.
    float m_TimerResume = 0;
    bool isPaused = false;

    // Stops a running count-down; every character of the scene pauses.
    virtual void PauseGame();
    // Stops a running count-down and starts a new one of `timeWait` real seconds (none when 0).
    virtual void ResumeGame(float timeWait);
    // The count-down: then the pause flag clears, time runs, tweens and characters resume.
    engine::Routine IDoResumeGame(float timeWait);

private:
    void ResumeNow();
    engine::Coroutine m_CountDown;
};
