#pragma once
// Animations: keyed timelines over a skeleton's bones and slots, plus timed events.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::anim {

class Skeleton;

// How the value runs from a key to the next one: straight, or held until the next key.
enum class CurveType { Linear, Stepped };

// Rotate keys hold an angle in degrees in `value.x`, added to the bone's setup rotation; translate keys
// an offset added to the setup position; scale keys factors applied to the setup scale.
enum class BoneProperty { Rotate, Translate, Scale };

struct BoneKey {
    float time = 0;
    Vec2 value;
    CurveType curve = CurveType::Linear;
};

struct BoneTimeline {
    int boneIndex = -1;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<BoneKey> keys;  // ascending time, at least one
    // Every key holds the same value, so it is the value at any time (set when the timeline is added to
    // an animation; the keys do not change after that).
    bool constant = false;

    // Whether every key holds the same value, bit for bit, and interpolating between them gives it back.
    bool HoldsOneValue() const;
    // The keyed value at `time` (first key before it, last key after it). Inline, like PoseValue: most
    // timelines posed each frame hold one value.
    Vec2 Evaluate(float time) const { return constant ? keys.front().value : EvaluateKeys(time); }
    // The same, found among the keys.
    Vec2 EvaluateKeys(float time) const;
    // The value the property takes on the bone at `time`, setup pose included. Inline: posing calls it
    // for one property at a time, and the switch then folds away.
    Vec2 PoseValue(Vec2 setupValue, float time) const {
        const Vec2 keyed = Evaluate(time);
        switch (property) {
            case BoneProperty::Rotate:
                return {setupValue.x + keyed.x, 0};
            case BoneProperty::Translate:
                return setupValue + keyed;
            case BoneProperty::Scale:
                return {setupValue.x * keyed.x, setupValue.y * keyed.y};
        }
        return setupValue;
    }
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: the slot shows nothing
};

struct AttachmentTimeline {
    int slotIndex = -1;
    std::vector<AttachmentKey> keys;

    // The key in force at `time`, or null before the first key.
    const AttachmentKey* Evaluate(float time) const;
};

struct ColorKey {
    float time = 0;
    Color color;
    CurveType curve = CurveType::Linear;
};

struct ColorTimeline {
    int slotIndex = -1;
    std::vector<ColorKey> keys;

    Color Evaluate(float time) const;
};

// An event kind declared by the skeleton with its default values.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One firing of an event inside an animation; the values default to the event kind's.
struct EventKey {
    float time = 0;
    int eventIndex = -1;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Animation {
public:
    Animation(std::string name, float duration) : m_Name(std::move(name)), m_Duration(duration) {}

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    void SetDuration(float duration) { m_Duration = duration; }

    const std::vector<BoneTimeline>& BoneTimelines() const { return m_BoneTimelines; }
    const std::vector<AttachmentTimeline>& AttachmentTimelines() const { return m_AttachmentTimelines; }
    const std::vector<ColorTimeline>& ColorTimelines() const { return m_ColorTimelines; }
    const std::vector<EventKey>& Events() const { return m_Events; }  // ascending time

    void AddBoneTimeline(BoneTimeline timeline);
    void AddAttachmentTimeline(AttachmentTimeline timeline);
    void AddColorTimeline(ColorTimeline timeline) { m_ColorTimelines.push_back(std::move(timeline)); }
    void AddEvent(EventKey key);

    // Events with from < time <= to (from <= time <= to when `includeFrom`), in time order, as indices
    // into Events().
    void CollectEvents(float from, float to, bool includeFrom, std::vector<int>& out) const;

    // Poses the skeleton at `time` (clamped to the duration): each keyed property moves from its
    // current value toward the keyed one by `alpha` (1 sets it). Attachments are set when alpha > 0.
    void Apply(Skeleton& skeleton, float time, float alpha = 1) const;

    bool KeysSlotAttachment(int slotIndex) const;

private:
    std::string m_Name;
    float m_Duration = 0;
    std::vector<BoneTimeline> m_BoneTimelines;
    std::vector<AttachmentTimeline> m_AttachmentTimelines;
    std::vector<ColorTimeline> m_ColorTimelines;
    std::vector<EventKey> m_Events;
};

// The signed difference b - a of two angles in degrees, in (-180, 180]. Inline: posing takes one for
// every rotation it blends.
inline float AngleDelta(float a, float b) {
    float delta = b - a;
    // fmod returns a value below the divisor unchanged, and poses rarely differ by a full turn.
    if (!(delta > -360.0f && delta < 360.0f)) delta = std::fmod(delta, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}

}  // namespace engine::anim
