#pragma once
// The drawn laser line: a two-point world-space line with particle effects at both ends. Beam traps and
// laser enemies switch it on between two points and keep its ends up to date while it shows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

class LaserBeamController : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> beamStart, beamEnd;
    engine::Handle<engine::LineRenderer> beam;
    engine::Vec3 m_StartPos, m_EndPos;

    void StartBeam(engine::Vec3 startPos, engine::Vec3 endPos);
    void StopBeam();
    void UpdateBeamPos();

    void Awake() override { StopBeam(); }
};
