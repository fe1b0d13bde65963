/*
 * Raises the hero's skill events and builds the continuation that a listener calls to accept the
 * step. Both steps share that continuation and differ in their entry checks and in whether the
 * cool-down starts. Without a listener nothing happens and the caller's callback never runs.
 */
#include "hero/HeroSkillFlow.h"

#include "engine/core/Object.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroSkill.h"
#include "weapons/WeaponModel.h"

namespace HeroSkillFlow {
namespace {

// The state every accepted skill step leads to; `startCoolDown` for the start step.
Callback Continuation(HeroController& hero, const std::shared_ptr<HeroSkill>& skill, const Callback& callback,
                      bool startCoolDown) {
    // The continuation may be called long after this returns, so it holds a handle and looks the
    // hero up again; if the hero is gone, the callback is dropped too.
    engine::Handle<HeroController> owner(&hero);
    return [owner, skill, callback, startCoolDown] {
        HeroController* h = owner.Get();
        if (!h) return;
        h->m_CurrentState = HeroState::Skill;
        h->m_CurrentSkill = skill;
        h->m_IsUsingSkill = true;
        if (HeroControlEventHandler* handler = h->m_HeroControlEventHandler.Get()) {
            // The general lock comes first; in the other order it would undo the permission given
            // to the current skill below.
            handler->SetCanActiveAllSkill(false);
            if (skill && startCoolDown) handler->StartCoolDown(*skill);
            if (skill) handler->SetCanActiveSkill(*skill, true);
        }
        // Runs last, so the callback already finds the hero in its Skill state, even without an
        // event handler.
        if (callback) callback();
    };
}

}  // namespace

void DoPrepareSkill(HeroController& hero, const std::shared_ptr<HeroSkill>& skill, const Callback& callback) {
    if (!hero.m_CanControl || hero.IS_SLEEPING || hero.m_CurrentState == HeroState::Die) return;
    if (hero.m_OnPrepareSkill.ListenerCount() == 0) return;
    hero.m_OnPrepareSkill.Invoke(skill, Continuation(hero, skill, callback, false));
}

void DoStartSkill(HeroController& hero, const std::shared_ptr<HeroSkill>& skill, const Callback& callback) {
    if (hero.IS_SLEEPING) return;
    if (hero.m_OnStartSkill.ListenerCount() == 0) return;
    hero.m_OnStartSkill.Invoke(skill, Continuation(hero, skill, callback, true));
}

float GetDPS(const HeroController& hero) {
    const HeroModel* data = hero.m_HeroData.get();
    if (!data || !data->m_Weapon) return 0;
    // Damage 10, rate 2 and 3 bullets per shot give 60.
    return data->m_Dmg * data->m_Weapon->m_Rate * static_cast<float>(data->m_Weapon->m_BulletsPerShot);
}

}  // namespace HeroSkillFlow
