#pragma once
// The kinds of the dropped bomb. An ice bomb marks its spot for a second before it drops, shows one of
// its ice looks and bursts at the blast; a magma stone is an ice bomb with the damage of the enemy data
// "MagmaStone". A snow bomb takes the damage of "SnowBomb" and bursts at the blast. A keg has hit points
// through a shootable child: shot to 0 it breaks and is defused for good. A truck bomb is a keg that warns
// from the moment it is dropped.
#include <string>
#include <vector>

#include "enemies/ZombieBomb.h"

class ShootableObjectController;

// An index in [0, count) drawn from the game's random stream; every entry can be drawn, the last one too.
int RandomIndex(int count);

class Z_IceBomb : public ZombieBomb {
public:
    ENGINE_METHODS(Z_IceBomb, ZombieBomb, {"DropIce", &Z_IceBomb::DropIce})

    static constexpr float kMarkTime = 1;

    engine::Handle<engine::ParticleSystem> m_ParticleBoomFX;
    engine::Handle<engine::ParticleSystem> m_ParticleStartFX;
    std::vector<engine::Handle<engine::GameObject>> m_ListRender;

    void OnCreate() override;
    void DoDrop(engine::Vec2 pos) override;
    bool DoBoom() override;
    void DropIce();
    void DisplayRandomIce();

private:
    engine::Vec2 m_DropPos;
};

class Z_MagmaStone : public Z_IceBomb {
public:
    static constexpr float kDefaultDam = 100;
    void LoadConfig() override;
};

class Z_SnowBomb : public ZombieBomb {
public:
    engine::Handle<engine::ParticleSystem> m_ParticleBoomFX;

    void OnCreate() override;
    bool DoBoom() override;
    void LoadSnowConfig();
};

class Keg : public ZombieBomb {
public:
    static constexpr float kDefaultHP = 500, kAfterBreak = 3;
    static constexpr int kTrackWarning = 2, kTrackHitted = 3;

    engine::Handle<ShootableObjectController> m_ShootableObj;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBreak;
    std::string m_AnimBreakName;
    float m_HP = kDefaultHP;
    engine::Handle<engine::ParticleSystem> m_ParticleBoomFX;
    bool m_IsBroken = false;

    void OnCreate() override;
    void ResetData() override;
    void EndMove() override;
    void DoPrepareBoom() override;
    bool DoBoom() override;
    // The enemy data that sets the keg's hit points and blast damage.
    virtual std::string DataName() const { return "Keg"; }
    void LoadKegConfig();
    void CheckComponent();
    void WarningBoom();
    void OnHitted(float dam);
    void OnBreak();

protected:
    void PlayOn(int track, const std::string& anim, bool loop);
};

class TruckBomb : public Keg {
public:
    static constexpr int kTrackTruckWarning = 10;

    void DoDrop(engine::Vec2 pos) override;
    std::string DataName() const override { return "TruckBomb"; }
    void Warning();
};
