#pragma once
// Registers the components of the progression screens (equipment, hero and talent scenes, their popups
// and cells) with the component registry, so that their scenes and templates can name them.
void RegisterProgressionComponents();
