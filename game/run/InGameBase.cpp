#include "run/InGameBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "hero/CharacterBase.h"
#include "run/InGameManager.h"

InGameBase* InGameBase::Find() { return engine::FindObjectOfType<InGameBase>(); }

void InGameBase::PauseGame() {
    if (m_CountDown.IsRunning()) StopCoroutine(m_CountDown);
    for (CharacterBase* character : engine::FindObjectsOfType<CharacterBase>()) character->DoPause();
}

void InGameBase::ResumeGame(float timeWait) {
    if (m_CountDown.IsRunning()) StopCoroutine(m_CountDown);
    if (timeWait <= 0) {
        ResumeNow();
        return;
    }
    m_CountDown = StartCoroutine(IDoResumeGame(timeWait));
}

engine::Routine InGameBase::IDoResumeGame(float timeWait) {
    m_TimerResume = timeWait;
    while (m_TimerResume > 0) {
        // Time is stopped while paused: the count-down runs on real time.
        co_await engine::WaitForSecondsRealtime(1);
        m_TimerResume -= 1;
    }
    ResumeNow();
}

void InGameBase::ResumeNow() {
    m_TimerResume = 0;
    InGameManager::IS_PAUSE = false;
    engine::Time::SetTimeScale(1);
    engine::TweenManager::Instance().PlayAll();
    for (CharacterBase* character : engine::FindObjectsOfType<CharacterBase>()) character->DoResume();
}
