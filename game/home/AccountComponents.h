#pragma once
// The account popups of the home hub (settings, profile, name, language, gift code, welcome): their
// components.
void RegisterAccountComponents();
