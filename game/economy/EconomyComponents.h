#pragma once
// Registers the components of the shop, offer, reward-preview and mail screens with the engine.
void RegisterEconomyComponents();
