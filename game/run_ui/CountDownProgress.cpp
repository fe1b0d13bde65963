/*
 * Runs one timed fill at a time: StartCountDown sets the clock and the running flag, Update moves
 * the clock by the frame time, and UpdateProgress clamps it, reports it and hands the fraction to
 * SetProgress, which paints the bar and decides whether it is usable.
 */
#include "run_ui/CountDownProgress.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

void CountDownProgress::Start() { SetProgress(INCREASE ? 1.0f : 0.0f); }

void CountDownProgress::Update() {
    if (!COUNTING) return;
    currentTimeCount += INCREASE ? engine::Time::deltaTime() : -engine::Time::deltaTime();
    UpdateProgress();
}

void CountDownProgress::StartCountDown(float totalTime, float percentStart) {
    if (COUNTING) return;
    m_TimeCount = totalTime;
    // Counting down 4 seconds from a level of 0.5 starts the clock at 2, so the bar opens half
    // full.
    currentTimeCount = INCREASE ? 0.0f : totalTime * percentStart;
    COUNTING = true;
    if (TINT_COLOR)
        if (engine::Image* bar = m_ProgressBar.Get()) bar->SetColor(colorStart);
}

void CountDownProgress::SetProgress(float prg) {
    if (engine::Image* bar = m_ProgressBar.Get()) {
        bar->SetFillAmount(prg);
        if (TINT_COLOR) bar->SetColor(engine::Color::Lerp(colorStart, colorEnd, engine::Clamp01(prg)));
    }
    CAN_USE = INCREASE ? prg >= 1.0f : prg <= 0.0f;
}

void CountDownProgress::UpdateProgress() {
    // A count of no length is over at once; dividing by it would leave the bar counting for ever.
    if (m_TimeCount <= 0) {
        m_TimeCount = 0;
        currentTimeCount = 0;
        COUNTING = false;
    }
    if (currentTimeCount > m_TimeCount) {
        currentTimeCount = m_TimeCount;
        if (INCREASE) COUNTING = false;
    }
    if (currentTimeCount <= 0) {
        currentTimeCount = 0;
        if (!INCREASE) COUNTING = false;
    }
    if (OnCounting) OnCounting(INCREASE ? m_TimeCount - currentTimeCount : currentTimeCount);
    // This must come before the finish test, as it refreshes CAN_USE. COUNTING is already off by
    // then, so the callback can start a new count.
    SetProgress(m_TimeCount > 0 ? currentTimeCount / m_TimeCount : (INCREASE ? 1.0f : 0.0f));
    if (CAN_USE && !COUNTING && OnCountDownFinish) OnCountDownFinish();
}
