#pragma once
// Ymir's homing snowball: the shared homing flight (30 degrees a re-aim every 0.3 s, 4.5 up to 7 units a
// second, taken back after 8 s), leaving along the heading its root already has.
#include "bosses/HomingBullet.h"

class YmirBullet : public HomingBullet {
public:
    ENGINE_METHODS(YmirBullet, HomingBullet)

    YmirBullet() { m_AimAtLaunch = false; }
    // True while the bullet still follows a target.
    bool HasTarget() const { return IsFollowing(); }
};
