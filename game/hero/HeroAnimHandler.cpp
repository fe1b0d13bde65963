/*
 * Plays the hero's skeleton animations by state name, putting a connecting animation in between
 * where the table has one for the pair. Initialize resolves the names in both tables to animation
 * pointers, and playback uses only those pointers, so it must run again if the tables or the
 * skeleton data change. TargetAnimation holds the last animation given to PlayNewAnimation, and a
 * one-shot returns to it. The codecs read the table entries from JSON.
 */
#include "hero/HeroAnimHandler.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/HeroController.h"

template <>
struct engine::FieldCodec<HeroAnimHandler::StateNameToAnimationReference> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        // The object test must come first, since json::value throws on anything else. The null
        // default makes a missing key fail in the same way as one that is not a string.
        if (j.is_object() && j.value("stateName", nlohmann::json()).is_string() &&
            j.value("animation", nlohmann::json()).is_string())
            return true;
        e = "expected a state name and an animation name";
        return false;
    }
    static bool Read(const nlohmann::json& j, HeroAnimHandler::StateNameToAnimationReference& out,
                     FieldReadContext&, std::string& e) {
        // Checking before any assignment leaves `out` untouched when the entry is malformed.
        if (!Check(j, e)) return false;
        out.stateName = j.value("stateName", "");
        out.animation = j.value("animation", "");
        return true;
    }
    static void Copy(const HeroAnimHandler::StateNameToAnimationReference& src,
                     HeroAnimHandler::StateNameToAnimationReference& dst, const CloneMap&) {
        // This also copies the resolved pointer; the copy's own Initialize looks it up again.
        dst = src;
    }
};

template <>
struct engine::FieldCodec<HeroAnimHandler::AnimationTransition> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        // All three names are required, even though an entry whose names match no animation is
        // still accepted here and only resolves to null later.
        for (const char* key : {"from", "to", "transition"})
            if (!j.is_object() || !j.value(key, nlohmann::json()).is_string()) {
                e = "expected the animation names from, to and transition";
                return false;
            }
        return true;
    }
    static bool Read(const nlohmann::json& j, HeroAnimHandler::AnimationTransition& out, FieldReadContext&,
                     std::string& e) {
        if (!Check(j, e)) return false;
        out.from = j.value("from", "");
        out.to = j.value("to", "");
        out.transition = j.value("transition", "");
        return true;
    }
    static void Copy(const HeroAnimHandler::AnimationTransition& src, HeroAnimHandler::AnimationTransition& dst,
                     const CloneMap&) {
        dst = src;
    }
};

engine::anim::SkeletonAnimation* HeroAnimHandler::Anim() const {
    // An assigned component wins; otherwise the one on this object is looked up at each call.
    if (skeletonAnimation) return skeletonAnimation.Get();
    return GetGameObject()->GetComponent<engine::anim::SkeletonAnimation>();
}

void HeroAnimHandler::Awake() { Initialize(); }

void HeroAnimHandler::Initialize() {
    engine::anim::SkeletonAnimation* anim = Anim();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    auto find = [&data](const std::string& name) -> const engine::anim::Animation* {
        // An empty or unknown name gives null without an error, and so does every name when there
        // is no skeleton data.
        return data && !name.empty() ? data->FindAnimation(name) : nullptr;
    };
    for (StateNameToAnimationReference& entry : statesAndAnimations) entry.resolved = find(entry.animation);
    for (AnimationTransition& entry : transitions) {
        entry.fromResolved = find(entry.from);
        entry.toResolved = find(entry.to);
        entry.transitionResolved = find(entry.transition);
    }
}

int32_t HeroAnimHandler::StringToHash(const std::string& s) {
    // FNV-1a over the bytes: stable across runs and machines.
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps values from 0x80 up, as in UTF-8 text, from being
    // sign-extended before the XOR. The unsigned multiplication wraps modulo 2^32, as the hash
    // needs.
    for (unsigned char c : s) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

const engine::anim::Animation* HeroAnimHandler::GetAnimationForState(int32_t shortNameHash) const {
    // The first entry with a matching hash decides, even if its animation did not resolve; later
    // entries for the same state are not tried.
    for (const StateNameToAnimationReference& entry : statesAndAnimations)
        if (StringToHash(entry.stateName) == shortNameHash) return entry.resolved;
    return nullptr;
}

const engine::anim::Animation* HeroAnimHandler::GetAnimationForState(const std::string& stateShortName) const {
    return GetAnimationForState(StringToHash(stateShortName));
}

void HeroAnimHandler::PlayAnimationForState(int32_t shortNameHash, int layerIndex) {
    // A state with no resolved animation changes nothing, so whatever is playing goes on.
    if (const engine::anim::Animation* found = GetAnimationForState(shortNameHash)) PlayNewAnimation(found, layerIndex);
}

void HeroAnimHandler::PlayAnimationForState(const std::string& stateShortName, int layerIndex) {
    PlayAnimationForState(StringToHash(stateShortName), layerIndex);
}

const engine::anim::Animation* HeroAnimHandler::GetCurrentAnimation(int layerIndex) const {
    engine::anim::SkeletonAnimation* anim = Anim();
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    engine::anim::TrackEntryPtr current = state ? state->GetCurrent(layerIndex) : nullptr;
    // An empty animation counts as nothing playing, so no transition is looked up from it.
    if (!current || current->IsEmptyAnimation()) return nullptr;
    return &current->GetAnimation();
}

const engine::anim::Animation* HeroAnimHandler::TryGetTransition(const engine::anim::Animation* from,
                                                                 const engine::anim::Animation* to) const {
    // Entries are compared by pointer and in one direction: a transition from walk to jump does
    // not serve for jump to walk, which needs an entry of its own.
    for (const AnimationTransition& entry : transitions)
        if (entry.fromResolved == from && entry.toResolved == to) return entry.transitionResolved;
    return nullptr;
}

void HeroAnimHandler::PlayNewAnimation(const engine::anim::Animation* target, int layerIndex) {
    engine::anim::SkeletonAnimation* anim = Anim();
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    if (!state || !target) return;
    const engine::anim::Animation* transition = nullptr;
    // The current animation must be read before SetAnimation below replaces it on the track.
    if (const engine::anim::Animation* current = GetCurrentAnimation(layerIndex))
        transition = TryGetTransition(current, target);
    if (transition) {
        state->SetAnimation(layerIndex, *transition, false);
        // Queued behind the transition, which plays once, so the target loops only after it.
        state->AddAnimation(layerIndex, *target, true, 0);
    } else {
        state->SetAnimation(layerIndex, *target, true);
    }
    // Recorded even while the transition is still playing, so a one-shot that interrupts it goes
    // on to the target and not back to the transition.
    TargetAnimation = target;
}

void HeroAnimHandler::PlayOneShot(const engine::anim::Animation* oneShot, int) {
    engine::anim::SkeletonAnimation* anim = Anim();
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    if (!state || !oneShot) return;
    // A one-shot always plays on the first track, whatever layer it was asked for.
    state->SetAnimation(0, *oneShot, false);
    // Builds the queue one-shot, then transition if there is one, then the looping target. Each
    // added entry waits for the one before it, so the order of these calls is the order of play.
    if (const engine::anim::Animation* transition = TryGetTransition(oneShot, TargetAnimation))
        state->AddAnimation(0, *transition, false, 0);
    if (TargetAnimation) state->AddAnimation(0, *TargetAnimation, true, 0);
}

void HeroAnimHandler::SetFlip(float horizontal) {
    // Zero input keeps the last facing, so a hero who stops does not turn round.
    if (horizontal == 0) return;
    engine::anim::SkeletonAnimation* anim = Anim();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    engine::Vec2 scale = skeleton->Scale();
    // Only the sign of the input matters: -0.3 and -1 both give -1. The x scale is overwritten, so
    // a different width set on the skeleton is lost, while y is kept.
    scale.x = horizontal > 0 ? 1.f : -1.f;
    skeleton->SetScale(scale);
}

void HeroEffectHandler::Awake() {
    if (!eventSource) engine::LogWarning("{}: the hero effect handler has no event source", GetGameObject()->GetName());
}

void RegisterHeroAnimHandlers() {
    // The strings are the names the data uses, so changing one cuts off existing data, while a C++
    // member can be renamed freely. TargetAnimation is left out because it is filled during play.
    engine::RegisterComponent<HeroAnimHandler>("HeroAnimHandler")
        .Field("skeletonAnimation", &HeroAnimHandler::skeletonAnimation)
        .Field("statesAndAnimations", &HeroAnimHandler::statesAndAnimations)
        .Field("transitions", &HeroAnimHandler::transitions);
    engine::RegisterComponent<HeroAnimHolder>("HeroAnimHolder").Field("m_Anim", &HeroAnimHolder::m_Anim);
    engine::RegisterComponent<HeroEffectHandler>("HeroEffectHandler")
        .Field("eventSource", &HeroEffectHandler::eventSource);
}
