#pragma once
// The base of the bosses that drive themselves: no base enemy tick (each boss runs its own skills from
// its timers), boss sorting, no base death sound, and a boss class that survives a reload of its stat
// record. Its skill animations go through one `BossAnimator`, and every routine stops when the boss dies,
// goes back to its pool or its room ends.
#include "bosses/BossAnimator.h"
#include "enemies/ZombieController.h"

class BossController : public ZombieController {
public:
    ENGINE_METHODS(BossController, ZombieController)

    static constexpr int kSortingAlive = 103, kSortingDead = 99;

    void UpdateRenderOrder() override;
    void OnPhysicsStep() override {}
    void PlaySoundDie() override {}
    void DoDie(float dam, DamType damType, bool animDie) override;
    void LoadConfig() override;
    void OnDisable() override;

protected:
    BossAnimator m_Anim;
    // True when the step should do nothing: the boss is dead.
    bool IsDead() const { return m_CurrentState == ZombieState::Die; }
};

// The class-keeping reload every boss shares, also those built on another base: the record the base
// reload (`reload`) makes from the data row keeps the boss class the current one had.
template <typename Reload>
void ReloadKeepingClass(ZombieController& boss, Reload&& reload) {
    const BossClass kept = boss.m_ZombieData ? boss.m_ZombieData->m_BossClass : BossClass::None;
    reload();
    if (boss.m_ZombieData) boss.m_ZombieData->m_BossClass = kept;
}
