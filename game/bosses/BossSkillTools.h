#pragma once
// What the skill bosses share besides their base classes: skill damages from the data row's skill table,
// the skill animation that never stalls a skill cycle, the arena bounds taken from the play camera, and
// the tidy-up of a boss that leaves play.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

class ZombieController;
class ZombieModel;
class GameCameraController;
namespace engine::anim {
class SkeletonAnimation;
}

namespace BossSkills {

// One skill damage to fill: the skill's name in the skill table and where its damage goes.
using SkillDamage = std::pair<std::string, float*>;

// Sets every damage to the record's shot damage times its skill's multiplier. When the table lacks one
// of the names, every damage is the plain shot damage, said once in the log with the boss and the name.
void LoadSkillDamages(const ZombieModel& record, const std::vector<SkillDamage>& damages);

// The skill animation on a track (mix 0). False when the skeleton lacks it (logged once per boss and
// name); the caller then moves its skill on by a timer, so a skeleton missing a name never stalls the
// boss.
bool PlaySkill(ZombieController& boss, int track, const std::string& anim, bool loop);
// Queues an animation after the current one on the track; nothing when the skeleton lacks it.
void QueueSkill(ZombieController& boss, int track, const std::string& anim, bool loop, float delay);
// True when the skeleton's animation fires the event; false (logged once) when not, so the caller does
// the event's work itself.
bool AnimHasEvent(ZombieController& boss, const std::string& anim, const std::string& event);
// Seconds the animation lasts, or `fallback` when the skeleton lacks it.
float AnimDuration(ZombieController& boss, const std::string& anim, float fallback);

// The draws as the bosses make them: integers from `from` to `to` - 1, floats with both ends possible.
int RandomRange(int from, int to);
float RandomRange(float from, float to);

// The play camera of the scene, or null.
GameCameraController* FindPlayCamera();
// True when the play camera does not follow the hero (the arena is fixed on screen).
bool IsCameraLocked(const ZombieController& boss);
// The arena's left and right bounds at height `y`: `inset` units inside the camera's half width less
// 1.5 around its x, or `fallbackHalf` around `aroundX` without a camera.
std::pair<engine::Vec3, engine::Vec3> ArenaBounds(float aroundX, float y, float inset, float fallbackHalf);

// Says in the log that the boss starts a skill: "boss skill: NAME SKILL".
void LogSkill(const ZombieController& boss, const std::string& skill);

// Stops every pending step of a boss that leaves play (back to its pool, its room gone): delayed calls,
// its sequences and tweens.
void StopAllSteps(ZombieController& boss);

}  // namespace BossSkills
