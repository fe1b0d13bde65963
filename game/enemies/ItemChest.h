#pragma once
// Enemies that take part in a fight through the framework without behaviour of their own, and the
// hero's low-position threat detector.
//
// A chest is shot open like any enemy: it appears, takes hits and dies (dropping what its record says)
// but never looks for a target and never attacks. A stable enemy turns and plays its move animation
// when told to move, but keeps its spot. The threat detector is a trigger tagged "LowPosThreatDet" on
// the hero; the contact boxes of enemies react to its object (ZombieDamBox), the component itself only
// marks that object.
#include "enemies/ZombieController.h"

class BulletController;

class ItemChest : public ZombieController {
public:
    void AIUpdateTargetAttack() override {}
    void AIUpdateAttack() override {}
    void DoDie(float dam, DamType damType, bool animDie) override { ZombieController::DoDie(dam, damType, animDie); }
};

class EnemyStableController : public ZombieController {
public:
    void UpdateMove(MoveDirect moveDirect) override;
    // Standing still needs no walking friction.
    void UpdateKeepMoving() override {}
};

class LowPositionThreatDetector : public engine::Component {
public:
    bool m_OnThreat = false;
    engine::Handle<ZombieController> m_zombie;
    engine::Handle<BulletController> m_bullet;

    void OnTriggerEnter2D(engine::Collider2D&) override {}
    void OnTriggerExit2D(engine::Collider2D&) override {}
};
