/*
 * Keeps a holder at an offset from the hero that mirrors with the hero's facing, and lets each
 * added pet ease toward its own target point; both moves happen in LateUpdate.
 */
#include "hero/HeroCompanions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hero/HeroController.h"

namespace {
// The step is a share of the remaining distance: at rate 5 and a 0.02 s frame it is a tenth. The
// cap at 1 makes a long frame land on the goal instead of overshooting it.
void Approach(engine::Transform& self, engine::Vec3 goal, float rate) {
    const engine::Vec3 at = self.GetPosition();
    const float t = std::min(1.0f, rate * engine::Time::deltaTime());
    self.SetPosition(at + (goal - at) * t);
}
}  // namespace

void PetController::LateUpdate() {
    if (engine::GameObject* target = m_TargetMovement.Get())
        Approach(*GetTransform(), target->GetTransform()->GetPosition(), m_Follow);
}

void PetPositonController::LateUpdate() {
    engine::GameObject* hero = m_Hero.Get();
    if (!hero) return;
    HeroController* controller = hero->GetComponent<HeroController>();
    const float facing = controller ? DirectSign(controller->m_TowardDirect) : 1;
    const engine::Vec3 offset{m_Offset.x * facing, m_Offset.y, m_Offset.z};
    GetTransform()->SetPosition(hero->GetTransform()->GetPosition() + offset);
}

void PetPositonController::AddPet(PetController* pet) {
    if (!pet) return;
    m_Pet.push_back(pet);
    pet->m_TargetMovement = m_Target ? m_Target.Get() : GetGameObject();
    pet->GetTransform()->SetPosition(GetTransform()->GetPosition());
    if (engine::GameObject* hero = m_Hero.Get()) pet->m_Hero = hero->GetComponent<HeroController>();
}
