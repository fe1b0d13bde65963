#pragma once
// Registers the perk offers, the perk widget and the applied-perk banner with the component registry.
void RegisterPerkComponents();
