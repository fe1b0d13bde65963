#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine::anim {

namespace {

const Animation& EmptyAnimation() {
    static const Animation empty("<empty>", 0);
    return empty;
}

constexpr float kNeverEnds = std::numeric_limits<float>::max();

// fmod(time, duration) for time >= duration > 0, without the library call: posing takes one for every
// looping entry past its first cycle, each frame. While the quotient is below 2^24, n * duration is exact
// in double, and so is time - n * duration (both are whole multiples of the duration's last bit); a
// quotient rounded up to the next whole number leaves the remainder one duration below zero, and adding
// it back is exact too. The result is then fmod's exactly.
float WrapTime(float time, float duration) {
    const double quotient = static_cast<double>(time) / duration;
    if (!(quotient < 16777216.0)) return std::fmod(time, duration);
    const double whole = static_cast<double>(static_cast<std::int64_t>(quotient));
    double rest = static_cast<double>(time) - whole * static_cast<double>(duration);
    if (rest < 0) rest += duration;
    return static_cast<float>(rest);
}
// A frame can pass through many queued entries or loop cycles; these bound the work of one update.
constexpr int kMaxSwitchesPerUpdate = 100;
constexpr double kMaxCyclesPerUpdate = 1000;

}  // namespace

// ---- TrackEntry ----

bool TrackEntry::IsEmptyAnimation() const {
    return m_Animation == &EmptyAnimation();
}

float TrackEntry::AnimationTime() const {
    const float duration = m_Animation->Duration();
    if (duration <= 0) return 0;
    if (m_Loop) {
        // fmod gives back a value below the divisor as it is, and many frames are in the first cycle.
        const float time = std::max(m_TrackTime, 0.0f);
        return time < duration ? time : WrapTime(time, duration);
    }
    return Clamp(m_TrackTime, 0, duration);
}

float TrackEntry::TrackComplete() const {
    const float duration = m_Animation->Duration();
    if (duration > 0) {
        if (m_Loop) return duration * (1 + std::floor(m_TrackTime / duration));
        if (m_TrackTime < duration) return duration;
    }
    return m_TrackTime;
}

void TrackEntry::SetMixDuration(float duration) {
    m_MixDuration = std::max(duration, 0.0f);
    if (m_Queued) ResolveQueuedDelay();
}

void TrackEntry::ResolveQueuedDelay() {
    if (!m_Previous) return;
    if (m_RequestedDelay > 0) {
        m_Delay = m_RequestedDelay;
        return;
    }
    m_Delay = std::max(m_RequestedDelay + m_Previous->TrackComplete() - m_MixDuration, 0.0f);
}

// ---- AnimationState: setting and queueing ----

namespace {
void StockEntryBlocks();
}  // namespace

// Entries dropped from a queue forget the entry they waited behind, which may be freed before them.
void AnimationState::DropQueue(TrackEntry& entry) {
    for (TrackEntryPtr e = std::exchange(entry.m_Next, nullptr); e; e = std::exchange(e->m_Next, nullptr)) {
        e->m_Queued = false;
        e->m_Previous = nullptr;
    }
}

// The state's own lists start with room for what a character's state usually holds (a few tracks
// numbered up to seven, each mixing from a few entries, a handful of callbacks queued at once): the state
// is made when its object is, as pools fill at load, and its first changes of animation come in the
// middle of a fight.
AnimationState::AnimationState(SkeletonDataPtr data) : m_Data(std::move(data)) {
    constexpr size_t kTracks = 8, kChain = 8, kQueued = 16;
    m_Tracks.reserve(kTracks);
    m_PosedChain.reserve(kChain);
    m_Queue.reserve(kQueued);
    StockEntryBlocks();
}

// Dispatch runs the callbacks the entry and the state had when it began (a callback may add or remove
// some): the entry's are lent to these lists for the run, the state's listeners are listed by handle.
struct AnimationState::DispatchCopies {
    std::vector<TrackCallback> track;
    std::vector<std::pair<std::string, EventCallback>> events;
    std::vector<std::shared_ptr<const Listener>> listeners;
};

// A callback may dispatch again, on another state, so the dispatch lists go by the thread's depth of
// nested dispatches; a deque, as a dispatch holds on to the lists of its depth while a deeper one adds
// its own. The mix chain and the event keys are filled and done with inside one call that runs no
// callback.
struct AnimationState::Workspace {
    MixChain chain;
    std::vector<int> eventKeys;
    std::deque<DispatchCopies> dispatch;
    size_t dispatchDepth = 0;
};

// Never freed: components may still pose and dispatch while statics are destroyed at exit.
AnimationState::Workspace& AnimationState::Work() {
    thread_local Workspace* work = new Workspace();
    return *work;
}

void AnimationState::SetMix(const std::string& from, const std::string& to, float duration) {
    m_Mixes[{from, to}] = std::max(duration, 0.0f);
}

float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    auto it = m_Mixes.find(MixKeyLess::Names{from.Name(), to.Name()});
    return it == m_Mixes.end() ? m_DefaultMix : it->second;
}

bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    LogError("AnimationState '{}': track {} is out of range 0..{}", m_Data->Name(), track, kMaxTracks - 1);
    return false;
}

const Animation* AnimationState::FindAnimation(const std::string& name) const {
    const Animation* animation = m_Data->FindAnimation(name);
    if (!animation) LogError("AnimationState '{}': no animation named '{}'", m_Data->Name(), name);
    return animation;
}

TrackEntryPtr& AnimationState::TrackSlot(int track) {
    if (track >= static_cast<int>(m_Tracks.size())) m_Tracks.resize(track + 1);
    return m_Tracks[track];
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(m_Tracks.size())) return nullptr;
    return m_Tracks[track];
}

namespace {

// Track entries are made on every animation change (each hit, each shot, each step of a walk cycle);
// their blocks go back to a free list of the thread instead of to the heap.
//
// A crowd can hold more entries at once than it ever freed (every enemy hit in the same moment), so each
// state made also stocks the list with a few blocks of its own: states are made as pools fill at load,
// and the free list then already holds what a fight takes.
class EntryBlocks {
public:
    static constexpr size_t kKept = 1024;
    static constexpr size_t kStockedPerState = 4;
    static EntryBlocks& Get() {
        thread_local EntryBlocks blocks;
        return blocks;
    }
    EntryBlocks() { m_Free.reserve(kKept); }
    ~EntryBlocks() {
        m_Alive = false;
        for (void* block : m_Free) ::operator delete(block);
    }
    bool Full() const { return m_Free.size() >= kKept; }
    // While stocking, blocks are taken fresh from the heap, so giving them back adds to the list.
    void SetStocking(bool on) { m_Stocking = on; }
    void* Take(size_t size) {
        if (m_Alive && !m_Stocking && !m_Free.empty() && size == m_Size) {
            void* block = m_Free.back();
            m_Free.pop_back();
            return block;
        }
        return ::operator new(size);
    }
    void Give(void* block, size_t size) {
        if (m_Alive && m_Free.size() < kKept && (m_Size == 0 || m_Size == size)) {
            m_Size = size;
            m_Free.push_back(block);
            return;
        }
        ::operator delete(block);
    }

private:
    std::vector<void*> m_Free;
    size_t m_Size = 0;  // every block holds one entry and its shared count
    bool m_Alive = true;
    bool m_Stocking = false;
};

template <typename T>
struct EntryAllocator {
    using value_type = T;
    EntryAllocator() = default;
    template <typename U>
    EntryAllocator(const EntryAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(EntryBlocks::Get().Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { EntryBlocks::Get().Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const EntryAllocator<U>&) const {
        return true;
    }
};

void StockEntryBlocks() {
    EntryBlocks& blocks = EntryBlocks::Get();
    if (blocks.Full()) return;
    std::array<TrackEntryPtr, EntryBlocks::kStockedPerState> made;
    blocks.SetStocking(true);
    for (TrackEntryPtr& entry : made) entry = std::allocate_shared<TrackEntry>(EntryAllocator<TrackEntry>());
    blocks.SetStocking(false);
}  // `made` gives its blocks to the free list here

}  // namespace

TrackEntryPtr AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                       const TrackEntry* last) const {
    auto entry = std::allocate_shared<TrackEntry>(EntryAllocator<TrackEntry>());
    entry->m_TrackIndex = track;
    entry->m_Animation = &animation;
    entry->m_Loop = loop;
    entry->m_TrackEnd = kNeverEnds;
    entry->m_MixDuration = last ? GetMix(*last->m_Animation, animation) : 0;
    return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
    const Animation* animation = FindAnimation(animationName);
    return animation ? SetAnimation(track, *animation, loop) : nullptr;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    bool interrupt = true;
    TrackEntryPtr& slot = TrackSlot(track);
    if (TrackEntryPtr current = slot) {
        DropQueue(*current);
        if (!current->m_Updated) {
            // Never shown: replace it outright instead of mixing from it.
            slot = current->m_MixingFrom;
            current->m_MixingFrom = nullptr;
            Queue(Kind::Interrupt, current);
            Queue(Kind::End, current);
            interrupt = false;
        }
    }
    TrackEntryPtr entry = NewEntry(track, animation, loop, slot.get());
    SetCurrent(track, entry, interrupt);
    Drain();
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& animationName, bool loop,
                                           float delay) {
    const Animation* animation = FindAnimation(animationName);
    return animation ? AddAnimation(track, *animation, loop, delay) : nullptr;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    return Enqueue(track, animation, loop, delay, nullptr);
}

TrackEntryPtr AnimationState::Enqueue(int track, const Animation& animation, bool loop, float delay,
                                      const float* mix) {
    if (!CheckTrack(track)) return nullptr;
    TrackEntry* last = TrackSlot(track).get();
    while (last && last->m_Next) last = last->m_Next.get();
    TrackEntryPtr entry = NewEntry(track, animation, loop, last);
    if (mix) entry->m_MixDuration = std::max(*mix, 0.0f);
    if (!last) {
        SetCurrent(track, entry, true);
        entry->m_Delay = std::max(delay, 0.0f);
        Drain();
        return entry;
    }
    last->m_Next = entry;
    entry->m_Previous = last;
    entry->m_Queued = true;
    entry->m_RequestedDelay = delay;
    entry->ResolveQueuedDelay();
    return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntryPtr entry = SetAnimation(track, EmptyAnimation(), false);
    if (entry) {
        entry->m_MixDuration = std::max(mixDuration, 0.0f);
        entry->m_TrackEnd = entry->m_MixDuration;
    }
    return entry;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntryPtr entry = Enqueue(track, EmptyAnimation(), false, delay, &mixDuration);
    if (entry) entry->m_TrackEnd = entry->m_MixDuration;
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int track = 0; track < TrackCount(); ++track) {
        if (m_Tracks[track]) SetEmptyAnimation(track, mixDuration);
    }
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= TrackCount() || !m_Tracks[track]) return;
    TrackEntryPtr entry = std::move(m_Tracks[track]);
    DropQueue(*entry);
    while (entry) {
        Queue(Kind::End, entry);
        entry = std::exchange(entry->m_MixingFrom, nullptr);
    }
    Drain();
}

void AnimationState::ClearTracks() {
    const bool wasDraining = m_Draining;
    m_Draining = true;  // one pass of callbacks for all tracks
    for (int track = 0; track < TrackCount(); ++track) ClearTrack(track);
    m_Tracks.clear();
    m_Draining = wasDraining;
    Drain();
}

void AnimationState::SetCurrent(int track, TrackEntryPtr entry, bool interrupt) {
    TrackEntryPtr& slot = TrackSlot(track);
    TrackEntryPtr from = std::move(slot);
    entry->m_Previous = nullptr;
    entry->m_Queued = false;
    entry->m_Delay = 0;
    if (from) {
        if (interrupt) Queue(Kind::Interrupt, from);
        from->m_Next = nullptr;
        entry->m_MixingFrom = std::move(from);
        entry->m_MixTime = 0;
    }
    slot = entry;
    Queue(Kind::Start, entry);
}

// ---- AnimationState: time ----

void AnimationState::Update(float delta) {
    delta *= m_TimeScale;
    for (int track = 0; track < TrackCount(); ++track) {
        if (!m_Tracks[track]) continue;
        UpdateMixingFrom(*m_Tracks[track], delta);
        UpdateTrack(track, delta);
    }
    Drain();
}

// The entry being mixed out keeps playing (without events) until the mix is done; it is dropped at the
// first update after that, so it has been applied at least once.
void AnimationState::UpdateMixingFrom(TrackEntry& to, float delta) {
    // Held by `to` until the mix ends below; callbacks, which could drop it, wait for the drain.
    TrackEntry* from = to.m_MixingFrom.get();
    if (!from) return;
    UpdateMixingFrom(*from, delta);
    if (to.m_MixTime > 0 && to.m_MixTime >= to.m_MixDuration) {
        for (TrackEntryPtr e = std::move(to.m_MixingFrom); e; e = std::exchange(e->m_MixingFrom, nullptr)) {
            Queue(Kind::End, e);
        }
        return;
    }
    from->m_TrackTime += delta * from->m_TimeScale;
    to.m_MixTime += delta;
}

void AnimationState::UpdateTrack(int track, float delta) {
    // The track's slot holds the entry being updated all along (a switch puts the next one in it), and
    // callbacks, the only other writers, wait for the drain: the slot is read in place.
    const TrackEntryPtr& entry = m_Tracks[track];
    float remaining = delta;
    for (int switches = 0; entry && switches < kMaxSwitchesPerUpdate; ++switches) {
        float step = remaining * entry->m_TimeScale;
        if (entry->m_Delay > 0) {
            entry->m_Delay -= step;
            if (entry->m_Delay > 0) return;
            step = -entry->m_Delay;
            entry->m_Delay = 0;
        }
        const float from = entry->m_TrackTime;
        const float to = from + step;
        TrackEntry* next = entry->m_Next.get();
        if (next && to >= next->m_Delay) {
            const float switchAt = std::max(next->m_Delay, from);
            QueueTimed(entry, from, switchAt);
            entry->m_TrackTime = to;
            const float leftover = entry->m_TimeScale != 0 ? (to - switchAt) / entry->m_TimeScale : remaining;
            SetCurrent(track, entry->m_Next, true);  // from here on `entry` is `next`
            next->m_MixTime = leftover;
            remaining = leftover;
            continue;
        }
        QueueTimed(entry, from, to);
        entry->m_TrackTime = to;
        if (!next && to >= entry->m_TrackEnd && !entry->m_MixingFrom) {
            Queue(Kind::End, entry);  // the queue's hold keeps the entry once its slot lets go
            m_Tracks[track] = nullptr;
        }
        return;
    }
}

// Events and completions passed in track time (from, to]; the first update of an entry includes `from`,
// so keys at time 0 fire.
void AnimationState::QueueTimed(const TrackEntryPtr& entry, float from, float to) {
    const bool first = !entry->m_Updated;
    entry->m_Updated = true;
    if (to < from || (to == from && !first)) return;
    const float duration = entry->m_Animation->Duration();
    if (!entry->m_Loop || duration <= 0) {
        const bool completes = to >= duration && (from < duration || (first && from == duration));
        QueueRange(entry, from, std::min(to, duration), first, completes);
        return;
    }
    double firstCycle = std::floor(from / duration);
    const double lastCycle = std::floor(to / duration);
    bool includeFrom = first;
    if (lastCycle - firstCycle > kMaxCyclesPerUpdate) {
        firstCycle = lastCycle - kMaxCyclesPerUpdate;
        from = static_cast<float>(firstCycle * duration);
        includeFrom = true;
    }
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const float start = static_cast<float>(cycle * duration);
        // In later cycles the local start is negative, so every key of the cycle up to `to` passes.
        const float localFrom = from - start;
        const float localTo = std::min(to - start, duration);
        QueueRange(entry, localFrom, localTo, includeFrom, to >= start + duration);
    }
}

void AnimationState::QueueRange(const TrackEntryPtr& entry, float from, float to, bool includeFrom,
                                bool completeAtEnd) {
    // Most animations (walks, idles, hits) have no events; every entry passes here every frame.
    if (!entry->m_Animation->Events().empty()) {
        std::vector<int>& keys = Work().eventKeys;
        keys.clear();
        entry->m_Animation->CollectEvents(from, to, includeFrom, keys);
        for (int index : keys) QueueEvent(entry, entry->m_Animation->Events()[index]);
    }
    if (completeAtEnd) Queue(Kind::Complete, entry);
}

void AnimationState::QueueEvent(const TrackEntryPtr& entry, const EventKey& key) {
    Queued item{Kind::Event, entry, {}};
    if (key.eventIndex >= 0 && key.eventIndex < static_cast<int>(m_Data->Events().size())) {
        item.event.name = m_Data->Events()[key.eventIndex].name;
    }
    item.event.time = key.time;
    item.event.intValue = key.intValue;
    item.event.floatValue = key.floatValue;
    item.event.stringValue = key.stringValue;
    m_Queue.push_back(std::move(item));
}

// ---- AnimationState: posing ----

// Characters number their tracks sparsely (a skill on track 30 over a walk on track 0), so the tracks
// are walked once, from one track with something to apply to the next.
bool AnimationState::Apply(Skeleton& skeleton) {
    const int first = NextAppliedTrack(0);
    if (first < 0) {
        m_Posed = false;
        return false;
    }
    int next = NextAppliedTrack(first + 1);
    MixChain& chain = Work().chain;
    BuildMixChain(*m_Tracks[first], chain);
    if (next < 0) {
        if (PoseStands(skeleton, chain)) return true;
        skeleton.BeginPose();
        ApplyChain(skeleton, chain, true);
        EndPose(skeleton);
        RememberPose(skeleton, chain);
        return true;
    }
    m_Posed = false;
    skeleton.BeginPose();
    ApplyChain(skeleton, chain, true);
    for (; next >= 0; next = NextAppliedTrack(next + 1)) {
        BuildMixChain(*m_Tracks[next], chain);
        ApplyChain(skeleton, chain, false);
    }
    EndPose(skeleton);
    return true;
}

// The skeleton keeps the animations of a recorded pose by pointer; those of another skeleton's data may
// not live as long, so such a pose is done at once.
void AnimationState::EndPose(Skeleton& skeleton) const {
    skeleton.EndPose();
    if (&skeleton.Data() != m_Data.get()) skeleton.SettlePose();
}

int AnimationState::NextAppliedTrack(int from) const {
    for (int track = from; track < TrackCount(); ++track) {
        const TrackEntryPtr& entry = m_Tracks[track];
        if (entry && !(entry->m_Delay > 0)) return track;
    }
    return -1;
}

namespace {
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
}  // namespace

bool AnimationState::PoseStands(const Skeleton& skeleton, const MixChain& chain) const {
    if (!m_Posed || !(skeleton.GetPoseStamp() == m_PosedStamp) || Skin::EditCount() != m_PosedSkinEdits) return false;
    if (chain.size() != m_PosedChain.size() || !SameBits(chain.front().entry->m_Alpha, m_PosedAlpha)) return false;
    for (size_t i = 0; i < chain.size(); ++i) {
        const ChainLink& link = chain[i];
        const PosedLink& posed = m_PosedChain[i];
        if (link.entry->m_Animation != posed.animation || !SameBits(link.weight, posed.weight) ||
            !SameBits(link.time, posed.time))
            return false;
    }
    return true;
}

void AnimationState::RememberPose(const Skeleton& skeleton, const MixChain& chain) {
    m_Posed = true;
    m_PosedStamp = skeleton.GetPoseStamp();
    m_PosedSkinEdits = Skin::EditCount();
    m_PosedAlpha = chain.front().entry->m_Alpha;
    m_PosedChain.clear();
    for (const ChainLink& link : chain) m_PosedChain.push_back({link.entry->m_Animation, link.weight, link.time});
}

// The entry and those it mixes from, each with its share of the pose.
void AnimationState::BuildMixChain(const TrackEntry& current, MixChain& chain) {
    chain.clear();
    float remaining = 1;
    for (const TrackEntry* e = &current; e; e = e->m_MixingFrom.get()) {
        float mix = 1;
        if (e->m_MixingFrom) mix = e->m_MixDuration > 0 ? Clamp01(e->m_MixTime / e->m_MixDuration) : 1;
        chain.push_back({e, remaining * mix * e->m_Alpha, e->AnimationTime()});
        remaining *= 1 - mix;
    }
}

// The blend of bones and colours is recorded with the skeleton, which does it when its pose is read;
// the attachments, which a blend neither reads nor writes, are set now.
void AnimationState::ApplyChain(Skeleton& skeleton, const MixChain& chain, bool fromSetup) {
    for (const ChainLink& link : chain) skeleton.AddPoseLink({link.entry->m_Animation, link.weight, link.time});
    skeleton.EndPoseTrack(fromSetup);
    ApplyAttachments(skeleton, chain, fromSetup);
}

// Attachments switch, they do not blend: the current entry sets its keyed ones. On the lowest track, a
// slot keyed only by an entry being mixed out goes back to its setup attachment.
void AnimationState::ApplyAttachments(Skeleton& skeleton, const MixChain& chain, bool fromSetup) {
    const TrackEntry* current = chain.front().entry;
    if (fromSetup) {
        for (size_t k = 1; k < chain.size(); ++k) {
            for (const auto& timeline : chain[k].entry->m_Animation->AttachmentTimelines()) {
                if (current->m_Animation->KeysSlotAttachment(timeline.slotIndex)) continue;
                const auto& slots = skeleton.Slots();
                if (timeline.slotIndex < 0 || timeline.slotIndex >= static_cast<int>(slots.size())) continue;
                skeleton.SetSlotAttachment(timeline.slotIndex,
                                           slots[timeline.slotIndex]->Data().attachmentName);
            }
        }
    }
    if (current->m_Alpha <= 0) return;
    const float time = chain.front().time;
    for (const auto& timeline : current->m_Animation->AttachmentTimelines()) {
        if (const AttachmentKey* key = timeline.Evaluate(time))
            skeleton.SetSlotAttachment(timeline.slotIndex, key->name);
    }
}

// ---- AnimationState: callbacks ----

void AnimationState::Queue(Kind kind, const TrackEntryPtr& entry) {
    m_Queue.push_back({kind, entry, {}});
}

void AnimationState::Drain() {
    // Most updates queue nothing.
    if (m_Draining || m_Queue.empty()) return;
    m_Draining = true;
    for (size_t i = 0; i < m_Queue.size(); ++i) {
        const Queued item = std::move(m_Queue[i]);  // a callback may append to the queue
        Dispatch(item);
    }
    m_Queue.clear();
    m_Draining = false;
}

namespace {

// Runs the callbacks `list` holds now, in order, without copying them: they are lent to `lent` (empty)
// for the run and given back after it, followed by any a callback added to `list` meanwhile. Only the
// dispatch of the state that owns the entry touches either list while they run.
template <typename Callback, typename Run>
void RunLent(std::vector<Callback>& list, std::vector<Callback>& lent, const Run& run) {
    lent.swap(list);
    for (size_t i = 0; i < lent.size(); ++i) run(lent[i]);
    lent.insert(lent.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.swap(lent);
    lent.clear();
}

}  // namespace

void AnimationState::Dispatch(const Queued& item) {
    Workspace& work = Work();
    if (work.dispatch.size() <= work.dispatchDepth) work.dispatch.resize(work.dispatchDepth + 1);
    const size_t depth = work.dispatchDepth++;
    TrackEntry& entry = *item.entry;
    auto runAll = [&work, depth, &entry](std::vector<TrackCallback>& callbacks) {
        RunLent(callbacks, work.dispatch[depth].track, [&entry](const TrackCallback& callback) {
            callback(entry);
        });
    };
    switch (item.kind) {
        case Kind::Start:
            runAll(entry.m_OnStart);
            break;
        case Kind::Interrupt:
            runAll(entry.m_OnInterrupt);
            break;
        case Kind::End:
            runAll(entry.m_OnEnd);
            break;
        case Kind::Complete:
            runAll(entry.m_OnComplete);
            break;
        case Kind::Event:
            RunLent(entry.m_OnEvent, work.dispatch[depth].events,
                    [&entry, &item](const std::pair<std::string, EventCallback>& named) {
                        if (named.first.empty() || named.first == item.event.name) named.second(entry, item.event);
                    });
            break;
    }
    // Listeners removed by a callback still hear this dispatch; those added by one wait for the next.
    work.dispatch[depth].listeners.assign(m_Listeners.begin(), m_Listeners.end());
    for (size_t i = 0; i < work.dispatch[depth].listeners.size(); ++i) {
        const Listener& listener = *work.dispatch[depth].listeners[i];
        if (listener.kind != item.kind) continue;
        if (item.kind == Kind::Event) {
            if (!listener.name.empty() && listener.name != item.event.name) continue;
            listener.onEvent(entry, item.event);
        } else if (listener.name.empty() || listener.name == entry.AnimationName()) {
            listener.onTrack(entry);
        }
    }
    work.dispatch[depth].listeners.clear();
    --work.dispatchDepth;
}

int AnimationState::AddListener(Kind kind, std::string name, TrackCallback onTrack, EventCallback onEvent) {
    const int id = m_NextListenerId++;
    m_Listeners.push_back(std::make_shared<const Listener>(
        Listener{id, kind, std::move(name), std::move(onTrack), std::move(onEvent)}));
    return id;
}

int AnimationState::AddStartListener(TrackCallback callback) {
    return AddListener(Kind::Start, "", std::move(callback), nullptr);
}
int AnimationState::AddInterruptListener(TrackCallback callback) {
    return AddListener(Kind::Interrupt, "", std::move(callback), nullptr);
}
int AnimationState::AddEndListener(TrackCallback callback) {
    return AddListener(Kind::End, "", std::move(callback), nullptr);
}
int AnimationState::AddCompleteListener(TrackCallback callback) {
    return AddListener(Kind::Complete, "", std::move(callback), nullptr);
}
int AnimationState::AddCompleteListener(const std::string& animationName, TrackCallback callback) {
    return AddListener(Kind::Complete, animationName, std::move(callback), nullptr);
}
int AnimationState::AddEventListener(EventCallback callback) {
    return AddListener(Kind::Event, "", nullptr, std::move(callback));
}
int AnimationState::AddEventListener(const std::string& eventName, EventCallback callback) {
    return AddListener(Kind::Event, eventName, nullptr, std::move(callback));
}

void AnimationState::RemoveListener(int id) {
    std::erase_if(m_Listeners, [id](const std::shared_ptr<const Listener>& l) { return l->id == id; });
}

void AnimationState::ClearListeners() {
    m_Listeners.clear();
}

}  // namespace engine::anim
