#pragma once
// The conventions every boss controller shares, whatever its base class: skill damage from the data
// row's skill table, the skill draw, the half-health phase test, the arena bounds from the play camera,
// the wait for the fight target, the skill log line, and stopping every timer of a boss at once.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class ZombieController;
namespace engine {
class ParticleSystem;
}

namespace BossKit {

// The skill damages of a boss: each `m_Dam<Skill>` becomes the current shot damage times the `dmg` of
// the skill's row. One missing name turns every skill damage into the plain shot damage, with one
// logged line naming the boss and the first missing skill.
void LoadSkillDamages(ZombieController& boss, std::initializer_list<std::pair<const char*, float*>> skills);

// `Random.Range(1, 100) mod n`, drawn again while k + 1 equals `avoid` (0 avoids nothing).
int DrawSkill(int n, int avoid);
// `Random.Range(min, max)` on integers: min to max - 1.
int RandomRange(int min, int max);
// `Random.Range(min, max)` on floats: both ends possible.
float RandomRange(float min, float max);

// True when the current health is at most half of the maximum.
bool AtOrBelowHalfHealth(const ZombieController& boss);

// Arena bounds around the play camera: half width (w - 3) / 2 - `narrower` around the camera's x, or
// `fallbackHalf` around the boss's own x without a camera; y of the boss, z 0.
struct ArenaBounds {
    engine::Vec3 left, right;
    bool hasCamera = false;
};
ArenaBounds GetArenaBounds(const ZombieController& boss, float narrower, float fallbackHalf);
// The left screen edge cx - (w - 3) / 2; false without a camera.
bool GetLeftCam(float& leftCam);
// True when the play camera is fixed on the arena: no follow target, or one that is not the hero.
bool IsCameraLocked();

// The fight target: true when the boss may attack its target now. A target the play scene withholds
// (no banner ever hands it over) is taken from the hero after `kTargetWaitLimit` seconds of waiting,
// with one logged line, so a boss that waits for its target never waits forever. `waited` is the
// boss's own clock of the wait; `step` the seconds since the last call.
constexpr float kTargetWaitLimit = 6;
bool HasFightTarget(ZombieController& boss, float& waited, float step);

// The chase of a boss on the ground runner: on toward its fight target at its run speed until the target
// is within its attack range, then standing. The runner's own top-up of speed lets friction stop a
// heavy body, so the chase sets the run speed on every physics step.
void ChaseTarget(ZombieController& boss);

// "boss skill: NAME SKILL" in the log, as each skill starts.
void LogSkillStart(const ZombieController& boss, const std::string& skill);
// The boss's display name: its boss class name.
std::string BossName(const ZombieController& boss);

// The death blast a moment after a boss dies: the rocket blast sound, and its die particles shown and played
// when it has them.
void ShowDieFX(engine::ParticleSystem* particles);

// Stops every delayed call, routine and sequence of the boss (sequences carry its instance id). Run when
// it dies, goes back to its pool or its room ends, so no later step of a skill runs.
void StopBossRoutines(ZombieController& boss);

// After `delay` seconds, `count` camera shakes `interval` seconds apart: strong (0.35, 8, 9) or the small
// shake. Started on the boss, so it stops with the boss's routines.
engine::Routine ShakeCamRoutine(float delay, float interval, int count, bool strong);

}  // namespace BossKit
