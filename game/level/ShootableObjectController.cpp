/*
 * Takes damage off an object's hit points, runs the hit handler and then breaks the object at zero
 * or below: 50 points hit for 80 leave -30.
 */
#include "level/ShootableObjectController.h"

#include "app/SoundConfig.h"
#include "app/SoundManager.h"

bool ShootableObjectController::DoHitted(float dam) {
    if (m_HP <= 0) return false;
    m_HP -= dam;
    if (OnHitted) OnHitted(dam);
    if (m_HP <= 0) DoBreak();  // read again: the hit handler may have changed it
    return true;
}

void ShootableObjectController::DoBreak() {
    if (OnBreak) OnBreak();
    SoundConfig* sounds = SoundConfig::getInstance();
    SoundManager* player = SoundManager::getInstance();
    if (sounds && player) player->PlaySound(sounds->sfx_wood_break, false, 1);
}
