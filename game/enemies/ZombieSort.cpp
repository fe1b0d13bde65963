/*
 * Computes a sort key for each of two enemies and answers their order as -1 or 1.
 */
#include "enemies/ZombieSort.h"

#include "enemies/ZombieController.h"

float ZombieSort::Key(const ZombieController& enemy) const {
    if (m_SortType == ZombieSortType::HP) return enemy.GetCurrentHP();
    const engine::Vec2 root = m_RootPos ? m_RootPos->GetTransform()->GetPosition().xy() : engine::Vec2{};
    const engine::Vec2 at = const_cast<ZombieController&>(enemy).GetTransform()->GetPosition().xy();
    return (at - root).SqrLength();
}

int ZombieSort::Compare(const ZombieController& x, const ZombieController& y) const {
    // Swapping the operands reverses the order: HP 30 against 50 gives -1, or 1 when decreasing.
    const float d = m_IsDecrease ? Key(y) - Key(x) : Key(x) - Key(y);
    return d < 0 ? -1 : 1;
}
