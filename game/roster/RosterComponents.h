#pragma once
// The heroes of the roster and their skill objects. Call after the hero control components are
// registered: a concrete hero's template takes every field of the hero controller as well as its own.
void RegisterRosterComponents();
