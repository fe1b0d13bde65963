#pragma once
// Some of the physics library's own step functions are defined again by the engine (the linker takes
// ours, and the library's b2World::Step calls them). Each still hands the cases it does not cover to the
// library's definition, and keeps working storage that only one step at a time may use.
#include <dlfcn.h>

#include <atomic>

#include "engine/core/Log.h"

class b2World;

namespace engine {

// The library's definition of `mangledName`, which ours hides from the library itself. When it is
// missing, says so: the caller then leaves that part of the step undone rather than crash. Callers keep
// the answer in a static of their own (two parts can share a function type).
template <typename Fn>
Fn FindLibraryStepPart(const char* mangledName, const char* whatIsLost) {
    const auto fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, mangledName));
    if (!fn) LogError("{}: the physics library's own definition is missing; {}", mangledName, whatIsLost);
    return fn;
}

// Claims storage kept for one step at a time. Another thread stepping a world meanwhile, or a world
// stepped from a callback inside this one's step, finds it taken and uses the library's whole instead.
class StepScratchClaim {
public:
    explicit StepScratchClaim(std::atomic_flag& inUse)
        : m_InUse(inUse), m_Owned(!inUse.test_and_set(std::memory_order_acquire)) {}
    ~StepScratchClaim() {
        if (m_Owned) m_InUse.clear(std::memory_order_release);
    }
    StepScratchClaim(const StepScratchClaim&) = delete;
    StepScratchClaim& operator=(const StepScratchClaim&) = delete;
    bool Owned() const { return m_Owned; }

private:
    std::atomic_flag& m_InUse;
    bool m_Owned;
};

// A word one part of a world's step leaves on its thread for a later part: it holds for that world only
// and is taken once, by the next part to look whatever its world.
class StepNote {
public:
    void Leave(const b2World& world, bool detail) {
        m_World = &world;
        m_Detail = detail;
    }
    // Whether the note was left for `world`, with its detail in `detail`.
    bool Take(const b2World& world, bool& detail) {
        const bool forWorld = m_World == &world;
        detail = forWorld && m_Detail;
        m_World = nullptr;
        return forWorld;
    }

private:
    const b2World* m_World = nullptr;
    bool m_Detail = false;
};

// Declares that `world`'s contact listener and contact filter never apply a force to a body (the
// engine's own world, whose callbacks only record what happened), or withdraws that (before the world
// goes). With forces cleared after every step, such a world's are cleared on the walk over its bodies
// that continuous collision makes anyway, and the step's own clearing walk is left out; a world not
// declared keeps it, since its callbacks during the impacts may add forces the clearing must remove.
void TrustStepCallbacks(const b2World& world, bool trusted);

// Whether continuous collision's first walk over `world`'s bodies clears their forces (a trusted world
// whose forces are cleared after every step).
bool ImpactsClearForces(const b2World& world);

// Said by the island step when its own walk over the bodies did continuous collision's first walk too
// (the step goes on to it: the world has continuous collision on): every body's sweep starts at the
// step's start, none is marked, and with `forcesCleared` their forces are cleared. Continuous
// collision then leaves its own walk out.
void NoteBodiesPrepared(const b2World& world, bool forcesCleared);

// Said by the step's continuous collision when it ends with the island marks of all `world`'s bodies
// cleared (its first walk clears them and each impact's island its own), and, with `contactsToo`, of
// all its contacts (it made no island of its own): nothing marks them again before the next island
// step, which then leaves them alone.
void NoteIslandMarksCleared(const b2World& world, bool contactsToo);

}  // namespace engine
