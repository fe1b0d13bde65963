#include "roster/PetBulletController.h"

#include "engine/core/ObjectPool.h"

void PetBulletController::ForceDestroy() {
    IS_ACTIVE = false;
    engine::ObjectPool::Instance().Return(GetGameObject());
}
