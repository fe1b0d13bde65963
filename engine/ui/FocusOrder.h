#pragma once
// Keyboard focus over a form: Tab and Shift-Tab move the selection through the input fields and buttons
// of the top-most canvas that has any (a popup over the screen beneath it), in hierarchy order; Enter on
// a button presses it, and Enter in an input field submits the form: it presses the canvas's button
// marked m_Submit, else the first button after the field.
// The event system runs this once per frame after the pointer.
#include <vector>

namespace engine {

class GameObject;
class Selectable;

class FocusOrder {
public:
    // The focusable widgets of the canvas that holds `current`, or of the top-most canvas with any
    // when `current` is null, in hierarchy order.
    static std::vector<Selectable*> Candidates(GameObject* current);
    // Reads Tab, Shift and Enter from the input of this frame and acts on them.
    static void ProcessKeys();
    // The widget after (step 1) or before (step -1) `current`, wrapping; the first or last without one.
    static Selectable* Neighbour(GameObject* current, int step);
};

}  // namespace engine
