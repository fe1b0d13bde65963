/*
 * Forwards one start-up call to four registration functions, from the UI kit to the account
 * components.
 */
#include "home/HomeComponents.h"

#include "home/AccountComponents.h"
#include "home/HomeHubComponents.h"
#include "home/tutorial/TutorialComponents.h"

void RegisterHomeComponents() {
    RegisterHomeKitComponents();
    RegisterTutorialComponents();
    RegisterHomeHubComponents();
    RegisterAccountComponents();
}
