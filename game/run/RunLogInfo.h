#pragma once
// The room and hero figures the run's analytics events carry, read from the run's records.
#include "services/MVGameLog.h"

class HeroController;
class HeroModel;
class RoomModel;

RoomLogInfo RoomLogOf(const RoomModel* room);
HeroLogInfo HeroLogOf(const HeroModel* hero);
// The hero in play: its record and the health it started the room with and has now.
HeroLogInfo HeroLogOf(const HeroController* hero);
