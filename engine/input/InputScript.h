#pragma once
// Scripted input for tests and scripted play: a text file of lines "<frame> <command> <arguments>",
// applied frame by frame. Commands:
//   key_down KEY | key_up KEY                       KEY as KeyName gives it: SPACE, A, 1, LEFT, F1 …
//   mouse_move X Y                                  screen pixels
//   mouse_down BUTTON X Y | mouse_up BUTTON X Y     BUTTON 0 left, 1 right, 2 middle
//   wheel DX DY
//   text TEXT                                       the rest of the line, spaces included
//   pad_down BUTTON | pad_up BUTTON | pad_axis AXIS VALUE
//   quit
//   when NAME COMMAND ARGUMENTS                     the command only when an active object of that name
//                                                   or path exists at its frame (not with wait_for)
//   wait_for NAME                                   hold the script here until an active object of that
//                                                   name or path exists; later frames count on from then
// NAME may list alternatives as "A|B": the first of them that exists answers. A script that cannot know
// which screen a game shows next (a choice on the way, or the end of the run) waits for either, answers
// each with its own keys under `when`, and quits once the last screen it was written for is there.
// Blank lines and lines starting with '#' are skipped. A line that cannot be read is logged with its
// file and line number and skipped; the rest of the script still runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input;

struct InputScriptEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Text,
        PadDown,
        PadUp,
        PadAxis,
        Quit,
        WaitFor
    };
    long frame = 0;
    Kind kind = Kind::Quit;
    KeyCode key = KeyCode::None;
    int button = 0;  // mouse or pad button, or pad axis
    Vec2 position;   // mouse position, wheel delta, or (axis value, 0)
    std::string text;  // typed text, or the objects ("A|B") a wait is for
    std::string when;  // the objects ("A|B") one of which must exist for the event to apply; empty: always
};

// The first of the "A|B" alternatives that is an active object now; empty when none is.
std::string FirstPresent(const std::string& names);

class InputScript {
public:
    // nullopt (logged) when the file cannot be read.
    static std::optional<InputScript> Load(const std::string& path);
    // `source` names the script in log lines.
    static InputScript Parse(std::string_view text, const std::string& source);

    // Feeds every event of `frame` to the input, in file order. Returns how many it applied. Waits are
    // not held here: they apply nothing.
    int ApplyForFrame(long frame, Input& input) const;
    int ApplyForFrame(long frame) const;
    // The script on its own clock, one call per game frame (`gameFrame` counts them): while a wait's
    // object is missing the clock stands still, so the events after it keep their distance from the
    // moment it shows, however long that took. Feeds every event up to the clock's frame not yet fed.
    int Step(long gameFrame, Input& input);
    // Game frames the waits have held the clock so far.
    long HeldFrames() const { return m_Held; }

    const std::vector<InputScriptEvent>& Events() const { return m_Events; }
    // The last frame that has an event; -1 for an empty script.
    long LastFrame() const { return m_Events.empty() ? -1 : m_Events.back().frame; }
    int ErrorCount() const { return m_Errors; }

private:
    std::vector<InputScriptEvent> m_Events;  // sorted by frame, file order within a frame
    int m_Errors = 0;
    size_t m_Next = 0;  // the first event Step has not fed
    long m_Held = 0;
    bool m_Waiting = false;
};

}  // namespace engine
