#pragma once
// The account popups of the home hub (settings, profile, name, language, gift code, welcome): their
// components, and the hub's links that open them.
void RegisterAccountComponents();
void InstallAccountLinks();
