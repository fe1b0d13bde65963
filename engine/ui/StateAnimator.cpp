/*
 * Reads named clips from JSON and plays one at a time over a game object and its children. Parse
 * hands each state to ReadState and each track to ReadTrack, which return a reason as text on
 * failure, and it gives out a state set only when every check passed, so the playing code can rely
 * on non-empty, ordered key lists. Play picks a clip and a start time, Update moves the time on,
 * and both write the pose through Apply. The playing clip is a raw pointer into the controller's
 * state list, so that list must stay alive and unchanged while it plays.
 */
#include "engine/ui/StateAnimator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// `values` is how many numbers follow the time in a key: a "scale" key has 1 + 2 = 3 entries, an
// "alpha" key 1 + 1 = 2.
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    int values;
};

constexpr PropertyName kProperties[] = {
    {"position", AnimatedProperty::Position, 2}, {"scale", AnimatedProperty::Scale, 2},
    {"rotation", AnimatedProperty::Rotation, 1}, {"alpha", AnimatedProperty::Alpha, 1},
    {"active", AnimatedProperty::Active, 1},
};

// The match is case-sensitive. The pointer leads into the constant table, so it stays valid for
// good.
const PropertyName* FindProperty(const std::string& name) {
    for (const PropertyName& p : kProperties)
        if (name == p.name) return &p;
    return nullptr;
}

// Reads one track; an empty answer is success, else the reason.
std::string ReadTrack(const nlohmann::json& j, AnimatorTrack& track) {
    if (!j.is_object()) return "a track must be an object";
    // The type is checked before value() is called, because value() throws when the entry exists
    // with another type.
    if (j.contains("path") && !j["path"].is_string()) return "'path' must be text";
    track.path = j.value("path", "");
    if (!j.contains("property") || !j["property"].is_string()) return "'property' is missing";
    const PropertyName* property = FindProperty(j["property"].get<std::string>());
    if (!property) return "unknown property '" + j["property"].get<std::string>() + "'";
    track.property = property->property;
    // An empty list is refused here because Sample and ClipLength call front() and back() on the
    // keys without checking.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return "'keys' must be a list of keys";
    for (const nlohmann::json& key : j["keys"]) {
        if (!key.is_array() || static_cast<int>(key.size()) != 1 + property->values)
            return std::string("each key of '") + property->name + "' is [time, " +
                   (property->values == 2 ? "x, y]" : "value]");
        for (const nlohmann::json& number : key)
            if (!number.is_number()) return "keys hold numbers only";
        const float time = key[0].get<float>();
        // Equal times are allowed and make a jump; only a step backwards is refused, since Sample
        // searches the keys in order.
        if (!track.times.empty() && time < track.times.back()) return "key times must not go back";
        track.times.push_back(time);
        track.values.push_back({key[1].get<float>(), property->values == 2 ? key[2].get<float>() : 0.0f});
    }
    return "";
}

// On an error the clip may be partly filled, and Parse then drops it with the whole file. "tracks"
// must be present but may be an empty list.
std::string ReadState(const nlohmann::json& j, AnimatorStateClip& clip) {
    if (!j.is_object()) return "a state must be an object";
    if (j.contains("length") && !j["length"].is_number()) return "'length' must be a number";
    if (j.contains("loop") && !j["loop"].is_boolean()) return "'loop' must be true or false";
    if (j.contains("next") && !j["next"].is_string()) return "'next' must be text";
    clip.length = j.value("length", 0.0f);
    if (clip.length < 0) return "'length' must not be negative";
    clip.loop = j.value("loop", false);
    clip.next = j.value("next", "");
    if (!j.contains("tracks") || !j["tracks"].is_array()) return "'tracks' must be a list";
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
        AnimatorTrack track;
        std::string error = ReadTrack(j["tracks"][i], track);
        if (!error.empty()) return "track " + std::to_string(i) + ": " + error;
        clip.tracks.push_back(std::move(track));
    }
    return "";
}

// Finds the first key at or after `time` and blends from the key before it. With keys 0 -> 0.6 and
// 0.25 -> 1, time 0.125 gives t = 0.5 and the value 0.8. With keys 0 -> 0, 1 -> 5 and 1 -> 9, time
// 1 gives 5 and later times give 9.
Vec2 Sample(const AnimatorTrack& track, float time) {
    if (time <= track.times.front()) return track.values.front();
    for (size_t i = 1; i < track.times.size(); ++i) {
        if (time > track.times[i]) continue;
        const float span = track.times[i] - track.times[i - 1];
        const float t = span > 0 ? (time - track.times[i - 1]) / span : 1.0f;
        if (track.property == AnimatedProperty::Active) return track.values[i - 1];
        return {Lerp(track.values[i - 1].x, track.values[i].x, t), Lerp(track.values[i - 1].y, track.values[i].y, t)};
    }
    return track.values.back();
}

// Only the first component found gets the alpha. An object with none of the three is left as it
// is, without a log.
void SetAlpha(GameObject& object, float alpha) {
    if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (Graphic* graphic = object.GetComponent<Graphic>()) {
        graphic->SetAlpha(alpha);
    } else if (SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
        Color color = sprite->GetColor();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

// The path is looked up again on each call, so no pointer to a child is kept between frames. A
// track whose child isn't found is skipped and the other tracks still apply.
void ApplyTrack(GameObject& root, const AnimatorTrack& track, float time) {
    Transform* target = track.path.empty() ? root.GetTransform() : root.GetTransform()->Find(track.path);
    if (!target) return;
    const Vec2 value = Sample(track, time);
    Transform& t = *target;
    switch (track.property) {
        case AnimatedProperty::Position: {
            // Keys hold x and y only, so the current z is read back and kept; scale does the same.
            const Vec3 p = t.GetLocalPosition();
            t.SetLocalPosition({value.x, value.y, p.z});
            break;
        }
        case AnimatedProperty::Scale: {
            const Vec3 s = t.GetLocalScale();
            t.SetLocalScale({value.x, value.y, s.z});
            break;
        }
        case AnimatedProperty::Rotation:
            t.SetLocalRotationZ(value.x);
            break;
        case AnimatedProperty::Alpha:
            SetAlpha(*t.GetGameObject(), value.x);
            break;
        case AnimatedProperty::Active: {
            const bool active = value.x != 0;
            // Apply runs each frame while a state plays, so SetActive is called only when the flag
            // really changes.
            if (t.GetGameObject()->activeSelf() != active) t.GetGameObject()->SetActive(active);
            break;
        }
    }
}

}  // namespace

const AnimatorStateClip* AnimatorStates::Find(const std::string& name) const {
    for (const AnimatorStateClip& clip : states)
        if (clip.name == name) return &clip;
    return nullptr;
}

std::shared_ptr<AnimatorStates> AnimatorStates::Parse(const std::string& text, const std::string& source) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested on
    // the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        LogError("{}: not a JSON object", source);
        return nullptr;
    }
    auto result = std::make_shared<AnimatorStates>();
    result->path = source;
    if (!j.contains("states") || !j["states"].is_object()) {
        LogError("{}: states: missing, or not an object of named states", source);
        return nullptr;
    }
    for (auto it = j["states"].begin(); it != j["states"].end(); ++it) {
        AnimatorStateClip clip;
        clip.name = it.key();
        std::string error = ReadState(it.value(), clip);
        if (!error.empty()) {
            LogError("{}: states/{}: {}", source, it.key(), error);
            return nullptr;
        }
        result->states.push_back(std::move(clip));
    }
    if (j.contains("default") && !j["default"].is_string()) {
        LogError("{}: default: must be a state name", source);
        return nullptr;
    }
    result->defaultState = j.value("default", "");
    if (!result->defaultState.empty() && !result->Find(result->defaultState)) {
        LogError("{}: default: no state '{}'", source, result->defaultState);
        return nullptr;
    }
    // Checked only after all states are read, because "next" may name a state that comes later in
    // the list.
    for (const AnimatorStateClip& clip : result->states) {
        if (!clip.next.empty() && !result->Find(clip.next)) {
            LogError("{}: states/{}: next: no state '{}'", source, clip.name, clip.next);
            return nullptr;
        }
    }
    return result;
}

std::shared_ptr<AnimatorStates> AnimatorStates::LoadResource(const std::string& path) {
    std::string text;
    if (!Resources::ReadFile(Resources::FilePath(path, ".json"), text)) return nullptr;
    return Parse(text, path + ".json");
}

// CurrentState returns a reference, so the empty answer needs a string that outlives the call.
const std::string& StateAnimator::Empty() {
    static const std::string empty;
    return empty;
}

void StateAnimator::SetController(std::shared_ptr<const AnimatorStates> controller) {
    // The cast is needed because the member holds a non-const pointer. m_Current must be cleared
    // along with it: it points into the old controller, which this assignment may free.
    m_Controller = std::const_pointer_cast<AnimatorStates>(std::move(controller));
    m_Current = nullptr;
    m_Time = 0;
}

// A positive "length" wins even over later keys. Otherwise the latest key of all tracks counts:
// tracks ending at 0.25 and 0.4 give 0.4, and a clip without tracks gives 0.
float StateAnimator::ClipLength(const AnimatorStateClip& clip) const {
    if (clip.length > 0) return clip.length;
    float last = 0;
    for (const AnimatorTrack& track : clip.tracks) last = std::max(last, track.times.back());
    return last;
}

bool StateAnimator::HasState(const std::string& stateName) const {
    return m_Controller && m_Controller->Find(stateName);
}

bool StateAnimator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorStateClip* clip = m_Controller ? m_Controller->Find(stateName) : nullptr;
    if (!clip) {
        LogWarning("StateAnimator on '{}': no state '{}'", GetName(), stateName);
        return false;
    }
    m_Current = clip;
    m_Time = Clamp01(normalizedTime) * ClipLength(*clip);
    Apply();
    return true;
}

float StateAnimator::NormalizedTime() const {
    if (!m_Current) return 0;
    const float length = ClipLength(*m_Current);
    // A clip of length 0 counts as finished, which also avoids dividing by zero.
    return length > 0 ? Clamp01(m_Time / length) : 1.0f;
}

bool StateAnimator::IsPlaying() const {
    if (!m_Current) return false;
    return m_Current->loop || m_Time < ClipLength(*m_Current);
}

void StateAnimator::Apply() {
    if (!m_Current || !GetGameObject()) return;
    for (const AnimatorTrack& track : m_Current->tracks) ApplyTrack(*GetGameObject(), track, m_Time);
}

// A state that was already chosen keeps its place: enabling again goes on from the stored m_Time.
void StateAnimator::OnEnable() {
    if (!m_Current && m_Controller && !m_Controller->defaultState.empty()) Play(m_Controller->defaultState);
}

void StateAnimator::Update() {
    if (!m_Current) return;
    const float length = ClipLength(*m_Current);
    const bool wasRunning = m_Current->loop || m_Time < length;
    if (!wasRunning) return;
    m_Time += (m_UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * m_Speed;
    if (m_Current->loop) {
        // The remainder keeps the overshoot, so a loop doesn't drift: length 1 at 0.9 plus a step
        // of 0.3 gives 0.2, not 0.
        if (length > 0) m_Time = std::fmod(m_Time, length);
    } else if (m_Time >= length) {
        // Time is pinned to the end and applied first, so the final pose is written even when a
        // long frame jumps past it. The next state then starts at 0 and the overshoot is dropped.
        m_Time = length;
        Apply();
        if (!m_Current->next.empty()) Play(m_Current->next);
        return;
    }
    Apply();
}

// The class names this function as a friend because it takes the addresses of private members.
void RegisterStateAnimator() {
    Resources::RegisterLoader<AnimatorStates>(
        "animator states", [](const std::string& path) { return AnimatorStates::LoadResource(path); }, {".json"});
    RegisterComponent<StateAnimator>("StateAnimator")
        .Field("controller", &StateAnimator::m_Controller)
        .Field("speed", &StateAnimator::m_Speed)
        .Field("unscaledTime", &StateAnimator::m_UnscaledTime);
}

}  // namespace engine
