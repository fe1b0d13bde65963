/*
 * Declares a hero who is himself the controller and adds two skills on top of it. The skill
 * handlers choose a chain, the step methods move it along by delayed calls made by name, and the
 * flags hold what one step must tell the next. The damage getters scale the hero's base value with
 * ratios that stay at 1 until skill data is loaded.
 */
#pragma once
// Hank, the starting hero: an aimed rocket launcher (held to aim, fired on release or once ready) and a
// thrown grenade. He also carries a knife for enemies within reach of a blade; the query for such an
// enemy finds none, so he always shoots.
#include <memory>
#include <string>

#include "hero/HeroController.h"

namespace engine {
class AudioClip;
class Collider2D;
}  // namespace engine

// The table in the class body holds the method names used with Invoke and CancelInvoke. Those
// calls use plain strings, so renaming a step means changing its entry and each string in the
// source file as well.
class HeroHank : public HeroController {
    ENGINE_METHODS(HeroHank, HeroController, {"DoPrepareRocketLauncher", &HeroHank::DoPrepareRocketLauncher},
                   {"DoReadyRocketLauncher", &HeroHank::DoReadyRocketLauncher},
                   {"DoStartSkillRocketLauncher", &HeroHank::DoStartSkillRocketLauncher},
                   {"SpawnRocket", &HeroHank::SpawnRocket}, {"OnEndRocketLauncher", &HeroHank::OnEndRocketLauncher},
                   {"DoEndSkillRocketLauncher", &HeroHank::DoEndSkillRocketLauncher},
                   {"DoStartSkill_Grenade", &HeroHank::DoStartSkill_Grenade},
                   {"SpawnGrenade", &HeroHank::SpawnGrenade}, {"DoEndSkill_Grenade", &HeroHank::DoEndSkill_Grenade})
public:
    static constexpr float kSkillDetectRange = 35;
    // The first is counted from the start of the attack, the second from the end of its animation;
    // whichever runs out first ends the skill.
    static constexpr float kRocketEndSafety = 0.5f, kRocketEndAfterAnim = 0.1f;
    static constexpr float kGrenadeEndSafety = 0.5f;
    static constexpr float kLineFadeIn = 0.8f;
    // Distance to the made-up aim point when auto aim has no target.
    static constexpr float kNoTargetReach = 10;
    static constexpr int kPoolSize = 5;
    static constexpr int kLineSortingOrder = 122;
    // Separate tracks let aim_off and the grenade animation play at the same time.
    static constexpr int kTrackRocket = 6, kTrackGrenade = 5, kTrackAim = 30;

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillRocketLauncher;
    std::shared_ptr<HeroSkill> m_SkillGrenade;
    // Set when the prepare delay has passed and cleared when the attack starts.
    bool m_ReadyRocketLauncher = false;
    // True while the player is still aiming; the ready step fires only if this is false.
    bool m_IsHoldRocketLauncher = false;
    float m_TimePrepareRocketLauncher = 0.1f;
    float m_RocketLauncherDamRatio = 1;
    float m_GrenadeDamRatio = 1;
    float m_KnifeDamRatio = 1;
    // Replaces the current weapon's m_Rate while the knife is out; EndBlade puts the weapon's own
    // rate back.
    float m_KnifeRate = 1.5f;
    float m_BladeRange = 2;
    // Guards StartBlade against running twice and tells DoEndShoot whether there is anything to
    // undo.
    bool m_IsUseKnife = false;
    TemplatePtr m_PrefabRocketLauncher;
    TemplatePtr m_PrefabGrenade;
    std::shared_ptr<engine::AudioClip> m_SoundGrenade;

    void Awake() override;
    void Start() override;
    void LoadPrefabs() override;
    void DoStartShoot() override;
    void DoEndShoot() override;
    std::string GetAnimAttack() override;
    using HeroController::DoEndSkill;

    // Skill handlers attached to the controller's skill events.
    void LoadSkillData();
    void PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoEndSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);

    // Rocket launcher steps.
    void DoPrepareRocketLauncher();
    void DoReadyRocketLauncher();
    void DoStartSkillRocketLauncher();
    void SpawnRocket();
    void OnEndRocketLauncher();
    void DoEndSkillRocketLauncher();
    // Grenade steps.
    void DoStartSkill_Grenade();
    void SpawnGrenade();
    void DoEndSkill_Grenade();

    float GetDamRocketLauncher() const;
    float GetDamKnife() const;

    // Knife.
    engine::Collider2D* GetEnemyInBladeRange() { return nullptr; }
    void StartBlade(engine::Collider2D* target);
    void EndBlade();

private:
    // The skill steps test this first, because a delayed call or animation event can still arrive
    // after death.
    bool IsDead() const { return m_CurrentState == HeroState::Die; }
    bool AutoAimOn();
    void PlayTrack(int track, const std::string& animation, bool loop, bool clearFirst);
    void ShowLineFadingIn();
    engine::Vec2 BonePosition(const std::string& bone);
    void EndSkillFlags();

    // Goal colour of the fade, valid once m_HasLineColor is true.
    engine::Color m_LineStartColor = engine::Color::White();
    bool m_HasLineColor = false;
    // Ids returned by the animation state for the listeners added in Start.
    std::vector<int> m_SkeletonListeners;
};
