#pragma once
// The in-run control layer: the input handler, its buttons and the hero's aim controller.
void RegisterHeroControlComponents();
