#include "weapons/WeaponsComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterWeaponsComponents() {}
