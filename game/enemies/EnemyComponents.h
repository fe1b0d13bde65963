#pragma once
// Registers every component of the enemy framework and the Z family with the component registry, with
// the fields their templates set, and installs the enemy hooks of the template manager.
void RegisterEnemyComponents();
