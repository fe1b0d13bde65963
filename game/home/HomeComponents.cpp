#include "home/HomeComponents.h"

void RegisterHomeComponents() {
    RegisterHomeKitComponents();
}
