/*
 * Looks the refresh hook up anew at each call, so a header installed later is reached.
 */
#include "home/ui_kit/HeaderLink.h"

#include "net/APIHelper.h"

namespace HeaderLink {
void UpdateUI() {
    if (auto& refresh = APIHelper::GetHooks().refreshHeader) refresh();
}
}  // namespace HeaderLink
