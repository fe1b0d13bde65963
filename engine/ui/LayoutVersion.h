#pragma once
// One counter for everything the UI's rectangles and layout are computed from: rectangle fields, the
// hierarchy and activation of UI objects, outside moves of their transforms, texts and sprites that give
// natural sizes, layout components, the screen size and the canvas scale. Whatever changes one of them
// bumps it; sizes and placements kept at the current value are still right, and a frame whose value is
// the one the last layout pass ran at needs no pass. Code that writes the public m_ fields of these
// components directly, after they were laid out, calls Bump (or RectTransform::MarkChanged) itself.
#include <cstdint>

namespace engine {

class UiLayoutVersion {
public:
    static uint64_t Current() { return s_Current; }
    static void Bump() { ++s_Current; }

private:
    static inline uint64_t s_Current = 1;
};

}  // namespace engine
