#pragma once
// Orders enemies by current HP or by squared distance from a root point. It never answers 0: equal keys
// answer 1 both ways.
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "hero/HeroTypes.h"

class ZombieController;

class ZombieSort {
public:
    ZombieSort(engine::GameObject* root, ZombieSortType sortType, bool isDecrease)
        : m_RootPos(root), m_IsDecrease(isDecrease), m_SortType(sortType) {}

    engine::Handle<engine::GameObject> m_RootPos;
    bool m_IsDecrease = false;
    ZombieSortType m_SortType = ZombieSortType::HP;

    int Compare(const ZombieController& x, const ZombieController& y) const;

private:
    float Key(const ZombieController& enemy) const;
};
