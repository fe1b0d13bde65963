#pragma once
// Enemies a boss brings into its room during the fight (Garm's pack): each joins the hero's enemy list
// and the room's enemy total, and dies into the boss's group, so a kill of one neither clears the room
// before the boss is beaten nor leaves the boss's wave waiting for a kill that never counts.
class ZombieController;

namespace BossKit {

// Adds `summoned` to the room of `boss`: through the boss's enemy zone when it has one (the zone's total,
// the boss's subwave and the play scene's count follow), else to the play scene's count directly.
void AddSummonedToRoom(ZombieController& boss, ZombieController& summoned);

}  // namespace BossKit
