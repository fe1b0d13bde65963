/*
 * Declares the hero component together with the knife and the blast it launches. The component
 * decides when and with what damage they start, while the two projectile classes only adapt the
 * bullet and rocket classes they derive from.
 */
#pragma once
// Lowkey, beside an unchanged hero controller: TrickKnife throws a fan of knives (two more than his evolve
// level), and Retreat leaps him backward, leaving an explosion where he stood.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "hero/HeroSkill.h"
#include "roster/RocketController.h"
#include "weapons/BulletController.h"

class HeroController;
class LineController;

class TrickKnifeController : public BulletController {
public:
    std::shared_ptr<engine::ObjectTemplate> m_PrefabDamFX;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabImpact;
    // Replaces the inherited ground handling without calling it, so m_PrefabImpact alone decides
    // whether the knife stops.
    void DoBoomWithGround(engine::Collider2D& collision) override;
};

// A rocket used as a standing explosion: it is placed and set off through StartBoom instead of
// being flown to a target.
class RetreatController : public RocketLauncherController {
    ENGINE_METHODS(RetreatController, RocketLauncherController)
public:
    RetreatController() {
        // These fields are inherited, so they can only be assigned in the body, not in an
        // initializer list.
        m_DamRadius = 2;
        SHAKE_WHEN_BOOM = true;
        UPDATE_ROTATION = true;
        COLLIDE_WITH_SHOOTABLE_OBJ = true;
    }
    // The requested name is ignored; the same animation is given for each request.
    std::string GetAnimName(const std::string&) override { return "ef_fire_lowkey"; }
    // Explodes where it is placed.
    void StartBoom();
};

class HeroLowkey : public engine::Component {
    // Both ends are scheduled with Invoke by these strings, so a renamed method must change here
    // and in its Invoke and CancelInvoke calls.
    ENGINE_METHODS(HeroLowkey, engine::Component, {"DoEndSkillTrickKnife", &HeroLowkey::DoEndSkillTrickKnife},
                   {"DoEndSkillRetreat", &HeroLowkey::DoEndSkillRetreat})
public:
    static constexpr int kTrackKnife = 6, kTrackRetreat = 5;
    // A throw takes evolve + 2 knives, so 7 cover one whole throw up to evolve 5.
    static constexpr int kKnifePool = 7, kBlastPool = 3;
    // Gap and fan apply between neighbouring knives: five of them span 4 * 7.5 = 30 degrees and
    // leave over 0.3 seconds.
    static constexpr float kKnifeGap = 0.075f, kFanDegrees = 7.5f, kKnifeEndSafety = 1, kKnifeLife = 2;
    static constexpr const char* kKnifeWeapon = "Config/Weapons/Skills/LowkeyKnife";

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillTrickKnife, m_SkillRetreat;
    float m_TrickKnifeDamRatio = 1;
    float m_RetreatDamRatio = 1;
    bool m_IsRetreating = false;
    float m_TimeRetreat = 0.5f;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabTrickKnife, m_PrefabRetreat;
    engine::Handle<LineController> m_AimingLine;
    engine::Vec3 posSpawnBullet, posShoot, gunDirectPos;

    void Awake() override;
    void Start() override;

    void LoadSkillData();
    void DoStartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoStartSkillTrickKnife();
    void SpawnKnife();
    void DoEndSkillTrickKnife();
    void DoStartSkillRetreat();
    void SpawnRetreatExp();
    void DoEndSkillRetreat();
    void OnAnimTrickKnifeFinish();
    int GetNumberKnife() const;
    float GetDamTrickKnife() const;
    float GetDamRetreat() const;
    // The knife direction of throw `index` out of `count`: the aim rotated to its place in the fan.
    static engine::Vec2 FanDirection(engine::Vec2 aim, int index, int count);

private:
    bool Dead() const;
    // The parameters are taken by value because the coroutine outlives the call that starts it;
    // references could dangle after the wait.
    engine::Routine IThrowKnife(int index, int count, float delay);
};
