#pragma once
// The hub's screens (home scene, header, popup chain, world map and their popups): registers their
// components and connects the header, run state and play-scene opener to the boot road and the server
// facade. Called by RegisterHomeComponents.
void RegisterHomeHubComponents();
