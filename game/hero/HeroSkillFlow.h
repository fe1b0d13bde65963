#pragma once
// How a skill press reaches the hero: the prepare and start steps raise the hero's skill events with a
// continuation, and the concrete hero's handler calls that continuation once it has really begun the
// skill. The continuation puts the hero into its skill state, locks the other skill buttons and (for
// the start) runs the cooldown; a handler that refuses never calls it, so a refused press costs nothing.
#include <functional>
#include <memory>

class HeroController;
class HeroSkill;

namespace HeroSkillFlow {

using Callback = std::function<void()>;

// Nothing while the hero is out of control, asleep or dead.
void DoPrepareSkill(HeroController& hero, const std::shared_ptr<HeroSkill>& skill, const Callback& callback);
// Nothing while the hero is asleep.
void DoStartSkill(HeroController& hero, const std::shared_ptr<HeroSkill>& skill, const Callback& callback);
// The hero's damage per second from its base record: damage × gun rate × bullets per shot; the current
// copy's temporary changes do not enter it. 0 without a record or a gun.
float GetDPS(const HeroController& hero);

}  // namespace HeroSkillFlow
