#pragma once
// Gunners that carry a visible gun: the patrol runner with its gun's picture on the body through the
// equipment manager, animations chosen by gun type ("w" + the type number + "_" + the name), an aiming
// line for snipers and rockets while they aim, and an attack that waits for a clear line to the hero when
// the template asks for it. The yeti's bullets split into second-weapon bullets on impact; the snowman, a
// yeti without a gun picture, stamps the ground when the hero is very close or grows a snowball in its
// hand and throws it.
#include <memory>
#include <string>

#include "enemies_e/E_ClassMoveRunPatrol.h"

namespace engine {
class ParticleSystem;
}
class LineController;

class E_GunController : public E_ClassMoveRunPatrol {
public:
    engine::Handle<LineController> m_AimingLine;  // template
    bool m_IsShowAimLine = false;
    bool m_IgnoreGun = false;            // template
    bool m_IgnoreGunTypeOnAnim = false;  // template
    bool m_OnAttackSequence = false;

    void OnCreate() override;
    void LoadConfig() override;
    void ResetData() override;
    void AIUpdateAttack() override;
    void OnAttackFinish() override;
    void UpdateWeapon() override;
    void UpdateWeaponImage() override;
    std::string GetAnimByGunType(const std::string& anim) override;
    void DoStartAim() override;
    void DoEndAim() override;
    void SetLockAim(bool isLock) override;
    void ClearToEngare() override;

private:
    void ShowAimLine(bool show);
};

class E_ClassYeti : public E_GunController {
public:
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_GunController::SpawnBullet;
};

class E_ClassSnowMen : public E_ClassYeti {
public:
    ENGINE_METHODS(E_ClassSnowMen, E_ClassYeti, {"DoAnimCreateSnowBall", &E_ClassSnowMen::DoAnimCreateSnowBall})

    static constexpr float kSnowballGrowth = 8;

    bool m_StartThrow = false;
    float m_DamRadius = 8;
    std::string m_Weapon3PrefabName;  // template
    std::string m_Weapon3ConfigName;  // template
    std::shared_ptr<EnemyGunModel> m_Weapon3Config;
    std::shared_ptr<engine::ObjectTemplate> m_Weapon3Prefab;
    engine::Handle<engine::GameObject> AOESpawn;          // template
    engine::Handle<engine::ParticleSystem> AOEEffect;     // template

    void DoAttack() override;
    void OnCreate() override;
    void InitAnim() override;
    void LoadPrefabs() override;
    void DoIdle(bool isForce) override;
    void OnAttackFinish() override;
    void Appear() override;
    void DoAnimMove() override;

    void DoWeaponOff();
    void DecideAttack();
    void CreateAOEDmg();
    void DoAnimCreateSnowBall();

private:
    engine::Routine ISnowball();
    int m_SnowEventListener = -1;
};
