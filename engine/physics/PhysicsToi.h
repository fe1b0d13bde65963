#pragma once
// Continuous collision (see PhysicsToi.cpp).
#include <box2d/b2_time_of_impact.h>

namespace engine {

// True only when b2TimeOfImpact, given `input` with a tMax of 1, can be shown to find no touch on the
// whole of the sweeps: its answer is then "separated", "overlapped" or "failed", never "touching".
bool SweepsStayApart(const b2TOIInput& input);

}  // namespace engine
