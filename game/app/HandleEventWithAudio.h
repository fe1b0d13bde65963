#pragma once
// Plays a clip when a skeletal animation fires the event of a given name, at a slightly random pitch so
// that repeated steps or swings do not sound identical.
#include <memory>
#include <string>

#include "app/AudioSource.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HandleEventWithAudio : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;
    std::string eventName;
    engine::Handle<AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> audioClip;
    float basePitch = 1;
    float randomPitchOffset = 0.1f;
    bool logDebugMessage = false;

    // Listens only when both the source and a valid animation are set.
    void Start() override;
    void OnDestroy() override;

    // The reaction to one fired event (the animation's listener calls it).
    void HandleEvent(const engine::anim::Event& fired);
    bool IsListening() const { return m_ListenerId != 0; }
    // The event kind named eventName exists in the animation's skeleton.
    bool HasEventData() const { return m_HasEventData; }

private:
    void StopListening();
    float DrawPitch() const;

    engine::anim::AnimationState* m_State = nullptr;
    int m_ListenerId = 0;
    bool m_HasEventData = false;
};
