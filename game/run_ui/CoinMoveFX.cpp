/*
 * Flies an object along a bent path from a start to a target point, growing it from nothing on the
 * way. DoStartMove places it and starts a delayed tween; on completion Arrive plays the collect
 * sound and switches the object off after kParkDelay. Both the flight and that delayed call have
 * this component as tween target, so one KillTarget stops either.
 */
#include "run_ui/CoinMoveFX.h"

#include <random>

#include "app/SoundConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "app/MyUtils.h"

namespace {
std::mt19937& FlightRandom() {
    // One generator serves all the objects, and its fixed seed gives the same sequence of numbers
    // in every run.
    static std::mt19937 random(20240611u);
    return random;
}
float Uniform(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(FlightRandom());
}
}  // namespace

void CoinMoveFX::Awake() {
    if (auto* rect = Rect()) m_OriginScale = rect->GetTransform()->GetLocalScale();
}

void CoinMoveFX::OnDestroy() {
    engine::TweenManager::Instance().KillTarget(this);
}

engine::RectTransform* CoinMoveFX::Rect() {
    if (!m_RectTransform) m_RectTransform = GetGameObject()->GetComponent<engine::RectTransform>();
    return m_RectTransform.Get();
}

void CoinMoveFX::DoStartMove(float startX, float startY, float targetX, float targetY, float delay, int value) {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    m_Value = value;
    m_Flying = true;
    GetGameObject()->SetActive(true);
    // Besides an unfinished flight, this drops a pending switch-off from Arrive, which would
    // otherwise hide the object during its new flight.
    engine::TweenManager::Instance().KillTarget(this);
    const engine::Vec2 start{startX, startY};
    const engine::Vec2 target{targetX, targetY};
    rect->SetAnchoredPosition(start);
    GetTransform()->SetLocalScale({0, 0, 0});
    // The curve bends through the midpoint pushed aside by up to a quarter of the distance.
    const float spread = engine::Vec2::Distance(start, target) / 4.0f;
    // For a flight from (0, 0) to (400, 0) the spread is 100, so the middle lies within 100 of
    // (200, 0) on each axis.
    const engine::Vec2 middle = engine::Vec2::Lerp(start, target, 0.5f) +
                                engine::Vec2{Uniform(-spread, spread), Uniform(-spread, spread)};
    // The jitter can push a short delay below zero, hence the floor.
    const float wait = std::max(0.0f, delay + Uniform(-kDelayJitter, kDelayJitter));
    engine::Handle<CoinMoveFX> self(this);
    auto flight = engine::DOVirtual::Float(0, 1, kFlightTime, [self, start, middle, target](float t) {
        if (!self) return;
        self->Rect()->SetAnchoredPosition(MyUtils::Bezier(t, start, middle, target));
        // Full size is reached at t = 0.25 and held from there.
        const float grow = std::min(1.0f, t * 4.0f);
        self->GetTransform()->SetLocalScale(self->m_OriginScale * grow);
    });
    flight->SetDelay(wait).SetEase(engine::Ease::InQuad).SetUpdate(true).SetTarget(this);
    flight->OnComplete([self] {
        if (self) self->Arrive();
    });
}

void CoinMoveFX::Arrive() {
    m_Flying = false;
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundCoinCollect();
    engine::Handle<engine::GameObject> object(GetGameObject());
    engine::DOVirtual::DelayedCall(kParkDelay, [object] {
        if (object) object->SetActive(false);
    })->SetTarget(this);
}
