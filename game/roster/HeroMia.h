#pragma once
// Mia, beside an unchanged hero controller: Blink, a short dash during which she cannot be hit and blinds
// whatever she passes through, and SilentSlash, a melee slash through her melee box. Her passive makes
// every fourth shot taken in auto aim a forced critical hit.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "hero/HeroSkill.h"

namespace engine {
class Collider2D;
class TrailRenderer;
}  // namespace engine
class HeroController;

class HeroMia : public engine::Component {
    ENGINE_METHODS(HeroMia, engine::Component, {"DoStartSkillBlink", &HeroMia::DoStartSkillBlink},
                   {"DoEndSkillBlink", &HeroMia::DoEndSkillBlink}, {"OnBlinkFinish", &HeroMia::OnBlinkFinish},
                   {"DoEndSkillSilentSlash", &HeroMia::DoEndSkillSilentSlash})
public:
    static constexpr int kTrackBlink = 5, kTrackSlash = 6;
    static constexpr float kSlashSafety = 1.5f, kBlindEnemy = 3, kBlindHero = 1.5f;
    static constexpr int kCritEvery = 4;

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillBlink, m_SkillSilentSlash;
    float m_SpeedBlink = 35;
    float m_TimeBlink = 0.15f;
    float m_SilentSlashDamRatio = 1;
    bool IS_BLINK = false;
    engine::Handle<engine::TrailRenderer> m_Trail;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void LoadSkillData();
    void DoStartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoEndSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void OnShoot();
    void OnDie();
    void DoPrepareBlink();
    void DoStartSkillBlink();
    void DoEndSkillBlink();
    void OnBlinkFinish();
    void DoStartSkillSilentSlash();
    void DoEndSkillSilentSlash();
    float GetDamSilentSlash() const;

private:
    bool Dead() const;
    void ShowTrail(bool show);
};
