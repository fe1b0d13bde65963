/*
 * Declares a hero and the two projectiles he takes from pools. The hero passes himself to each as
 * owner, and they hold him by handle, since he may die or vanish while they fly. The chakram moves
 * itself step by step and reports its return through m_OnMoveBack; the grenade leaves flight to
 * its rigid body and builds its blast on RocketLauncherController.
 */
#pragma once
// Gunnar: a chakram on his back that he throws at the aimed enemy (it bursts there, jumps on to the
// nearest other enemies and flies back), and a flash grenade that blinds what stands around it. A blinded
// or sleeping target takes a double, critical chakram hit.
#include <memory>

#include "hero/HeroController.h"
#include "roster/RocketController.h"

namespace engine {
class AudioClip;
}
class GunDamEffect;

// One throw runs as rise, pause, chase and burst, repeated up to m_MaxDmgCount times, then the
// flight home. StartMove begins it and ForceDestroy ends it.
class ChakramController : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    std::shared_ptr<engine::ObjectTemplate> m_DamPrefab;
    std::shared_ptr<engine::AudioClip> m_SoundBoom;
    // Marks the hits of one leg as belonging together; NextTarget draws a new one.
    int m_DamInstanceID = 0;
    float m_Speed = 18;
    float m_AOERange = 2;
    engine::Handle<engine::GameObject> m_Target;
    // Where the chakram flies back to; also compared with m_Target to tell an arrival at home from
    // any other.
    engine::Handle<engine::GameObject> m_ChakramRoot;
    float m_Dmg = 100;
    // Share for those caught in a burst without being its target: 25 of 100.
    float m_SubDmgRatio = 0.25f;
    int m_DmgCount = 0;
    int m_MaxDmgCount = 3;
    // Squared reach of a jump; SpawnChakram overwrites it from the skill data.
    float m_SqrBouncingRange = 36;
    float m_TimeStop = 0.25f;
    engine::LayerMask m_LayerDam, m_LayerShootableObj, m_LayerDamHero;
    engine::Handle<HeroController> m_HeroController;
    bool m_HasDam = false;
    // False from ForceDestroy until the next StartMove; movement, bursts and contact hits all stop
    // while it is.
    bool IS_ACTIVE = false;
    // Squared arrival distance, so 0.25 means half a unit.
    float sqrDelta = 0.25f;
    float timeStep = 0.15f;
    float timeCount = 0;
    bool m_IsMoveBack = false;
    engine::Vec2 m_MoveDirect;
    // Set by the hero before each throw and called on arrival at the root.
    std::function<void(ChakramController*)> m_OnMoveBack;
    bool m_IsFollowing = false;

    static constexpr float kRise = 2;
    static constexpr float kFarReachSqr = 1600;  // a throw that has hurt nothing may jump 40 units
    static constexpr float kReturnToPool = 2;
    static constexpr int kHitFXPool = 6;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void LoadPrefabs();
    void ResetData();
    void StartMove(HeroController* hero, engine::GameObject* root, float dam, engine::GameObject* target);
    void StartFollow();
    void UpdateFollowTarget();
    void OnCollideWithTarget();
    void NextTarget();
    void DoMoveBack();
    void ForceDestroy();
    void SpawnBoomFX();
    void CheckDamAOE();
    void CheckDamAOEHero();
    virtual bool DoCollideWithHero(engine::Collider2D& other);
    virtual bool DoCollideWithEnemy(engine::Collider2D& other);

private:
    engine::Vec2 Position() const;
    // Full damage, doubled and critical on a blinded or sleeping character.
    float DamageOn(const CharacterBase& target, bool isTarget, bool& crit) const;
    void FollowAfterStop();
    bool m_MovedBack = false;
    int m_Sequence = 0;  // a new throw drops the pause of the last one
};

// A grenade that blasts when its fuse ends and blinds a moment later. ShowBlindFX is started by
// name through Invoke, so its entry in the method table must keep that spelling.
class FlashBangController : public RocketLauncherController {
    ENGINE_METHODS(FlashBangController, RocketLauncherController, {"ShowBlindFX", &FlashBangController::ShowBlindFX})
public:
    enum class Phase { OnTheAir = 0, OnGround = 1 };
    // Seconds from the throw to the blast; the last one is the warning.
    float m_TimeBoom = 2.5f;
    float m_Speed = 15;
    float m_RangeBlind = 6;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoom;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoomBlind;
    std::shared_ptr<engine::AudioClip> m_SoundWarning;
    // Moves to OnGround once per throw, which is what limits kGroundBonus to a single use.
    Phase m_CurPhase = Phase::OnTheAir;

    static constexpr float kGroundBonus = 1.5f;
    static constexpr float kBlindEnemy = 3, kBlindHero = 2, kBlindAfter = 0.1f;

    void Awake() override;
    void Throw(HeroController* hero, engine::GameObject* target, float dmg);
    void WarningBoom();
    void ShowBlindFX();
    void CheckEffectBoomZombies();
    void CheckEffectBoomHeroes();
    void PlaySoundFire() override {}
    void PlaySoundBoom() override { RocketController::PlaySoundBoom(); }
    void DoBoom() override;
    void DoAnimBoom() override;
    void OnTriggerContact(engine::Collider2D& other) override;
};

// Both skills end through calls by name, so a renamed end or spawn method needs the same name in
// the table and in each Invoke and CancelInvoke.
class HeroGunnar : public HeroController {
    ENGINE_METHODS(HeroGunnar, HeroController, {"DoEndSkill_Chakram", &HeroGunnar::DoEndSkill_Chakram},
                   {"DoEndSkill_FlashBang", &HeroGunnar::DoEndSkill_FlashBang},
                   {"SpawnFlashBang", &HeroGunnar::SpawnFlashBang})
public:
    // Each animation has a track of its own, so the idle loop and the chakram on the back can play
    // on beside a skill.
    static constexpr int kTrackChakram = 6, kTrackChakramBack = 7, kTrackChakramIdle = 8, kTrackChakramOnBack = 10,
                         kTrackFlashBang = 5;
    // Delay after which a skill is ended by timer if nothing has ended it sooner.
    static constexpr float kEndSafety = 0.5f;
    static constexpr int kPoolSize = 5;

    engine::Handle<HeroController> m_HeroController;
    engine::Handle<engine::GameObject> m_ChakramRoot;
    // True from the throw until OnChakramBack; while it is, ending the grenade skill leaves the
    // pose locked.
    bool m_IsWaitChakramBack = false;
    TemplatePtr m_PrefabChakram, m_PrefabFlashBang;
    std::shared_ptr<engine::AudioClip> m_SoundFlashBang, m_SoundChakram, m_SoundChakramEnd;
    std::shared_ptr<HeroSkill> m_SkillFlashBang, m_SkillChakram;
    float m_FlashBangDamRatio = 1;
    float m_ChakramDamRatio = 1;
    // In units, at least 4 after a complete load; squared when handed to the chakram.
    float m_ChakramSubRange = 6;

    void Awake() override;
    void Start() override;
    void LoadPrefabs() override;
    bool ResetAnim(bool needEndAim) override;
    void DoDie() override;
    using HeroController::DoEndSkill;

    void LoadSkillData();
    void PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);

    void DoStartSkill_Chakram();
    void SpawnChakram();
    void OnChakramBack(ChakramController* chakram);
    void DoEndSkill_Chakram();
    void DoStartSkill_FlashBang();
    void SpawnFlashBang();
    void DoEndSkill_FlashBang();

    void AnimShowChakramOnBack();
    void AnimHideChakramOnBack();
    void AnimIdleChakram();

private:
    engine::GameObject* AimTargetOrDefault();
};
