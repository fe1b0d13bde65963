/*
 * Turns the hero's contact with a level volume into a tutorial step or a banner hint. Both volume
 * types check stored preferences in Awake and again in Fire, then hide themselves after firing.
 * TutTrigger hands its step to InGameTutorialController, while TipTrigger borrows only the text
 * lookup from it and writes to the banner itself.
 */
#include "tutorial/TutorialVolumes.h"

#include "app/GamePlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "run_ui/GuideText.h"
#include "tutorial/InGameTutorialController.h"

namespace {
// The hero behind a collider tagged "Hero"; nullptr for anything else.
HeroController* HeroOf(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if (!object || !object->CompareTag("Hero")) return nullptr;
    // The tag sits on the collider's own object, but the controller may be on a parent.
    return object->GetComponentInParent<HeroController>();
}

void TakeOwnCollider(engine::Component& self, engine::Handle<engine::Collider2D>& collider) {
    // A collider assigned beforehand is kept.
    if (!collider) collider = self.GetGameObject()->GetComponent<engine::Collider2D>();
}
}  // namespace

// ---- TutTrigger ----

void TutTrigger::Awake() {
    TakeOwnCollider(*this, m_Collider);
    // Not final: InGameTutorialController::SetHero shows every volume again, and Fire then decides
    // on contact.
    SetShown(!(StepShownBefore() && !CAN_LOOP));
}

bool TutTrigger::StepShownBefore() const { return GamePlayerPrefs::GetInt(TutPrefs::ShownKey(m_TutCode), 0) > 0; }

void TutTrigger::SetShown(bool shown) {
    // The collider goes first: a box of size 0 has no shape, so it is never rebuilt at scale 0.
    if (!shown && m_Collider) m_Collider->SetEnabled(false);
    const float scale = shown ? 1.f : 0.f;
    GetTransform()->SetLocalScale({scale, scale, scale});
    if (shown && m_Collider) m_Collider->SetEnabled(true);
}

void TutTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (m_Triggered) return;
    HeroController* hero = HeroOf(other);
    // A dead hero does not use the volume up; it can still fire on a later contact.
    if (!hero || !hero->IS_ALIVE) return;
    Fire(hero);
}

bool TutTrigger::Fire(HeroController* hero) {
    const bool start = m_TriggerPhase == TriggerPhase::StartTut;
    if (StepShownBefore() && !CAN_LOOP) {
        // Seen in an earlier run: only the end still fires, so a step begun elsewhere is closed.
        if (start) return false;
        m_Triggered = true;
    } else {
        // Only a start writes the flag, so reaching an end volume alone does not mark the step as
        // seen.
        if (start) GamePlayerPrefs::SetInt(TutPrefs::ShownKey(m_TutCode), 1);
        m_Triggered = true;
    }
    m_Hero = hero;
    if (InGameTutorialController* tutorial = InGameTutorialController::getInstance())
        tutorial->OnTriggerTut(hero, m_TutCode, m_TriggerPhase, m_DelayTime, m_IsLockControl);
    // Also switches the contacts off, so the volume is finished for this level load.
    SetShown(false);
    return true;
}

std::string TutTrigger::EditorName() const {
    return "Tut_" + TutCodeName(m_TutCode) + "_" + (m_TriggerPhase == TriggerPhase::StartTut ? "StartTut" : "EndTut");
}

// ---- TipTrigger ----

void TipTrigger::Awake() {
    TakeOwnCollider(*this, m_Collider);
    // Turns off the whole object, unlike TutTrigger, which only shrinks.
    GetGameObject()->SetActive(TimesShown() <= 0 || FORCE_SHOW);
}

// A hint without a code has no counter and always reads as 0, so Awake keeps it active.
int TipTrigger::TimesShown() const { return m_TipCode.empty() ? 0 : GamePlayerPrefs::GetInt(m_TipCode, 0); }

void TipTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if (!object || !object->CompareTag("Hero")) return;
    Fire();
}

bool TipTrigger::Fire() {
    const int shown = TimesShown();
    if (shown > 0 && !FORCE_SHOW) return false;
    // With FORCE_SHOW the count goes on, from 2 to 3 for example; without it, it stops at 1.
    if (!m_TipCode.empty()) GamePlayerPrefs::SetInt(m_TipCode, shown + 1);
    const std::string text = InGameTutorialController::GetTutString(m_TipCode);
    if (!text.empty()) {
        if (GuideText* guide = GuideText::getInstance()) guide->ShowGuide(text, m_TimeShow);
    }
    GetGameObject()->SetActive(false);
    return true;
}

std::string TipTrigger::EditorName() const { return m_TipCode.empty() ? "TipTrigger" : "TipTrigger_" + m_TipCode; }
