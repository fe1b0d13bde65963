#pragma once
// The soul of the blood-lust perk: it leaves a killed enemy, flies back to its hero on an eased path that
// shrinks it near the end, and heals the hero when it touches it; then it fades and goes back to its pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine
class HeroController;
class SceneStoryMode;

class FXSoul : public engine::Component {
public:
    ENGINE_METHODS(FXSoul, engine::Component, {"DoDisappear", &FXSoul::DoDisappear})
    static constexpr float kSmallestScale = 0.025f;
    static constexpr float kDisappearDelay = 1;

    engine::Handle<HeroController> _MainHero;
    engine::Handle<engine::Rigidbody2D> _RB;
    engine::Handle<engine::SpriteRenderer> _Image;
    engine::Handle<engine::ParticleSystem> _Smoke;
    engine::Handle<engine::TrailRenderer> _Trail;
    engine::Handle<SceneStoryMode> _SceneStoryMode;
    engine::Vec3 _MoveDirection;
    float _Speed = 8;
    float _MoveTime = 4;
    float _TimeCount = 0;
    float _ScaleTime = 1;
    float _TimeCountScale = 1;
    bool _SmoothMove = true;
    bool _MoveBackActivate = false;
    bool _IsActive = false;

    void ResetData();
    void SetHero(HeroController* hero);
    void MoveBack();
    void UpdateMovement() { MoveBack(); }
    void Terminated();
    void DoDisappear();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
