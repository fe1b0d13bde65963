#pragma once
// The record every hit of a run travels as, from whoever deals it to whoever takes it, and the per-target
// memory of which damage events were already taken (one event hurts one target at most once).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "weapons/DamTypes.h"

struct DamEffectModel {
    DamEffectModel(DamEffect type, float value) : m_Type(type), m_Value(value) {}
    DamEffect m_Type;
    float m_Value;
};

// The status effects of one hit. Copies of a record share one list, so an effect added through either
// copy shows in both. The list is only allocated once something is put into it or the record is cloned:
// most hits carry no effect and a bullet hit then costs no heap allocation.
class DamEffectList {
public:
    using Items = std::vector<DamEffectModel>;

    void push_back(const DamEffectModel& effect) { Ensure().push_back(effect); }
    void Add(DamEffect type, float value) { Ensure().emplace_back(type, value); }
    void clear() {
        if (m_Items) m_Items->clear();
    }
    std::size_t size() const { return m_Items ? m_Items->size() : 0; }
    bool empty() const { return size() == 0; }
    const DamEffectModel& operator[](std::size_t i) const { return (*m_Items)[i]; }
    Items::const_iterator begin() const { return m_Items ? m_Items->cbegin() : Empty().cbegin(); }
    Items::const_iterator end() const { return m_Items ? m_Items->cend() : Empty().cend(); }
    // True when both copies hold the same list object.
    bool SharesWith(const DamEffectList& other) const { return m_Items && m_Items == other.m_Items; }
    // Makes the list exist so that copies taken from now on share it.
    void Materialize() const { Ensure(); }

private:
    Items& Ensure() const {
        if (!m_Items) m_Items = std::make_shared<Items>();
        return *m_Items;
    }
    static const Items& Empty();
    mutable std::shared_ptr<Items> m_Items;
};

struct DamModel {
    float m_Dam = 0;
    DamEffectList m_ListDamEffect;
    DamType m_DamType = DamType::Bullet;
    DamTypeByRange m_DamTypeByRange = DamTypeByRange::Direct;
    int32_t m_InstanceID = 0;
    engine::Vec2 m_ImpactDirect{0, 0};
    float m_Knockback = 1;  // writers of damage that must not push set 0
    bool m_IsCrit = false;
    bool m_DamBySkill = false;
    bool m_IsHeadShot = false;
    bool m_IsStunned = false;
    bool m_IsFreezing = false;
    bool m_LowPosThreat = false;
    bool m_IsJackPot = false;

    // Member-by-member copy; the copy shares the effect list of its source.
    DamModel Clone() const {
        m_ListDamEffect.Materialize();
        return *this;
    }
};

// Which damage events one character has taken. It keeps every event until ResetData, except those its
// carrier strikes out once nothing can deliver them any more (see Forget), so under steady fire it stops
// growing.
class DamHistory {
public:
    DamHistory();

    // False when the id was taken before; otherwise records it and answers true.
    bool ReceiveDam(int32_t instanceID);
    // True when the id was never taken; records nothing. A receiver that may still refuse a hit (dead,
    // invulnerable, dodged) tests with this first and records with ReceiveDam only once it takes the hit,
    // so a refused event does not use up its id.
    bool CheckCanReceiveDam(int32_t instanceID) const;
    // Strikes one id out; answers whether it was there. Only for an event that can never arrive again
    // (the last bullet carrying it took a new one): an id struck out while it can still hit would let
    // the same event hurt twice.
    bool Forget(int32_t instanceID);
    // Forgets every id; the room made for them is kept, so an enemy taken again from its pool takes its
    // hits without growing anything.
    void ResetData();
    // How many ids were taken since the history was made or reset.
    size_t Count() const { return m_Count; }

private:
    // An open-addressing set of the ids taken, so a lookup costs the same after thousands of hits (a
    // boss under fire for minutes) as after the first. A slot holds id + 1 in 64 bits; 0 is empty. The
    // set is all there is: growing it takes one allocation. Removal shifts the entries after the gap
    // back, so there are no tombstones and an empty slot always ends a probe.
    void Insert(uint64_t key);
    // The slot holding the key, or the empty slot where its probe ends.
    size_t Find(uint64_t key) const;
    void Rehash(size_t slots);
    size_t Slot(uint64_t key) const;
    std::vector<uint64_t> m_Slots;
    size_t m_Count = 0;
};
