/*
 * Start looks up the named event in the skeleton and hooks a listener onto the animation state; an
 * event that state fires then reaches HandleEvent, which filters by name, draws a pitch and plays
 * the clip. m_State and m_ListenerId belong together: an id of 0 means no listener, and OnDestroy
 * clears both.
 */
#include "app/HandleEventWithAudio.h"

#include <random>

#include "content/GameUtils.h"
#include "engine/core/Log.h"

void HandleEventWithAudio::Start() {
    if (!audioSource || !skeletonAnimation) return;
    engine::anim::SkeletonAnimation* animation = skeletonAnimation.Get();
    if (!animation->Initialize() || !animation->IsValid()) return;
    auto data = animation->GetSkeletonData();
    m_HasEventData = data && data->FindEventIndex(eventName) >= 0;
    if (!m_HasEventData)
        engine::LogWarning("HandleEventWithAudio on '{}': the skeleton has no event \"{}\"",
                           GetGameObject()->GetName(), eventName);
    m_State = animation->GetAnimationState();
    if (!m_State) return;
    // The callback holds a handle and tests it, so an event that arrives after this component is
    // gone does nothing.
    engine::Handle<HandleEventWithAudio> self(this);
    m_ListenerId =
        m_State->AddEventListener([self](engine::anim::TrackEntry&, const engine::anim::Event& fired) {
            if (self) self->HandleEvent(fired);
        });
}

void HandleEventWithAudio::OnDestroy() {
    StopListening();
}

void HandleEventWithAudio::StopListening() {
    // The state belongs to the animation component: only touch it while that component lives.
    if (m_ListenerId != 0 && skeletonAnimation) m_State->RemoveListener(m_ListenerId);
    m_ListenerId = 0;
    m_State = nullptr;
}

float HandleEventWithAudio::DrawPitch() const {
    // The negated test also turns away NaN, and a negative offset would hand the distribution
    // reversed bounds. With base 1 and offset 0.1 the pitch lies between 0.9 and 1.1.
    if (!(randomPitchOffset > 0)) return basePitch;
    std::uniform_real_distribution<float> offset(-randomPitchOffset, randomPitchOffset);
    return basePitch + offset(GameUtils::Random());
}

void HandleEventWithAudio::HandleEvent(const engine::anim::Event& fired) {
    // Logged before the name filter, so the debug output shows the animation's other events too.
    if (logDebugMessage) engine::LogInfo("Event fired! {}", fired.name);
    if (!m_HasEventData || fired.name != eventName || !audioSource) return;
    audioSource->pitch = DrawPitch();
    audioSource->clip = audioClip;
    audioSource->Play();
}
