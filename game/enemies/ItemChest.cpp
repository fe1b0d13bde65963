/*
 * After the base move, cancels all speed while on a platform; airborne motion stays.
 */
#include "enemies/ItemChest.h"

void EnemyStableController::UpdateMove(MoveDirect moveDirect) {
    ZombieController::UpdateMove(moveDirect);
    if (OnPlatform()) SetVelocity({0, 0});
}
