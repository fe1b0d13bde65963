#pragma once
// Small components a hero template may carry: an animation handler that plays an animation per named
// state with authored transitions between animations, the holder of a menu pose, and a holder of jump
// and landing events that the template binds to effects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::anim {
class Animation;
class SkeletonAnimation;
}  // namespace engine::anim
class HeroController;
class HeroModel;

class HeroAnimHandler : public engine::Component {
public:
    // A state's name and the animation (by name in the skeleton data) it plays.
    struct StateNameToAnimationReference {
        std::string stateName;
        std::string animation;
        const engine::anim::Animation* resolved = nullptr;
    };
    // A transition animation played once between two animations.
    struct AnimationTransition {
        std::string from, to, transition;
        const engine::anim::Animation *fromResolved = nullptr, *toResolved = nullptr,
                                      *transitionResolved = nullptr;
    };

    engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;
    std::vector<StateNameToAnimationReference> statesAndAnimations;
    std::vector<AnimationTransition> transitions;
    const engine::anim::Animation* TargetAnimation = nullptr;

    // Resolves every animation reference of both lists against the skeleton's data.
    void Awake() override;
    void Initialize();

    void PlayAnimationForState(const std::string& stateShortName, int layerIndex);
    void PlayAnimationForState(int32_t shortNameHash, int layerIndex);
    const engine::anim::Animation* GetAnimationForState(const std::string& stateShortName) const;
    const engine::anim::Animation* GetAnimationForState(int32_t shortNameHash) const;
    void PlayNewAnimation(const engine::anim::Animation* target, int layerIndex);
    void PlayOneShot(const engine::anim::Animation* oneShot, int layerIndex);
    const engine::anim::Animation* GetCurrentAnimation(int layerIndex) const;
    const engine::anim::Animation* TryGetTransition(const engine::anim::Animation* from,
                                                    const engine::anim::Animation* to) const;
    void SetFlip(float horizontal);
    // The state-name hash: the same text always gives the same number.
    static int32_t StringToHash(const std::string& s);

private:
    engine::anim::SkeletonAnimation* Anim() const;
};

// Sits on the hero pose templates the menus show: the pose's animation and the hero it shows.
class HeroAnimHolder : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    std::shared_ptr<HeroModel> m_HeroData;
};

// The jump, landing and hard-landing events of a hero, bound on the template; nothing in the hero
// controller raises them.
class HeroEffectHandler : public engine::Component {
public:
    engine::Handle<HeroController> eventSource;
    std::vector<std::function<void()>> OnJump, OnLand, OnHardLand;

    // Only checks for an event source; without one it logs a warning.
    void Awake() override;
    bool HasEventSource() const { return static_cast<bool>(eventSource); }
};

void RegisterHeroAnimHandlers();
