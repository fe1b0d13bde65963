/*
 * Stores the direction and flips the visual through its X scale.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "enemies/ZombieAnimEvent.h"

void ZombieBloodHit::SetDirect(MoveDirect direct) {
    m_Direct = direct;
    GetTransform()->SetLocalScale({DirectSign(direct), 1, 1});
}
