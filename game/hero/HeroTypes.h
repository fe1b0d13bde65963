#pragma once
// Small enumerations shared by the hero, the enemies and the level objects.

// Requested move or facing direction; the value is also the sign of horizontal speed and of a
// skeleton's mirroring.
enum class MoveDirect { None = 0, Left = -1, Right = 1 };

inline float DirectSign(MoveDirect direct) { return static_cast<float>(static_cast<int>(direct)); }

// The hero's animation state. Die and Win end most hero operations.
enum class HeroState {
    None = 0,
    Idle = 1,
    Run = 2,
    Roll = 3,
    RunShoot = 4,
    IdleShoot = 5,
    Hitted = 6,
    Jump = 7,
    Fall = 8,
    Crouch = 9,
    Skill = 10,
    Die = 11,
    Win = 12,
    FlyParachute = 13,
    WallHug = 14,
    Dance = 15,
};

// What a picked-up item gives the hero.
enum class ItemType { ItemHP = 0, ItemSpeed = 1 };

enum class HeroEmo { None = 0, Crazy_1 = 1, Crazy_2 = 2, Crazy_3 = 3 };

// How automatic aim ranks the enemies: least current HP first, or nearest first.
enum class ZombieSortType { HP = 0, Distance = 1 };

// Track numbers of the hero's skeletal animation.
struct HeroAnimTrack {
    static constexpr int Default = 0;
    static constexpr int Base = 1;
    static constexpr int Skill1 = 5;
    static constexpr int Skill2 = 6;
    static constexpr int Emo = 10;
    static constexpr int HitSkill = 11;
    static constexpr int Attack = 15;
    static constexpr int RollingJump = 20;
    static constexpr int Aim = 30;
};

// Animation event names the hero knows; the base hero reacts to Fire only.
struct HeroAnimEvent {
    static constexpr const char* FootStep = "Foot_step";
    static constexpr const char* Dame = "Dame";
    static constexpr const char* Fire = "fire";
};
