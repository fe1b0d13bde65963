#pragma once
// The jet craft of jet-race rooms: a hero of its own that carries the player's hero as a seated figure,
// always faces right, keeps the player's hero data (HP, damage per second) but fires its own gun, and has
// two skills of its own: a salvo of three homing rockets and an ion shield that takes the hits for a while
// and bursts at its end. Its skill rows come from its template, not from the database.
#include <memory>
#include <string>

#include "hero/HeroController.h"

class BloodBar;
class FollowedShadow;

class PenguinJetController : public HeroController {
    ENGINE_METHODS(PenguinJetController, HeroController,
                   {"DoReadyRocketLauncher", &PenguinJetController::DoReadyRocketLauncher},
                   {"DoEndSkillRocketLauncher", &PenguinJetController::DoEndSkillRocketLauncher},
                   {"DoStartSkillIonShield", &PenguinJetController::DoStartSkillIonShield},
                   {"DoEndSkillIonShield", &PenguinJetController::DoEndSkillIonShield},
                   {"OnIonShieldFinish", &PenguinJetController::OnIonShieldFinish})
public:
    static constexpr int kRocketPool = 5, kSalvo = 3, kTrackSkill = 6, kTrackShield = 5, kTrackHit = 10;
    static constexpr float kSalvoGap = 0.2f, kSalvoEnd = 0.5f, kShieldShare = 0.2f, kShieldHide = 2;
    static constexpr float kSkillDetectRange = 35, kMoveBackSpeed = 0.8f, kSpeedFactor = 1.25f;

    std::string m_PenguinGunConfig = "Config/Weapons/Ship/PenguinGun";
    engine::Handle<engine::GameObject> m_BoneCharacter;
    engine::Handle<engine::GameObject> m_RocketSpawnPoint;
    engine::Handle<engine::GameObject> m_HeroAnimHolder;  // the seated figure
    engine::Handle<HeroController> m_HeroController;
    // The two rows the template sets: cooldowns and charges of the craft's buttons.
    float m_IonShieldCoolDown = 12, m_RocketLauncherCoolDown = 8;
    std::shared_ptr<HeroSkill> m_SkillIonShield, m_SkillRocketLauncher;
    bool m_ReadyRocketLauncher = false;
    bool m_IsHoldRocketLauncher = false;
    bool m_IsIonShielding = false;
    float m_TimeIonShield = 5;
    float m_TimePrepareRocketLauncher = 0.1f;
    float m_ShieldBloodMax = 0, m_ShieldBloodCur = 0;
    engine::Handle<BloodBar> m_BloodBarShield;
    TemplatePtr m_PrefabRocketLauncher;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimShield;
    engine::Handle<FollowedShadow> m_FollowedShadow;
    engine::Handle<engine::GameObject> m_TrailWater, m_TrailDesert;

    void Awake() override;
    void Start() override;
    void LoadHeroData() override;
    void LoadPrefabs() override;
    bool CheckCanSpawnVoltrane() override { return true; }
    std::string GetAnimNameByWeaponPose(const std::string& anim) override { return anim; }
    bool DoHitted(DamModel& damData, ZombieController* zombieAttack) override;
    void DoRespawn(float timeWait, bool force, bool autoRevive) override;
    void DoDie() override;
    void DoDieFX() override;
    void UpdateRenderOrder() override;
    void OnFall() override;
    float GetSpeedScaleByDirect() override { return m_IsMoveBack ? kMoveBackSpeed : 1; }
    void UpdateDirectToward() override;
    void HideShadow() override;
    void CalcJumpSpeed() override;

    void PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoPrepareRocketLauncher();
    void DoReadyRocketLauncher();
    void DoStartSkillRocketLauncher();
    engine::Routine ISkillRocketLauncher();
    engine::GameObject* GetTargetPosRocket(int rocketOrder);
    void SpawnRocket(engine::GameObject* lockTarget);
    void DoEndSkillRocketLauncher();
    void DoPrepareIonShield();
    void DoStartSkillIonShield();
    void DoEndSkillIonShield();
    void ApplyDamIonShield();
    void OnIonShieldFinish();
    void LoadCharacterSit();

private:
    void PlayShield(const std::string& animation, bool loop, bool queue);
};
