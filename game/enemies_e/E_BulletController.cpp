#include "enemies_e/E_BulletController.h"

#include "engine/core/ObjectPool.h"

void E_BulletController::ForceDestroy() {
    IS_ALIVE = false;
    engine::ObjectPool::Instance().Return(GetGameObject());
}
