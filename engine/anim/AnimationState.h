#pragma once
// Plays animations on numbered tracks of a skeleton: set, queue, empty and clear, mixing from one
// animation to the next over a mix duration, and callbacks for start, interrupt, end, complete and
// timed events.
//
// Each frame: Update(dt) advances time and fires the callbacks of what happened in that span (an event
// jumped over by a long frame or across a loop boundary still fires exactly once, in time order), then
// Apply(skeleton) poses the skeleton, then Skeleton::UpdateWorldTransform(). Tracks are applied in
// ascending order, so higher tracks pose over lower ones; the lowest track blends from the setup pose.
//
// Callbacks run after the update (or right after a Set/Add/Clear call made outside one) and may change
// the state; changes they make fire their own callbacks in the same pass. An entry's own callbacks run
// before the state's. An entry that is mixing out fires no events and no completion.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace engine::anim {

class Skeleton;
class AnimationState;

// One firing of a timed event.
struct Event {
    std::string name;
    float time = 0;  // animation time of the key
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;
using TrackCallback = std::function<void(TrackEntry&)>;
using EventCallback = std::function<void(TrackEntry&, const Event&)>;

class TrackEntry {
public:
    int TrackIndex() const { return m_TrackIndex; }
    const Animation& GetAnimation() const { return *m_Animation; }
    const std::string& AnimationName() const { return m_Animation->Name(); }
    bool IsEmptyAnimation() const;

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    // For the current entry: time left before it starts. For a queued entry: when it starts, in the
    // previous entry's track time.
    float Delay() const { return m_Delay; }
    void SetDelay(float delay) { m_Delay = delay; }
    // Time since the entry started, scaled by its time scale (and the state's).
    float TrackTime() const { return m_TrackTime; }
    void SetTrackTime(float time) { m_TrackTime = time; }
    // The track is cleared once the track time reaches this and nothing is queued (empty animations
    // end when their mix is done; others never end by themselves).
    float TrackEnd() const { return m_TrackEnd; }
    void SetTrackEnd(float time) { m_TrackEnd = time; }
    // The time within the animation: wraps when looping, holds at the end otherwise.
    float AnimationTime() const;
    // The track time at which the entry completes next (end of the current loop for a looping one).
    float TrackComplete() const;
    bool IsComplete() const { return m_TrackTime >= m_Animation->Duration(); }

    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = Clamp01(alpha); }
    // Seconds over which this entry fades in over the one it replaces. Changing it on a queued entry
    // added with a delay of 0 or less moves its start so that it still ends its mix when the previous ends.
    float MixDuration() const { return m_MixDuration; }
    void SetMixDuration(float duration);
    float MixTime() const { return m_MixTime; }

    TrackEntryPtr Next() const { return m_Next; }
    TrackEntryPtr MixingFrom() const { return m_MixingFrom; }

    void OnStart(TrackCallback callback) { m_OnStart.push_back(std::move(callback)); }
    void OnInterrupt(TrackCallback callback) { m_OnInterrupt.push_back(std::move(callback)); }
    void OnEnd(TrackCallback callback) { m_OnEnd.push_back(std::move(callback)); }
    void OnComplete(TrackCallback callback) { m_OnComplete.push_back(std::move(callback)); }
    void OnEvent(EventCallback callback) { m_OnEvent.emplace_back("", std::move(callback)); }
    // Only events of that name.
    void OnEvent(const std::string& eventName, EventCallback callback) {
        m_OnEvent.emplace_back(eventName, std::move(callback));
    }

private:
    friend class AnimationState;

    void ResolveQueuedDelay();

    int m_TrackIndex = 0;
    const Animation* m_Animation = nullptr;
    bool m_Loop = false;
    float m_Delay = 0;
    float m_RequestedDelay = 0;
    bool m_Queued = false;
    float m_TrackTime = 0;
    float m_TrackEnd = 0;
    float m_TimeScale = 1;
    float m_Alpha = 1;
    float m_MixDuration = 0;
    float m_MixTime = 0;
    bool m_Updated = false;  // has been through an update since it became current
    TrackEntryPtr m_Next;
    TrackEntryPtr m_MixingFrom;
    TrackEntry* m_Previous = nullptr;  // the entry this one is queued behind (owner of m_Next)

    std::vector<TrackCallback> m_OnStart, m_OnInterrupt, m_OnEnd, m_OnComplete;
    std::vector<std::pair<std::string, EventCallback>> m_OnEvent;
};

class AnimationState {
public:
    // Track numbers above this are refused (logged), so a bad number cannot allocate without bound.
    static constexpr int kMaxTracks = 64;

    explicit AnimationState(SkeletonDataPtr data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *m_Data; }

    // Multiplies every delta given to Update; 0 freezes all tracks.
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    // Mix durations given to new entries: per pair of animation names, else the default (0).
    float DefaultMix() const { return m_DefaultMix; }
    void SetDefaultMix(float duration) { m_DefaultMix = duration; }
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const Animation& from, const Animation& to) const;

    // Plays the animation now, dropping anything queued on the track; the current one mixes out.
    // An unknown name is logged and returns null.
    TrackEntryPtr SetAnimation(int track, const std::string& animationName, bool loop);
    TrackEntryPtr SetAnimation(int track, const Animation& animation, bool loop);
    // Queues the animation after the last entry of the track. A delay above 0 counts from the start of
    // that entry; 0 or less means when it completes (minus this entry's mix duration, plus the delay).
    TrackEntryPtr AddAnimation(int track, const std::string& animationName, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Mixes the track out to the pose beneath it (the setup pose on the lowest track) over `mixDuration`;
    // the track is empty afterwards.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // Ends the track at once (end callbacks, the pose stays as it is); queued entries are dropped.
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntryPtr GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(m_Tracks.size()); }

    void Update(float delta);
    // Poses the skeleton; false when no track had anything to apply.
    bool Apply(Skeleton& skeleton);

    // State-wide listeners; each returns an id for RemoveListener.
    int AddStartListener(TrackCallback callback);
    int AddInterruptListener(TrackCallback callback);
    int AddEndListener(TrackCallback callback);
    int AddCompleteListener(TrackCallback callback);
    // Only when an animation of that name completes.
    int AddCompleteListener(const std::string& animationName, TrackCallback callback);
    int AddEventListener(EventCallback callback);
    // Only events of that name.
    int AddEventListener(const std::string& eventName, EventCallback callback);
    void RemoveListener(int id);
    void ClearListeners();

private:
    enum class Kind { Start, Interrupt, End, Complete, Event };
    struct Queued {
        Kind kind;
        TrackEntryPtr entry;
        Event event;
    };
    struct Listener {
        int id;
        Kind kind;
        std::string name;  // empty: any
        TrackCallback onTrack;
        EventCallback onEvent;
    };
    // An entry of a track's mix chain with its share of the pose and its animation time, taken once
    // for the blend and the attachments.
    struct ChainLink {
        const TrackEntry* entry;
        float weight;
        float time;
    };
    using MixChain = std::vector<ChainLink>;

    static void DropQueue(TrackEntry& entry);
    bool CheckTrack(int track) const;
    const Animation* FindAnimation(const std::string& name) const;
    TrackEntryPtr& TrackSlot(int track);
    TrackEntryPtr NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* last) const;
    TrackEntryPtr Enqueue(int track, const Animation& animation, bool loop, float delay, const float* mix);
    void SetCurrent(int track, TrackEntryPtr entry, bool interrupt);
    void UpdateTrack(int track, float delta);
    void UpdateMixingFrom(TrackEntry& to, float delta);
    void QueueTimed(const TrackEntryPtr& entry, float from, float to);
    void QueueRange(const TrackEntryPtr& entry, float from, float to, bool includeFrom, bool completeAtEnd);
    void QueueEvent(const TrackEntryPtr& entry, const EventKey& key);
    void Queue(Kind kind, const TrackEntryPtr& entry);
    void Drain();
    void Dispatch(const Queued& item);
    int AddListener(Kind kind, std::string name, TrackCallback onTrack, EventCallback onEvent);
    // The first track from `from` on with something to apply, or -1.
    int NextAppliedTrack(int from) const;
    void ApplyChain(Skeleton& skeleton, const MixChain& chain, bool fromSetup);
    void EndPose(Skeleton& skeleton) const;
    static void BuildMixChain(const TrackEntry& current, MixChain& chain);
    bool PoseStands(const Skeleton& skeleton, const MixChain& chain) const;
    void RememberPose(const Skeleton& skeleton, const MixChain& chain);
    void ApplyAttachments(Skeleton& skeleton, const MixChain& chain, bool fromSetup);

    SkeletonDataPtr m_Data;
    std::vector<TrackEntryPtr> m_Tracks;
    float m_TimeScale = 1;
    float m_DefaultMix = 0;
    // Looked up by the two names as they are on every change of animation, so a lookup builds no key.
    struct MixKeyLess {
        using is_transparent = void;
        using Names = std::pair<std::string_view, std::string_view>;
        static Names View(const std::pair<std::string, std::string>& key) { return {key.first, key.second}; }
        static Names View(const Names& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
    };
    std::map<std::pair<std::string, std::string>, float, MixKeyLess> m_Mixes;
    std::vector<Queued> m_Queue;
    bool m_Draining = false;
    // Shared, so a dispatch takes its list of the listeners by handles rather than by copies of their
    // names and callbacks.
    std::vector<std::shared_ptr<const Listener>> m_Listeners;
    int m_NextListenerId = 1;

    // Working lists of posing and dispatching, kept warm between frames and shared by every state of
    // the thread (see Workspace), so a state made as a pool fills costs none of its own.
    struct DispatchCopies;
    struct Workspace;
    static Workspace& Work();

    // What the last Apply posed from when one track had something to apply. That track blends from the
    // setup pose, so what it writes follows from its chain alone; applied again with the same chain to
    // a skeleton that nobody changed since (its stamp, and no skin edited), it would write what the
    // skeleton already holds. Skeletons held at the end of an animation, or frozen in time, cost nothing.
    struct PosedLink {
        const Animation* animation;
        float weight, time;
    };
    bool m_Posed = false;
    Skeleton::PoseStamp m_PosedStamp;
    std::uint64_t m_PosedSkinEdits = 0;
    float m_PosedAlpha = 0;
    std::vector<PosedLink> m_PosedChain;
};

}  // namespace engine::anim
