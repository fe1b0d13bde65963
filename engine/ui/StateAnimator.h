#pragma once
// A state animator: named states, each a short keyed clip over an object and its children, played by
// name (Play("anim_show")). Works on world objects and on UI objects alike.
//
// The states live in a file loaded by resource path (field "controller", "UI/Anim/StarPanel" is
// assets/UI/Anim/StarPanel.json):
//   {"default": "anim_hide",
//    "states": {
//      "anim_show": {"length": 0.25, "loop": false, "next": "", "tracks": [
//        {"path": "", "property": "scale", "keys": [[0, 0.6, 0.6], [0.25, 1, 1]]},
//        {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
//        {"path": "Panel", "property": "active", "keys": [[0, 1]]}]}}}
// A track names a child by path from the animator's object ("" is the object itself) and a property:
// "position" (local x, y), "scale" (local x, y), "rotation" (local degrees), "alpha" (the object's
// CanvasGroup, else its UI graphic, else its sprite renderer) or "active" (a step: 0 hides, else shows).
// Keys are [time, value...] in ascending time; values between keys are linear, before the first key the
// first value holds and after the last the last. A state ends at "length" (its last key when 0): a
// looping state starts over, otherwise it holds its last pose and moves to "next" when that names a
// state. A bad file is one logged error naming file and entry, and the animator stays still.
//
// Timing: advanced in Update by game time times "speed" (real time with "unscaledTime", for panels that
// move while the game is paused). On enable it plays the default state when one is named and nothing
// plays yet. Play of an unknown state logs a warning and changes nothing.
//
// Template fields: "controller", "speed", "unscaledTime".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Active };

struct AnimatorTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<float> times;
    std::vector<Vec2> values;  // one value per key; single-valued properties use x
};

struct AnimatorStateClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::string next;
    std::vector<AnimatorTrack> tracks;
};

// The parsed file: shared between every animator that names it.
struct AnimatorStates {
    std::string path;
    std::string defaultState;
    std::vector<AnimatorStateClip> states;

    const AnimatorStateClip* Find(const std::string& name) const;
    // Parses the text; on failure answers null and logs "<source>: <entry>: <reason>".
    static std::shared_ptr<AnimatorStates> Parse(const std::string& text, const std::string& source);
    // The resource loader ("<path>.json"); null for a missing or bad file.
    static std::shared_ptr<AnimatorStates> LoadResource(const std::string& path);
};

class StateAnimator : public Component {
public:
    std::shared_ptr<const AnimatorStates> GetController() const { return m_Controller; }
    void SetController(std::shared_ptr<const AnimatorStates> controller);

    // Starts the state from `normalizedTime` (0..1 of its length) and applies its pose at once.
    // Answers false (and logs) when there is no such state.
    bool Play(const std::string& stateName, float normalizedTime = 0);
    bool HasState(const std::string& stateName) const;
    // The playing state's name; empty when none.
    const std::string& CurrentState() const { return m_Current ? m_Current->name : Empty(); }
    // 0..1 of the playing state (a looping state wraps).
    float NormalizedTime() const;
    // False once a non-looping state reached its end (and has no next state), or when none plays.
    bool IsPlaying() const;
    // Applies the current pose without advancing time.
    void Apply();

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool GetUseUnscaledTime() const { return m_UnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }

    void OnEnable() override;
    void Update() override;

private:
    friend void RegisterStateAnimator();
    static const std::string& Empty();
    float ClipLength(const AnimatorStateClip& clip) const;

    std::shared_ptr<AnimatorStates> m_Controller;
    float m_Speed = 1;
    bool m_UnscaledTime = false;

    const AnimatorStateClip* m_Current = nullptr;
    float m_Time = 0;
};

// Registers StateAnimator with its fields and the loader of state files. InstallUiRenderer calls it.
void RegisterStateAnimator();

}  // namespace engine
