#pragma once
// The skill animations of one boss skeleton: plays and queues them with no mix, and hands each
// animation's start and completion and each event to the step registered under its name. A name the
// skeleton lacks is logged once and stands in for itself: it starts and completes on the timeline it would
// have had (lasting the boss's longest wait), so a skill cycle never stalls on missing content.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Object.h"

class ZombieController;
namespace engine::anim {
class SkeletonAnimation;
}

class BossAnimator {
public:
    using Step = std::function<void()>;

    // Binds the boss skeleton (the boss's own by default) and registers the three listeners once.
    void Bind(ZombieController& boss, engine::anim::SkeletonAnimation* skeleton = nullptr);
    void OnComplete(const std::string& name, Step step) { m_Complete[name] = std::move(step); }
    void OnStart(const std::string& name, Step step) { m_Start[name] = std::move(step); }
    void OnEvent(const std::string& name, Step step) { m_Event[name] = std::move(step); }

    // Seconds a missing animation stands for: the boss's longest wait.
    float m_MissingSeconds = 2;

    // Clears the track and plays the animation from the start.
    void Play(int track, const std::string& name, bool loop);
    // Queues after the last one on the track: a delay above 0 counts from that one's start, 0 starts it
    // when that one ends.
    void Queue(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    void ResetPose();
    bool Has(const std::string& name) const;
    // True when the skeleton's animation `anim` fires the event `event`.
    bool HasEvent(const std::string& anim, const std::string& event) const;

private:
    void Dispatch(const std::map<std::string, Step>& steps, const std::string& name) const;
    // A missing animation's own start and completion, on the boss's game-time sequences.
    void StandIn(int track, const std::string& name, bool loop, float startIn);
    float DurationOf(const std::string& name) const;

    engine::Handle<ZombieController> m_Boss;
    engine::Handle<engine::anim::SkeletonAnimation> m_Skeleton;
    std::map<std::string, Step> m_Complete, m_Start, m_Event;
    std::set<std::string> m_Reported;
    // Per track: seconds from now at which the last queued entry starts and ends, while a stand-in is
    // on the track (the skeleton's own queue then cannot know the times).
    struct Timeline {
        double start = 0, end = 0;
        bool standIn = false;
    };
    std::map<int, Timeline> m_Timelines;
    bool m_Bound = false;
};
