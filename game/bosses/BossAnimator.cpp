#include "bosses/BossAnimator.h"

#include <algorithm>

#include "bosses/BossKit.h"
#include "enemies/ZombieController.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

void BossAnimator::Bind(ZombieController& boss, engine::anim::SkeletonAnimation* skeleton) {
    m_Boss = &boss;
    m_Skeleton = skeleton ? skeleton : boss.m_SkeletonAnim.Get();
    engine::anim::SkeletonAnimation* bound = m_Skeleton.Get();
    // m_Bound is set only when an animation state was found, so a call made too early can be
    // repeated. After that, a repeat stops here; a second set of listeners would run each step
    // twice.
    if (m_Bound || !bound) return;
    bound->Initialize(false);
    engine::anim::AnimationState* state = bound->GetAnimationState();
    if (!state) return;
    m_Bound = true;
    // The listeners capture this, so the animator must stay at the same address for as long as the
    // skeleton can call them.
    state->AddCompleteListener([this](engine::anim::TrackEntry& entry) { Dispatch(m_Complete, entry.AnimationName()); });
    state->AddStartListener([this](engine::anim::TrackEntry& entry) { Dispatch(m_Start, entry.AnimationName()); });
    state->AddEventListener([this](engine::anim::TrackEntry&, const engine::anim::Event& event) {
        Dispatch(m_Event, event.name);
    });
}

void BossAnimator::Dispatch(const std::map<std::string, Step>& steps, const std::string& name) const {
    auto it = steps.find(name);
    // A step may be registered empty, and calling an empty std::function throws, hence the second
    // test.
    if (it != steps.end() && it->second) it->second();
}

bool BossAnimator::Has(const std::string& name) const {
    const engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get();
    return skeleton && skeleton->HasAnimation(name);
}

bool BossAnimator::HasEvent(const std::string& anim, const std::string& event) const {
    const engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get();
    auto data = skeleton ? skeleton->GetSkeletonData() : nullptr;
    const engine::anim::Animation* animation = data ? data->FindAnimation(anim) : nullptr;
    if (!animation) return false;
    const auto& events = data->Events();
    // A key names its event by an index into the skeleton's shared event list, so the index is
    // checked at both ends before the names are compared.
    for (const engine::anim::EventKey& key : animation->Events())
        if (key.eventIndex >= 0 && key.eventIndex < static_cast<int>(events.size()) && events[key.eventIndex].name == event)
            return true;
    return false;
}

float BossAnimator::DurationOf(const std::string& name) const {
    const engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get();
    auto data = skeleton ? skeleton->GetSkeletonData() : nullptr;
    const engine::anim::Animation* animation = data ? data->FindAnimation(name) : nullptr;
    return animation ? animation->Duration() : m_MissingSeconds;
}

void BossAnimator::StandIn(int track, const std::string& name, bool loop, float startIn) {
    ZombieController* boss = m_Boss.Get();
    if (!boss) return;
    const bool present = Has(name);
    if (!present && m_Reported.insert(name).second)
        engine::LogWarning("boss {}: the skeleton has no animation \"{}\"; it lasts {} s in its place",
                           BossKit::BossName(*boss), name, m_MissingSeconds);
    const float length = DurationOf(name);
    engine::Handle<ZombieController> owner(boss);
    auto sequence = engine::Sequence::Create();
    // A start that already lies in the past gives a negative wait, which is raised to 0. The
    // callback runs later, so it tests the boss's handle before it uses a member.
    sequence->AppendInterval(std::max(0.0f, startIn)).AppendCallback([this, owner, track, name, loop, present] {
        if (!owner) return;
        engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get();
        engine::anim::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
        if (present && state) {
            if (auto entry = state->SetAnimation(track, name, loop)) entry->SetMixDuration(0);
            return;
        }
        Dispatch(m_Start, name);
    });
    // A present animation completes through the skeleton; a missing one completes here, once, since a
    // loop that is not there has no end to repeat.
    if (!present)
        sequence->AppendInterval(length).AppendCallback([this, owner, name] {
            if (owner) Dispatch(m_Complete, name);
        });
    sequence->SetId(boss->GetInstanceID());
}

void BossAnimator::Play(int track, const std::string& name, bool loop) {
    engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get();
    engine::anim::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    const double now = engine::Time::time();
    Timeline& line = m_Timelines[track];
    // Both times are absolute game time: a missing animation played at 10 s with m_MissingSeconds
    // at 2 gives start 10 and end 12.
    line.start = now;
    line.end = now + DurationOf(name);
    line.standIn = !Has(name);
    if (!line.standIn && state) {
        if (auto entry = state->SetAnimation(track, name, loop)) entry->SetMixDuration(0);
        return;
    }
    if (state) state->ClearTrack(track);
    StandIn(track, name, loop, 0);
}

void BossAnimator::Queue(int track, const std::string& name, bool loop, float delay) {
    engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get();
    engine::anim::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    const double now = engine::Time::time();
    Timeline& line = m_Timelines[track];
    // With an entry from 10 to 12 on the track, a delay of 0.5 starts the next one at 10.5 and a
    // delay of 0 starts it at 12.
    const double start = delay > 0 ? line.start + delay : line.end;
    line.start = start;
    line.end = start + DurationOf(name);
    if (!line.standIn && Has(name) && state && state->GetCurrent(track)) {
        if (auto entry = state->AddAnimation(track, name, loop, delay)) entry->SetMixDuration(0);
        return;
    }
    line.standIn = true;
    StandIn(track, name, loop, static_cast<float>(start - now));
}

void BossAnimator::ClearTrack(int track) {
    m_Timelines.erase(track);
    if (engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get())
        if (engine::anim::AnimationState* state = skeleton->GetAnimationState()) state->ClearTrack(track);
}

void BossAnimator::ClearTracks() {
    m_Timelines.clear();
    if (engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get())
        if (engine::anim::AnimationState* state = skeleton->GetAnimationState()) state->ClearTracks();
}

void BossAnimator::ResetPose() {
    if (engine::anim::SkeletonAnimation* skeleton = m_Skeleton.Get()) skeleton->ResetToSetupPose();
}
