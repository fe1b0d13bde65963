#pragma once
// The heroes of the roster and their skill objects. Call after the hero and weapons components are
// registered: a concrete hero's template takes every field of the hero controller as well as its own, and
// a skill bullet every field of the bullet it is built on.
void RegisterRosterComponents();
