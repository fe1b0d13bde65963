#pragma once
// Registers the hero's components with the component registry, so hero templates can name them.
void RegisterHeroComponents();
