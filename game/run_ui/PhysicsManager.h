#pragma once
// The game's physics layer names turned into masks once, so that every cast and overlap of heroes,
// enemies, bullets and level objects uses the same masks. The names are the contract between the code
// and the scenes: scene objects take their layers from the scene files.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace PhysicsLayerName {
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Platform = "Platform";
inline constexpr const char* Hero = "Hero";
inline constexpr const char* HeroHitBox = "HeroHitBox";
inline constexpr const char* Zombie = "Zombie";
inline constexpr const char* FlyEnemy = "FlyEnemy";
inline constexpr const char* PhysicsObject = "PhysicsObject";
inline constexpr const char* ShootableObject = "ShootableObject";
inline constexpr const char* ZombieBullet = "ZombieBullet";
inline constexpr const char* HeroWall = "HeroWall";
// The camera box; objects cast rays against it to find the edge of the view.
inline constexpr const char* CamBox = "CamBox";
}  // namespace PhysicsLayerName

class PhysicsManager : public engine::Component {
public:
    static inline engine::Handle<PhysicsManager> instance;

    // The stored instance; else the scene's manager; else a new object carrying one. A newly found or
    // made instance is named "PhysicsManager" and has its masks built.
    static PhysicsManager* getInstance();

    engine::LayerMask m_LayerGround;
    engine::LayerMask m_LayerPlatform;
    engine::LayerMask m_LayerHero;
    engine::LayerMask m_LayerHeroHitBox;
    engine::LayerMask m_LayerEnemy;
    engine::LayerMask m_LayerFlyEnemy;
    engine::LayerMask m_LayerPhysicsObject;
    engine::LayerMask m_LayerShootableObject;
    engine::LayerMask m_LayerZombieBullet;

    // Each mask from its single layer name.
    void InitLayers();

    // Names the object, builds the masks and becomes the instance (surviving scene changes); a second
    // manager destroys its own object.
    void Awake() override;
};
