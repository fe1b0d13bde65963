/*
 * Declares two components: a bullet that can be launched in a direction, at an object or at a
 * point, and a hero component that runs two skills beside a HeroController. Each skill is split
 * into steps, and those registered through ENGINE_METHODS can be reached by name as well as by a
 * direct call. Scene objects are referred to through engine::Handle and have to be tested before
 * use, while templates, skill rows and the sound are kept alive by shared_ptr.
 */
#pragma once
// Jenny, beside an unchanged hero controller: Melt leaves a decoy where she stands and makes her
// unhittable and untargetable for a while; MegaBullet charges and fires one large piercing shot.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "hero/HeroSkill.h"
#include "hero/HeroTypes.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class BtnSkill;
class HeroController;
class LineController;
class WeaponModel;

class MegaBulletController : public engine::Component {
    ENGINE_METHODS(MegaBulletController, engine::Component, {"EndMove", &MegaBulletController::EndMove})
public:
    float m_Dam = 100;
    float m_Range = 40;
    float m_Speed = 20;
    int m_Pierce = 100;
    int m_PierceCount = 0;
    MoveDirect m_MoveDirect = MoveDirect::Right;
    engine::Handle<HeroController> m_HeroController;
    engine::Handle<engine::anim::SkeletonAnimation> m_SprBullet;
    engine::Handle<engine::TrailRenderer> m_Trail;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<engine::GameObject> m_TargetMove;
    engine::Vec3 m_TargetPos;
    int m_DamInstanceID = 0;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The argument type alone picks the launch: passing a target's position instead of the target
    // selects the fixed point overload.
    void StartMove(MoveDirect direct);
    void StartMove(engine::GameObject* target);
    void StartMove(engine::Vec3 targetPos);
    void ForceDestroy();
    void EndMove();
    void ResetData();

private:
    void MoveByTransform();
};

class HeroJenny : public engine::Component {
    // Only the steps in this table can be started by string. DoPrepareMelt, DoPrepareMegaBullet
    // and DoSpawnMegaBullet are not in it and need a direct call. A renamed step must change in
    // both the string and the pointer.
    ENGINE_METHODS(HeroJenny, engine::Component, {"DoStartSkillMelt", &HeroJenny::DoStartSkillMelt},
                   {"DoEndSkillMelt", &HeroJenny::DoEndSkillMelt}, {"OnMeltFinish", &HeroJenny::OnMeltFinish},
                   {"DoReadyMegaBullet", &HeroJenny::DoReadyMegaBullet},
                   {"DoEndSkillMegaBullet", &HeroJenny::DoEndSkillMegaBullet})
public:
    // A track plays one animation at a time, so the three distinct numbers let these animations
    // run without replacing each other.
    static constexpr int kTrackMelt = 5, kTrackMeltLoop = 11, kTrackMega = 6;
    // kMinAimSqr is a squared length, to be compared with a squared distance without taking a
    // root: 25 stands for 5 units.
    static constexpr float kSkillDetectRange = 35, kIdleCharge = 0.2f, kMinAimSqr = 25;
    static constexpr int kPoolSize = 5;

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillMelt, m_SkillMegaBullet;
    engine::Handle<BtnSkill> m_BtnSkillMegaBullet;
    bool m_ReadyMegaBullet = false;
    bool m_IsHoldMegaBullet = false;
    bool m_IsMelting = false;
    float m_TimeMelt = 5;
    float m_TimePrepareMegaBullet = 0.5f;
    float m_SpeedMegaBullet = 20;
    float m_MegaBulletDamRatio = 1;
    // The decoy left behind: a still copy of her look, shown where she stood.
    std::shared_ptr<engine::ObjectTemplate> m_PrefabMelt;
    // A handle to a live object, unlike the templates around it, which are only what objects are
    // made from.
    engine::Handle<engine::GameObject> m_FXMelt;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabMegaBullet;
    engine::Handle<engine::anim::SkeletonAnimation> m_VoltraneFX;
    engine::Handle<LineController> m_AimingLineMegaBullet;
    engine::Handle<engine::GameObject> m_FXMegaBulletCharging;
    std::shared_ptr<engine::AudioClip> sfx_mega_bullet;
    std::shared_ptr<WeaponModel> m_CurWeapon;
    // Held as a handle, so a target destroyed between two uses reads as null instead of dangling.
    engine::Handle<engine::GameObject> m_LastAimTarget;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadSkillData();
    // Both entry points have the signature that the other hero components pass to
    // AttachSkillMethods.
    void DoPrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoStartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoPrepareMelt();
    void DoStartSkillMelt();
    void DoEndSkillMelt();
    void OnMeltFinish();
    void DoPrepareMegaBullet();
    void DoReadyMegaBullet();
    void DoSpawnMegaBullet();
    void DoEndSkillMegaBullet();
    float GetDamMegaBullet() const;
    void OnMoveEnd();
    void OnDie();
    void OnHeroDie();

private:
    void InitHero();
    bool Dead() const;
    void SetGroundCollision(bool collide);
    void ShowCharging(bool show);
    void ShowMeltDecoy(bool show);
};
