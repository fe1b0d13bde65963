/*
 * Keeps a resting alpha, m_BaseOpacity, worked out from health against a reference, and plays
 * flashes that rise above it and return to it. The flash is a tween sequence registered with this
 * component as its target, which is how StopFlash finds it. ResetOpacity ends a flash and puts the
 * image at the resting alpha.
 */
#include "run_ui/BloodScreen.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace {
constexpr float kMinHPBase = 0.1f;
}

void BloodScreen::Awake() {
    m_HPBase = 1;
    m_HP = 1;
    m_BaseOpacity = 0;
    ResetOpacity();
}

void BloodScreen::OnDestroy() { StopFlash(); }

float BloodScreen::OpacityFor(float hp, float hpBase) {
    // The floor on the reference avoids dividing by zero. Health 12 of 100 gives 12 and so 0.5;
    // exactly 10 also falls in the 0.5 band, as the comparisons are strict.
    const float ratio = hp / std::max(hpBase, kMinHPBase) * 100.0f;
    if (ratio < 10) return 0.75f;
    if (ratio < 15) return 0.5f;
    return 0;
}

void BloodScreen::SetupHP(float hpBase) {
    m_HPBase = hpBase <= 0 ? kMinHPBase : hpBase;
    m_HP = hpBase;
    m_BaseOpacity = OpacityFor(hpBase, m_HPBase);
    ResetOpacity();
}

void BloodScreen::SetupHPState() { m_BaseOpacity = OpacityFor(m_HP, m_HPBase); }

// Changes only the stored resting alpha. The image takes it up at the next ResetOpacity or Flash,
// and a flash already running still ends at the alpha it was built with.
void BloodScreen::UpdateHP(float curHP) {
    m_HP = curHP;
    m_HPBase = std::max(m_HPBase, kMinHPBase);
    m_BaseOpacity = OpacityFor(curHP, m_HPBase);
}

void BloodScreen::DoHitted(float curHP) {
    // SetupHP goes through ResetOpacity, which kills a running flash, so it has to come before
    // Flash.
    SetupHP(curHP);
    Flash();
    CancelInvoke("ResetOpacity");
    Invoke("ResetOpacity", kResetDelay);
}

void BloodScreen::DoDie() {
    m_BaseOpacity = 0.75f;
    m_HPBase = kMinHPBase;
    m_HP = 0;
    ResetOpacity();
    Flash();
    CancelInvoke("ResetOpacity");
}

void BloodScreen::ResetOpacity() {
    StopFlash();
    CancelInvoke("ResetOpacity");
    SetAlpha(m_BaseOpacity);
}

void BloodScreen::Flash() {
    StopFlash();
    engine::Image* image = m_ImgBloodScreen.Get();
    if (!image) return;
    engine::Handle<engine::Image> handle = m_ImgBloodScreen;
    auto get = [handle] { return handle ? handle->GetAlpha() : 0.0f; };
    auto set = [handle](float a) {
        if (handle) handle->SetAlpha(a);
    };
    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::Tween::To<float>(get, set, m_BaseOpacity + kFlashAlpha, kFlashHalf));
    sequence->Append(engine::Tween::To<float>(get, set, m_BaseOpacity, kFlashHalf));
    sequence->SetTarget(this);
    engine::Handle<BloodScreen> self(this);
    sequence->SetTargetAlive([self] { return static_cast<bool>(self); });
}

void BloodScreen::StopFlash() { engine::TweenManager::Instance().KillTarget(this); }

void BloodScreen::SetAlpha(float alpha) {
    if (engine::Image* image = m_ImgBloodScreen.Get()) image->SetAlpha(alpha);
}
