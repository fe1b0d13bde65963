#pragma once
// How the data layer reaches the layers above it: the analytics of its currency and save events, the
// app's preferences and tuning values, the user data, the battle pass's daily draw and the hero models
// built from its rows, each through a connection point the data layer declares. The composition root
// installs them at start-up (and so do the test environments that run the game's layers together).
void InstallDataConnections();
