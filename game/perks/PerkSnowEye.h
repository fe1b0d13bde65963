#pragma once
// The snow-eye ring: snowballs that circle their hero, breathing in and out between an inner and an outer
// radius, and hit every enemy they touch with the hero's damage per second times the perk's summed rate.
// The ring gains balls as the hero levels up in the run. Each application of the perk adds one ring.
#include <functional>
#include <memory>
#include <vector>

#include "app/NotificationCenter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class GameDataManager;
class HeroController;
class SnowEyeBall;
class ZombieController;

class PerkSnowEye : public engine::Component {
public:
    ENGINE_METHODS(PerkSnowEye, engine::Component, {"OnHeroRevive", &PerkSnowEye::OnHeroReviveEvent})
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    static constexpr int kSortingOrder = 121;
    static constexpr int kHitEffectPool = 5;
    static constexpr float kHeightOverHero = 1;

    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::GameObject> m_HeroTransform;  // the hero's object
    engine::Handle<engine::GameObject> m_CenterTransform;
    TemplatePtr m_SnowBallPrefab;
    TemplatePtr m_DamPrefab;
    std::vector<engine::Handle<SnowEyeBall>> m_SnowBall;
    engine::Handle<engine::anim::SkeletonAnimation> m_SnowBallAnim;
    engine::Handle<engine::TrailRenderer> m_TrailRenderer;
    GameDataManager* m_GameDataManager = nullptr;  // looked up on first use
    bool m_LinerExpand = false;
    bool m_Clockwise = true;
    float m_Dam = 0;  // not used
    float m_RotateSpeed = 1;  // turns per second
    float m_MinR = 3;
    float m_MaxR = 6;
    float m_CurrR = 0;
    float m_ExpandTime = 4;  // seconds from the inner to the outer radius
    float m_MinRStayTime = 0, m_MaxRStayTime = 0;  // not used
    float m_RunTime = 0;
    int m_MinBallCount = 2;
    int m_MaxBallCount = 4;
    int m_LevelToGetBonusBall = 4;
    int m_CurrBallCount = 0;  // not used

    // Sets the ring up for the run's level; the argument is not used.
    void InitSnowBall(int ballcount);
    void SetBallCount(int count);
    void ClearAllSnowBall();
    void CreateSnowBall(int count);
    void OnHeroLevelUp(int level);
    void OnHeroRevive() {}
    void OnHitEnemy(engine::Collider2D& collider, engine::Vec3 hitPosition, engine::ParticleSystem* hitEffect);
    static bool DoHitted(const ZombieController* enemy);
    void SetBallPositionRate(float rate);
    void SetBallPosition(float distance);
    // One physics step of the ring.
    void UpdateSnowEye(float dt);

    // The balls for an in-run level: the minimum plus one per `m_LevelToGetBonusBall` levels past 1.
    int BallCountForLevel(int level) const;
    // The breathing offset from the inner radius after `runTime` seconds.
    float ExpandOffset(float runTime) const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnHeroReviveEvent(NotificationCenter::Notification&) { OnHeroRevive(); }
    GameDataManager& RunState();
    bool m_Subscribed = false;
};

// One ball's arm: the arm turns with the ring's centre and the ball slides along it.
class SnowEyeBall : public engine::Component {
public:
    engine::Handle<PerkSnowEye> m_SnowEye;
    engine::Vec3 m_MinPoint, m_MaxPoint;
    engine::Handle<engine::GameObject> m_Ball;  // the moving ball, else the arm itself
    std::function<void()> m_OnHitEnemy;  // not used

    void SetInfo(float startAngle);
    void SetDistanceRate(float rate);
    void SetDistance(float distance);
};

// The ball's hit area: an enemy entering it is hit once per entry.
class SnowBallTrigger : public engine::Component {
public:
    engine::Handle<PerkSnowEye> m_SnowEye;
    engine::Handle<engine::ParticleSystem> m_DamFX;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
