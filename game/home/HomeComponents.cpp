#include "home/HomeComponents.h"

#include "home/tutorial/TutorialComponents.h"

void RegisterHomeComponents() {
    RegisterHomeKitComponents();
    RegisterTutorialComponents();
}
