#pragma once
// Turns its object about z at a set speed, in degrees per second (positive is counter-clockwise). On real
// time by default, so a spinner keeps turning while the game is paused.
#include "engine/core/Component.h"

namespace engine {

class Rotator : public Component {
public:
    void Update() override;

    float m_DegreesPerSecond = -360.0f;
    bool m_IgnoreTimeScale = true;
};

}  // namespace engine
