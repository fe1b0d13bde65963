#pragma once
// Provisional boss base until the shared one lands.
#include "enemies/ZombieController.h"

class BossController : public ZombieController {
public:
    void UpdateRenderOrder() override;
    void OnPhysicsStep() override {}
    void PlaySoundDie() override {}
    void DoDie(float dam, DamType damType, bool animDie) override { ZombieController::DoDie(dam, damType, animDie); }
    void LoadConfig() override;
};
