#pragma once
// The small display widgets of a run's screens: the hit overlay, the count-down fills and the animated
// highlight of control buttons.
void RegisterHudWidgets();
