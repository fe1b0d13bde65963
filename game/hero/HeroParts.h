#pragma once
// The small pieces around the hero controller: its hit box, the marker that points at an off-screen
// hero, the revive and immortality effect, the aim marker and the hit-mark sign.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class HeroController;

// The trigger box enemy attacks, chasms and traps hit; they reach the hero through m_Hero.
class HeroHitboxController : public engine::Component {
public:
    static constexpr const char* kTag = "HeroHitBox";
    engine::Handle<HeroController> m_Hero;
    void Awake() override;
};

// A screen-edge marker that shows where an off-screen hero is.
class HeroPos : public engine::Component {
public:
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::SpriteRenderer> m_HeroAva;
    engine::LayerMask m_MaskCamBox;
    float m_Delta = 1.5f;
    engine::Handle<engine::GameObject> m_ArrowRoot;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void SetHero(HeroController* hero);
    void UpdateUI();
    void UpdateHeroPos();

private:
    void Hide();
};

// The shield shown around a revived or shielded hero.
class HeroReviveFX : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_ImgAutoRevive;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimImmortalShield;

    void ShowReviveFX(bool autoRevive);
    void AnimShield_Start();
    void AnimShield_Warning();
    void AnimShield_End();
    void HideReviveFX();
};

// The marker over the hero's aim target. It follows a target object each frame; without one it stays
// where it was put. Its own transform is what the hero's aim controller points the gun at. Hidden, it
// keeps working at scale 0; setting a target does not show it.
class AimTargetController : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    engine::Handle<engine::GameObject> m_Target;

    void Awake() override { SetTarget(nullptr); }
    void SetTarget(engine::GameObject* target);
    bool HasTarget() const { return static_cast<bool>(m_Target); }
    void Show();
    void Hide();
    // The marker's shot pulse, once per attack.
    void DoShoot();
    void LateUpdate() override { UpdatePostion(); }
    void UpdatePostion();
};

class ZombieController;

// The sign over the enemy that carries the hit mark: attached to the enemy's hit box, it moves with it.
class HitMarkTarget : public engine::Component {
public:
    engine::Handle<ZombieController> m_Target;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    void SetTarget(ZombieController* enemy);
};
