#pragma once
// One counter for everything the UI's rectangles and layout are computed from: rectangle fields, the
// hierarchy and activation of UI objects, outside moves of their transforms, texts and sprites that give
// natural sizes, layout components, the screen size and the canvas scale. Whatever changes one of them
// bumps it; sizes and placements kept at the current value are still right, and a frame whose value is
// the one the last layout pass ran at needs no pass. Code that writes the public m_ fields of these
// components directly, after they were laid out, calls Bump (or RectTransform::MarkChanged) itself.
//
// A change known to lie inside one UI tree (a label's text, a rectangle's field, an element switched on
// or off) is bumped with BumpWithin: the counter moves on all the same, and the canvases above the object
// remember it, so the next pass lays out only the trees that changed. Bump is for changes that may reach
// every tree (screen, scale, canvases themselves, re-parenting, an object not under any canvas).
#include <cstdint>

namespace engine {

class GameObject;

class UiLayoutVersion {
public:
    static uint64_t Current() { return s_Current; }
    static void Bump() { s_Everywhere = ++s_Current; }
    // Defined with the canvases (Canvas.cpp): marks every canvas above `object`, or counts as Bump when
    // there is none.
    static void BumpWithin(const GameObject* object);
    // The value of the last change that may reach every tree.
    static uint64_t LastEverywhere() { return s_Everywhere; }

private:
    static inline uint64_t s_Current = 1;
    static inline uint64_t s_Everywhere = 1;
};

// What decides which widgets can take the keys besides the layout: a widget switched on or off, or made
// interactable or not (its own flag or a canvas group's). The keyboard focus asks again when either
// counter moved, so a button that becomes usable without any layout change still gets the keys.
class UiFocusVersion {
public:
    static uint64_t Current() { return s_Current; }
    static void Bump() { ++s_Current; }

private:
    static inline uint64_t s_Current = 1;
};

}  // namespace engine
