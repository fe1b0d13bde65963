/*
 * StartBeam switches the line and its end effects on and stores the two points, UpdateBeamPos
 * moves all three parts to them, and StopBeam switches them off.
 */
#include "level/LaserBeamController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

void LaserBeamController::StartBeam(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (auto* line = beam.Get()) {
        line->SetUseWorldSpace(true);
        line->GetGameObject()->SetActive(true);
        // The two points must exist before UpdateBeamPos runs, since it returns early on a line
        // with fewer.
        line->SetPositionCount(2);
    }
    for (auto* end : {beamStart.Get(), beamEnd.Get()}) {
        if (!end) continue;
        end->GetGameObject()->SetActive(true);
        end->Play();
    }
    m_StartPos = startPos;
    m_EndPos = endPos;
    UpdateBeamPos();
}

void LaserBeamController::UpdateBeamPos() {
    auto* line = beam.Get();
    auto* start = beamStart.Get();
    auto* end = beamEnd.Get();
    // The parts move together or not at all, so one missing part leaves the others in place.
    if (!line || !start || !end) return;
    // A line that was never started has no points to move.
    if (line->GetPositionCount() < 2) return;
    line->SetPosition(0, m_StartPos);
    start->GetTransform()->SetPosition(m_StartPos);
    end->GetTransform()->SetPosition(m_EndPos);
    line->SetPosition(1, m_EndPos);
}

void LaserBeamController::StopBeam() {
    if (auto* line = beam.Get()) line->GetGameObject()->SetActive(false);
    // The effects are only stopped; their objects stay active.
    for (auto* end : {beamStart.Get(), beamEnd.Get()})
        if (end) end->Stop();
}
