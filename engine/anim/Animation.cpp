/*
 * Turns keyed timelines into a pose. Adding a timeline or event prepares the data once: bone
 * timelines are tested for holding a single value and events are put in time order. Each pose then
 * looks up the key at or before the requested time, mixes it with the next key and blends the
 * result into the skeleton's current state. Because the blend starts from the current state,
 * applying one animation after another layers them, and order matters. The key lookups depend on
 * ascending key times, which nothing here sorts or checks.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/anim/Skeleton.h"

namespace engine::anim {

namespace {

// Index of the last key with time <= `time`, or -1 before the first key.
template <typename Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
    // Of several keys sharing a time the last one wins: with times 0, 1, 1, 2 and time 1 the
    // search stops at index 3, giving 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Fraction of the way from key `index` to the next one, 0 for stepped keys and outside the keys.
template <typename Key>
float KeyFraction(const std::vector<Key>& keys, int index, float time) {
    // The last key yields 0, so a caller that gets more than 0 knows that `index + 1` exists.
    if (index < 0 || index + 1 >= static_cast<int>(keys.size())) return 0;
    if (keys[index].curve == CurveType::Stepped) return 0;
    const float span = keys[index + 1].time - keys[index].time;
    // Keys at 1 and 3 seconds sampled at 1.5 give 0.25. The test on the span avoids a division by
    // zero.
    return span > 0 ? Clamp01((time - keys[index].time) / span) : 1;
}

}  // namespace

bool BoneTimeline::HoldsOneValue() const {
    if (keys.empty()) return false;
    const Vec2 first = keys.front().value;
    // A -0 (or a non-finite value) would come out of an interpolation between equal keys as something
    // else, so such a timeline is evaluated key by key.
    auto plain = [](float v) { return std::isfinite(v) && !(v == 0 && std::signbit(v)); };
    if (!plain(first.x) || !plain(first.y)) return false;
    return std::all_of(keys.begin(), keys.end(), [first](const BoneKey& key) {
        // Comparing bits tells 0 from -0, which == would not.
        return std::bit_cast<std::uint64_t>(key.value) == std::bit_cast<std::uint64_t>(first);
    });
}

Vec2 BoneTimeline::EvaluateKeys(float time) const {
    if (keys.empty()) return {};
    const int index = KeyBefore(keys, time);
    if (index < 0) return keys.front().value;
    const float t = KeyFraction(keys, index, time);
    if (t <= 0) return keys[index].value;
    return Vec2::Lerp(keys[index].value, keys[index + 1].value, t);
}

const AttachmentKey* AttachmentTimeline::Evaluate(float time) const {
    // No keys also gives -1, hence null. The pointer is into `keys` and lasts only until they
    // change.
    const int index = KeyBefore(keys, time);
    return index < 0 ? nullptr : &keys[index];
}

Color ColorTimeline::Evaluate(float time) const {
    if (keys.empty()) return {};
    const int index = KeyBefore(keys, time);
    if (index < 0) return keys.front().color;
    const float t = KeyFraction(keys, index, time);
    if (t <= 0) return keys[index].color;
    return Color::Lerp(keys[index].color, keys[index + 1].color, t);
}

void Animation::AddBoneTimeline(BoneTimeline timeline) {
    // An empty timeline stays non-constant, which keeps Evaluate from calling front() on no keys.
    timeline.constant = timeline.HoldsOneValue();
    m_BoneTimelines.push_back(std::move(timeline));
}

void Animation::AddAttachmentTimeline(AttachmentTimeline timeline) {
    m_AttachmentTimelines.push_back(std::move(timeline));
}

void Animation::AddEvent(EventKey key) {
    // Events with equal times keep the order they were added in. An insertion shifts the indices
    // of later events, so indices collected earlier no longer match.
    auto it = std::upper_bound(m_Events.begin(), m_Events.end(), key.time,
                               [](float t, const EventKey& e) { return t < e.time; });
    m_Events.insert(it, std::move(key));
}

void Animation::CollectEvents(float from, float to, bool includeFrom, std::vector<int>& out) const {
    for (size_t i = 0; i < m_Events.size(); ++i) {
        const float t = m_Events[i].time;
        if (t > to) break;
        // Leaving out `from` lets back-to-back windows report an event once: one at 0.5 falls in
        // (0, 0.5] and not in (0.5, 1].
        if (t > from || (includeFrom && t == from)) out.push_back(static_cast<int>(i));
    }
}

bool Animation::KeysSlotAttachment(int slotIndex) const {
    return std::any_of(m_AttachmentTimelines.begin(), m_AttachmentTimelines.end(),
                       [slotIndex](const AttachmentTimeline& t) { return t.slotIndex == slotIndex; });
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    time = Clamp(time, 0, m_Duration);
    const auto& bones = skeleton.Bones();
    for (const auto& timeline : m_BoneTimelines) {
        if (timeline.boneIndex < 0 || timeline.boneIndex >= static_cast<int>(bones.size())) continue;
        Bone& bone = *bones[timeline.boneIndex];
        const BoneData& setup = bone.Data();
        switch (timeline.property) {
            case BoneProperty::Rotate: {
                const float target = timeline.PoseValue({setup.rotation, 0}, time).x;
                // Turns the shorter way: from 170 to -170 the delta is 20, so alpha 0.5 gives 180
                // and alpha 1 gives 190, an equal angle that is not wrapped.
                bone.SetLocalRotation(bone.LocalRotation() +
                                      AngleDelta(bone.LocalRotation(), target) * alpha);
                break;
            }
            case BoneProperty::Translate:
                bone.SetLocalPosition(
                    Vec2::Lerp(bone.LocalPosition(), timeline.PoseValue({setup.x, setup.y}, time), alpha));
                break;
            case BoneProperty::Scale:
                bone.SetLocalScale(Vec2::Lerp(bone.LocalScale(),
                                              timeline.PoseValue({setup.scaleX, setup.scaleY}, time), alpha));
                break;
        }
    }
    const auto& slots = skeleton.Slots();
    for (const auto& timeline : m_ColorTimelines) {
        if (timeline.slotIndex < 0 || timeline.slotIndex >= static_cast<int>(slots.size())) continue;
        Slot& slot = *slots[timeline.slotIndex];
        slot.SetColor(Color::Lerp(slot.GetColor(), timeline.Evaluate(time), alpha));
    }
    // Names cannot be mixed, so any positive alpha switches the attachment outright. Before a
    // timeline's first key the slot keeps what it shows.
    if (alpha <= 0) return;
    for (const auto& timeline : m_AttachmentTimelines) {
        if (const AttachmentKey* key = timeline.Evaluate(time))
            skeleton.SetSlotAttachment(timeline.slotIndex, key->name);
    }
}

}  // namespace engine::anim
