/*
 * Declares the hero, the marker shown over her targets and the two bullet types her skills fire.
 * The hero owns the skill state and holds markers through handles, while the markers live in the
 * object pool and hide themselves. Both classes continue their work through methods called by name
 * after a delay, so the name tables are part of how they function.
 */
#pragma once
// Riza: Hawkeye marks every target in range and fires one homing shot at each in turn; SplitShot fires
// one heavy bullet of the split-shot kind at the aim target. Her passive: her special bullets deal double
// damage and the hero factor of her bullets' sub-damage is 2.
#include <vector>

#include "hero/HeroController.h"
#include "weapons/BulletController.h"
#include "weapons/BulletKinds.h"

// Adds nothing to the homing bullet; the spawning code addresses it through its base class.
class HawkeyeBulletController : public FollowBulletController {};

class SplitShotBulletController : public BulletController {
public:
    // Flies with its own life whatever life the spawner passes.
    void StartMove(engine::Vec3 targetPos, float timeLife, bool needScale) override;
};

// A marker over a Hawkeye target: appears on it, follows it, hides itself after a while.
class HawkeyeAimTarget : public engine::Component {
    // Invoke and CancelInvoke find methods by these strings. A renamed method needs its entry here
    // and the strings at its callers changed together.
    ENGINE_METHODS(HawkeyeAimTarget, engine::Component, {"AnimAppear", &HawkeyeAimTarget::AnimAppear},
                   {"Hide", &HawkeyeAimTarget::Hide}, {"OnHideFinish", &HawkeyeAimTarget::OnHideFinish})
public:
    // Null means that nothing is marked, which is also the state while the marker is hiding.
    engine::Handle<engine::GameObject> m_Target;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;

    void Awake() override;
    void Update() override { UpdatePostion(); }
    void SetTarget(engine::GameObject* target, float delayShow);
    void Show();
    void Hide();
    void AutoHide(float timeDelay);
    void AnimAppear();
    void OnHideFinish();
    void UpdatePostion();
};

class HeroRiza : public HeroController {
    ENGINE_METHODS(HeroRiza, HeroController, {"HawkeyeNextTarget", &HeroRiza::HawkeyeNextTarget},
                   {"AnimHawkeyeShoot", &HeroRiza::AnimHawkeyeShoot},
                   {"DoEndSkill_Hawkeye", &HeroRiza::DoEndSkill_Hawkeye},
                   {"OnStartSkillHawkeyeFinish", &HeroRiza::OnStartSkillHawkeyeFinish},
                   {"OnEndSkill_Hawkeye_Finish", &HeroRiza::OnEndSkill_Hawkeye_Finish},
                   {"DoEndSkill_SplitShot", &HeroRiza::DoEndSkill_SplitShot},
                   {"SpawnSplitShotBullet", &HeroRiza::SpawnSplitShotBullet})
public:
    // Animation tracks: Hawkeye's clips share one and SplitShot has another.
    static constexpr int kTrackSkill = 6, kTrackSplit = 5;
    // The first value is a squared distance, so 25 means 5 units. The second is in seconds.
    static constexpr float kMinAimSqr = 25, kMarkerLife = 2.5f;
    static constexpr const char* kHawkeyeWeapon = "Config/Weapons/Skills/RizaHawkeye";
    static constexpr const char* kSplitShotWeapon = "Config/Weapons/Skills/RizaSplitShot";

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillSplitShot, m_SkillHawkeye;
    // These defaults hold until LoadSkillData reads the skill rows, and remain for values it could
    // not read.
    float m_SplitShotDamRatio = 1;
    float m_SplitShotSubDamRatio = 0.25f;
    float m_HawkeyeDamRatio = 1;
    // Radius of the target search; LoadSkillData raises anything below 4 to 4.
    float m_HawkeyeRange = 30;
    TemplatePtr m_PrefabHawkeyeBullet, m_PrefabSplitShotBullet, m_PrefabVoltraneFX_Hawkeye,
        m_PrefabVoltraneFX_SplitShot, m_PrefabHawkeyeAimTarget;
    std::shared_ptr<engine::AudioClip> m_SoundSplitShot, m_SoundHawkeye;
    // Entry i of these two lists and of the marker list belongs to the same target: the object
    // aimed at, the enemy that owns it, and its marker. Change them together.
    std::vector<engine::Handle<engine::GameObject>> m_ListHawkeyeTarget, m_ListHawkeyeTargetParent;
    std::vector<engine::Handle<HawkeyeAimTarget>> m_ListHawkeyeAimTargetObj;
    // -1 means that no target has been reached yet; a value equal to the list size means that all
    // have been handled.
    int m_CurHawkeyeTargetIndex = -1;
    // True from the start of Hawkeye until its end clip completes. It blocks DoEndAim and lets
    // HawkeyeNextTarget go on.
    bool m_IsAimingHawkeye = false;
    // Carries the aim target across ResetAnim at the start of a skill.
    engine::Handle<engine::GameObject> m_LastAimTarget;
    engine::LayerMask m_LayerDamZombie, m_LayerDamHero;

    void Awake() override;
    void Start() override;
    void LoadPrefabs() override;
    bool ResetAnim(bool needEndAim) override { return HeroController::ResetAnim(needEndAim); }
    void DoEndAim() override;
    float GetDamBullet(bool isSpecial) override;
    float GetSubDamRatioByHero() override { return 2; }

    void LoadSkillData();
    void PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    // SplitShot has no separate preparation, so preparing it starts it.
    void DoPrepareSkill_SplitShot() { DoStartSkill_SplitShot(); }
    void DoPrepareSkill_Hawkeye() {}

    void DoStartSkill_Hawkeye();
    void HawkeyeFindTargets();
    void AimToCurTarget();
    void OnStartSkillHawkeyeFinish();
    void HawkeyeNextTarget();
    void AnimHawkeyeShoot();
    void SpawnHawkeyeBullet();
    void DoEndSkill_Hawkeye();
    void OnEndSkill_Hawkeye_Finish();
    void DoStartSkill_SplitShot();
    void SpawnSplitShotBullet();
    void DoEndSkill_SplitShot();

private:
    // Adds one entry to all three target lists; target must not be null.
    void AddTarget(engine::GameObject* target, engine::GameObject* parent);
    void HideAllMarkers();
    // Returns a world position to aim at, not a direction.
    engine::Vec2 AimPoint(engine::Vec2 from);
    void SpawnMuzzle(const TemplatePtr& prefab, engine::Vec2 at, engine::Vec2 toward);
    // Call it when a skill has finished, with m_IsAimingHawkeye already cleared.
    void GiveBackAfterSkill();
};
