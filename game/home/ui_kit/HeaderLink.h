#pragma once
// How the reward screens refresh the persistent header's counters without depending on the header's
// screen code: the header installs its refresh as the server facade's header hook, which every
// player-data reload already calls; without a header nothing happens.
namespace HeaderLink {
void UpdateUI();
}
