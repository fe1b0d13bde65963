#pragma once
// Registers the sign-in components (login popups, partner edition popups, the login scene) with the
// engine so templates and scenes can carry them, and installs the shell's error popups.
void RegisterNetComponents();
