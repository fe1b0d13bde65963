#pragma once
// Small effect components of a run placed on effect templates: a dash streak, a timed chain of
// explosions, the hero's jump and landing dust, the clone of the Melt skill and a repeating shine on
// interface pictures.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
class SkeletonComponent;
class SkeletonGraphic;
}  // namespace anim
}  // namespace engine
class ZombieTargetAttack;

// A streak that slides along x from a start point and then hides.
class FXBlink : public engine::Component {
public:
    static constexpr float kHideDelay = 0.2f;

    engine::Handle<engine::TrailRenderer> m_Trail;

    void StartEffect(engine::Vec3 startPos, float direct, float speed, float time);
    void EndEffect();
};

// Booms spread over a total time, each with a little random jitter, and a final boom after its delay.
class FXBoomSeri : public engine::Component {
public:
    ENGINE_METHODS(FXBoomSeri, engine::Component, {"DoLastBoom", &FXBoomSeri::DoLastBoom})
    static constexpr int kSortingOrder = 123;
    static constexpr float kJitter = 0.2f;
    static constexpr float kShakeIntensity = 0.35f, kShakeSpeed = 9;
    static constexpr int kShakes = 8;

    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> m_ListBoomFX;
    engine::Handle<engine::GameObject> m_BoomFXParent;
    engine::Handle<engine::anim::SkeletonAnimation> m_LastBoomFX;  // may be absent
    float m_TotalTime = 2;
    float m_DelayLastBoom = 2;
    bool NEED_SHAKE_CAM = true;

    void DoBoom();
    void DoLastBoom();

    void Start() override;

private:
    engine::Routine IBoom(engine::Handle<engine::anim::SkeletonAnimation> boom, float wait);
    void Play(engine::anim::SkeletonAnimation& boom);
};

// The hero's jump and landing dust.
class FXHeroTrail : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;

    void PlayJumpFX() { PlayOnce("jump"); }
    void PlayLandingFX() { PlayOnce("fall"); }

private:
    void PlayOnce(const char* name);
};

// The clone the Melt skill leaves behind: it idles where it was placed until told to end.
class FXMelt : public engine::Component {
public:
    static constexpr const char* kIdle = "skill_Melt_clone_idle";
    static constexpr const char* kEnd = "skill_Melt_clone_end";

    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<ZombieTargetAttack> m_ZombieTargetAttack;  // not read here

    void StartFX(engine::Vec3 startPos, float direct);
    void EndEffect();

    void Awake() override;
    void Start() override;
};

// A shine played on an interface picture every few seconds.
class FXShine : public engine::Component {
public:
    ENGINE_METHODS(FXShine, engine::Component, {"StartEffect", &FXShine::StartEffect})

    engine::Handle<engine::anim::SkeletonGraphic> m_AnimShine;
    std::string m_AnimName;
    float m_TimeSchedule = 3;

    void StartEffect();

    void Awake() override;
    void Start() override { StartEffect(); }
};
