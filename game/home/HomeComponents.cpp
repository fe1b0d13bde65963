#include "home/HomeComponents.h"

#include "home/HomeHubComponents.h"

void RegisterHomeComponents() {
    RegisterHomeKitComponents();
    RegisterHomeHubComponents();
}
