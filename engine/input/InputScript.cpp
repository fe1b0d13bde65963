/*
 * Turns script text into a list of input events and feeds them to an Input as frames go by.
 * Parsing goes line by line: a frame number, an optional `when` condition, then a command looked
 * up in a table, whose kind decides how the arguments are read. The finished list is sorted by
 * frame, and both ways of playing it depend on that order. ApplyForFrame looks a frame up without
 * changing the script, while Step keeps a cursor and a count of held frames, so it needs one call
 * per game frame with a rising number.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

using Kind = InputScriptEvent::Kind;

// Ties a command word to its event kind. `when` has no entry because it is a prefix that ParseLine
// takes off before the lookup.
struct CommandInfo {
    const char* name;
    Kind kind;
};

constexpr CommandInfo kCommands[] = {
    {"key_down", Kind::KeyDown},
    {"key_up", Kind::KeyUp},
    {"mouse_move", Kind::MouseMove},
    {"mouse_down", Kind::MouseDown},
    {"mouse_up", Kind::MouseUp},
    {"wheel", Kind::Wheel},
    {"text", Kind::Text},
    {"pad_down", Kind::PadDown},
    {"pad_up", Kind::PadUp},
    {"pad_axis", Kind::PadAxis},
    {"quit", Kind::Quit},
    {"wait_for", Kind::WaitFor},
};

// A trailing '\r' goes too, so files with Windows line ends parse the same. The result is a view
// into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the next space-separated word.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // With no separator left, `end` is npos: the word takes everything and the rest becomes empty.
    // An empty rest yields an empty word, which the number and name checks reject.
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
}

// The whole word must be a number that fits T: "12x" stops early and fails, and an overflowing
// value fails through `ec`. from_chars takes no leading '+', so "+5" fails as well.
template <typename T>
bool ParseNumber(std::string_view word, T& out) {
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// Consumes `count` words from `rest`. On failure the earlier slots may already be written, so
// callers return an error without using them.
bool ParseFloats(std::string_view& rest, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!ParseNumber(NextWord(rest), out[i])) return false;
    }
    return true;
}

// "A" or "A|B|…", no alternative empty.
bool IsNameList(std::string_view names) {
    return !names.empty() && names.front() != '|' && names.back() != '|' && names.find("||") == std::string_view::npos;
}

// Fills the event's arguments from the rest of the line; an empty string on success, else the reason.
std::string ParseArguments(InputScriptEvent& event, std::string_view rest) {
    float values[3] = {};
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            std::string_view name = NextWord(rest);
            auto key = KeyFromName(name);
            // KeyFromName knows "NONE" and returns KeyCode::None for it, so a name that parses
            // still has to be checked against None.
            if (!key || *key == KeyCode::None) return "unknown key \"" + std::string(name) + "\"";
            event.key = *key;
            break;
        }
        case Kind::MouseMove:
        case Kind::Wheel:
            if (!ParseFloats(rest, values, 2)) return "expected two numbers";
            event.position = {values[0], values[1]};
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (!ParseNumber(NextWord(rest), event.button) || event.button < 0 ||
                event.button >= kMouseButtonCount)
                return "expected a mouse button 0, 1 or 2";
            if (!ParseFloats(rest, values, 2)) return "expected a button and two numbers";
            event.position = {values[0], values[1]};
            break;
        case Kind::Text:
            // Text keeps its inner spaces but loses those at both ends. It returns here because
            // `rest` was not consumed, and the leftover check below would refuse it.
            event.text = std::string(Trim(rest));
            return event.text.empty() ? "text needs something to type" : "";
        case Kind::PadDown:
        case Kind::PadUp:
            if (!ParseNumber(NextWord(rest), event.button) || event.button < 0 ||
                event.button >= kGamepadButtonCount)
                return "expected a gamepad button number";
            break;
        case Kind::PadAxis:
            if (!ParseNumber(NextWord(rest), event.button) || event.button < 0 ||
                event.button >= kGamepadAxisCount)
                return "expected a gamepad axis number";
            if (!ParseFloats(rest, values, 1)) return "expected an axis value";
            // An axis event reuses the shared fields: the axis index sits in `button` and the
            // value in `position.x`, which is where Apply reads them.
            event.position = {values[0], 0};
            break;
        case Kind::Quit:
            break;
        case Kind::WaitFor:
            event.text = std::string(NextWord(rest));
            if (!IsNameList(event.text)) return "wait_for needs an object name";
            break;
    }
    // Extra words make the line an error instead of being ignored: "key_down A B" is refused with
    // unexpected "B".
    if (!Trim(rest).empty()) return "unexpected \"" + std::string(Trim(rest)) + "\"";
    return "";
}

}  // namespace

// The first of the "A|B" alternatives that is an active object now; empty when none is.
std::string FirstPresent(const std::string& names) {
    // For "A|B" the first pass takes "A" with the bar at 1, and the second starts at 2, finds no
    // bar, takes "B" and stops. Order decides when several exist. Empty alternatives are skipped,
    // so a stray bar cannot match.
    size_t start = 0;
    while (start <= names.size()) {
        const size_t bar = names.find('|', start);
        const std::string name = names.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!name.empty() && GameObject::Find(name)) return name;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return "";
}

namespace {

// One line to an event; an empty string on success, else the reason it cannot be read.
std::string ParseLine(std::string_view line, InputScriptEvent& event) {
    std::string_view rest = line;
    // The event is filled in as the line is read, so after an error it is half set and Parse drops
    // it. "10 when Menu key_down SPACE" gives frame 10, condition "Menu" and then an ordinary
    // key_down.
    if (!ParseNumber(NextWord(rest), event.frame) || event.frame < 0) return "expected a frame number first";
    std::string_view command = NextWord(rest);
    if (command == "when") {
        event.when = std::string(NextWord(rest));
        if (!IsNameList(event.when)) return "when needs an object name";
        command = NextWord(rest);
        // One condition per line is allowed. A conditional wait is refused because neither player
        // evaluates `when` on a wait.
        if (command == "when" || command == "wait_for") return "when takes a command that feeds input";
    }
    for (const CommandInfo& info : kCommands) {
        if (command == info.name) {
            event.kind = info.kind;
            return ParseArguments(event, rest);
        }
    }
    return "unknown command \"" + std::string(command) + "\"";
}

// Feeds one event; false when its `when` screen is not on show, so nothing was fed.
bool Apply(const InputScriptEvent& e, Input& input) {
    if (!e.when.empty() && FirstPresent(e.when).empty()) return false;
    switch (e.kind) {
        case Kind::KeyDown:
            input.InjectKeyDown(e.key);
            break;
        case Kind::KeyUp:
            input.InjectKeyUp(e.key);
            break;
        case Kind::MouseMove:
            input.InjectMouseMove(e.position);
            break;
        case Kind::MouseDown:
            input.InjectMouseDown(e.button, e.position);
            break;
        case Kind::MouseUp:
            input.InjectMouseUp(e.button, e.position);
            break;
        case Kind::Wheel:
            input.InjectWheel(e.position);
            break;
        case Kind::Text:
            input.InjectText(e.text);
            break;
        case Kind::PadDown:
            input.InjectGamepadButtonDown(e.button);
            break;
        case Kind::PadUp:
            input.InjectGamepadButtonUp(e.button);
            break;
        // The cast stays inside the enum for parsed events, since ParseArguments has checked the
        // index against kGamepadAxisCount.
        case Kind::PadAxis:
            input.InjectGamepadAxis(static_cast<GamepadAxis>(e.button), e.position.x);
            break;
        case Kind::Quit:
            input.InjectQuit();
            break;
        // Both callers handle waits before they get here, so this case only completes the switch.
        case Kind::WaitFor:
            break;
    }
    return true;
}

}  // namespace

// Only an unreadable file gives nullopt. A file with bad lines still gives a script, and
// ErrorCount tells how many were skipped.
std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::string text;
    if (!Resources::ReadFile(path, text)) {
        LogError("Input script: cannot read {}", path);
        return std::nullopt;
    }
    return Parse(text, path);
}

// Lines are counted before blank and '#' lines are skipped, so logged numbers match the file. A
// '#' later in a line is part of its arguments.
InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        InputScriptEvent event;
        std::string error = ParseLine(line, event);
        if (!error.empty()) {
            LogError("Input script {}:{}: {}; line skipped", source, lineNumber, error);
            ++script.m_Errors;
            continue;
        }
        script.m_Events.push_back(std::move(event));
    }
    // The sort must be stable: a mouse_down and mouse_up on the same frame have to keep their file
    // order. ApplyForFrame's binary search and Step's cursor both need ascending frames.
    std::stable_sort(script.m_Events.begin(), script.m_Events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

// Binary search finds the first event of the frame. Nothing is remembered, so a second call for
// the same frame feeds its events again. Events whose `when` fails are not counted.
int InputScript::ApplyForFrame(long frame, Input& input) const {
    auto first = std::lower_bound(m_Events.begin(), m_Events.end(), frame,
                                  [](const InputScriptEvent& e, long f) { return e.frame < f; });
    int applied = 0;
    for (auto it = first; it != m_Events.end() && it->frame == frame; ++it) {
        if (it->kind == Kind::WaitFor) continue;
        if (Apply(*it, input)) ++applied;
    }
    return applied;
}

int InputScript::Step(long gameFrame, Input& input) {
    // Take a wait at frame 10 whose object is missing in game frames 10, 11 and 12. Each call adds
    // one to m_Held, so game frame 13 still has clock 10 and passes the wait. An event at frame 15
    // then plays at game frame 18.
    const long clock = gameFrame - m_Held;
    int applied = 0;
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= clock) {
        const InputScriptEvent& e = m_Events[m_Next];
        if (e.kind == Kind::WaitFor) {
            const std::string present = FirstPresent(e.text);
            if (present.empty()) {
                // m_Waiting limits this message to the first held frame of a wait.
                if (!m_Waiting) LogInfo("Input script: waiting for {}", e.text);
                m_Waiting = true;
                ++m_Held;
                return applied;
            }
            // m_Held is not reset between waits, so the number logged is the total over the whole
            // script so far.
            if (m_Waiting) LogInfo("Input script: {} is there after {} held frames", present, m_Held);
            m_Waiting = false;
        } else {
            // The cursor moves on even when `when` fails, so such an event is dropped and not
            // tried again later.
            if (Apply(e, input)) ++applied;
        }
        ++m_Next;
    }
    return applied;
}

int InputScript::ApplyForFrame(long frame) const {
    return ApplyForFrame(frame, Input::Instance());
}

}  // namespace engine
