#pragma once
// The one place where the running game's layers are connected: each connection point a lower layer
// declares is installed here at boot with the higher layer's real answer.
void InstallGameConnections();
