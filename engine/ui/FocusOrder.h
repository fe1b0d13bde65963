#pragma once
// Keyboard focus: Tab and Shift-Tab (and the arrow keys outside a text field) move the selection through
// the input fields and buttons of the top-most canvas that has any (a popup over the screen beneath it),
// in reading order: rows from the top, each row from the left. Enter on a button presses it; Enter in an
// input field submits the form (the canvas's button marked m_Submit, else the first button after the
// field); Enter with nothing selected presses the canvas's m_Submit button, or the only button of a
// canvas opened over another.
// When a canvas opens over the top one, the selection moves to it (to its first input field, else its
// m_Submit button, else its first widget) and comes back when it closes. Escape presses the m_Cancel button of the top-most canvas that
// has widgets; with no canvas opened over another, of the top-most canvas that has one. The ring around
// the selected widget is drawn once the keyboard has been used, until the next pointer press.
// The event system runs this once per frame after the pointer.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Selectable;

class FocusOrder {
public:
    // The focusable widgets of the canvas that holds `current`, or of the top-most canvas with any
    // when `current` is null, in reading order.
    static std::vector<Selectable*> Candidates(GameObject* current);
    // Reads Tab, Shift, the arrows and Enter from the input of this frame and acts on them.
    static void ProcessKeys();
    // The widget after (step 1) or before (step -1) `current`, wrapping; the first or last without one.
    static Selectable* Neighbour(GameObject* current, int step);
    // Whether the selected widget's focus ring is drawn: the keyboard moved or used the focus since the
    // last pointer press.
    static bool ShowsFocus() { return s_ShowFocus; }
    static void OnPointerPress() { s_ShowFocus = false; }
    // Escape: presses the cancel button that answers it, if any.
    static void Cancel();
    // Forgets the remembered selections and the ring (a new scene, a test).
    static void Reset();

private:
    static void FollowTopCanvas();

    static inline bool s_ShowFocus = false;
    static inline uint64_t s_CheckedVersion = 0;
    static inline uint64_t s_CheckedFocusVersion = 0;
    static inline bool s_HadTop = false;
    static inline Handle<GameObject> s_TopCanvas;
    // The selection of the canvas beneath, given back when the canvas over it closes.
    static inline std::vector<Handle<GameObject>> s_Beneath;
};

}  // namespace engine
