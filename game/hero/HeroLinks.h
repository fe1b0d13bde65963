#pragma once
// The hero's calls into its neighbours (input handler, aim controller, ground sensor, enemies, run
// services, heads-up widgets), each tolerating a missing neighbour, so the controller's own code reads
// as its rules and a template without some part still plays.
#include <memory>
#include <string>

#include "app/GameConstants.h"
#include "engine/core/Math.h"
#include "hero/CharacterBase.h"
#include "hero/HeroTypes.h"

namespace engine {
class GameObject;
class Transform;
class Collider2D;
}  // namespace engine

class BloodBar;
class DamHistory;
class FireThrowerGun;
class HeroAimController;
class HeroControlEventHandler;
class HeroController;
class OnPlatformDetect;
class WeaponDamBox;
class ZombieController;
class ZombieTargetAttack;

namespace HeroLinks {
inline constexpr float kGravityScaleCharacter = CommonConfig::GRAVITY_SCALE;

ZombieTargetAttack* FindTargetAttack(engine::GameObject& hero);
void SetEnemiesMayAttack(ZombieTargetAttack* target, bool canAttack);
std::shared_ptr<DamHistory> NewDamHistory();
void BindDamBox(WeaponDamBox* box, HeroController* hero);
void SetFlameDamage(FireThrowerGun* gun, bool on);

// Ground sensor.
void GroundOnlyWallChecks(OnPlatformDetect* sensor);
bool IsOnPlatform(OnPlatformDetect* sensor);
bool IsOnPhysicsObject(OnPlatformDetect* sensor);
bool IsOnMovablePlatform(OnPlatformDetect* sensor);
engine::Vec2 PlatformVelocity(OnPlatformDetect* sensor);
bool TouchesWall(OnPlatformDetect* sensor);
MoveDirect WallHugDirect(OnPlatformDetect* sensor);
bool CanJumpDown(OnPlatformDetect* sensor);
void SetOnGround(OnPlatformDetect* sensor, bool onGround);

// Input handler and aim controller.
void HandlerLoadHero(HeroControlEventHandler* handler, HeroController& hero);
void HandlerControl(HeroControlEventHandler* handler, bool start);
float HandlerAxisX(HeroControlEventHandler* handler);
bool HandlerIsAutoAim(HeroControlEventHandler* handler);
bool IsAiming(HeroAimController* aim);
engine::Transform* AimControllerTarget(HeroAimController* aim);
bool SetTargetAim(HeroAimController* aim, engine::Transform* target);

// Heads-up widgets.
void SetBarColor(BloodBar* bar, PlayTeam team);
void ShowBar(BloodBar* bar, bool show);
void SetBarValue(BloodBar* bar, float value);
}  // namespace HeroLinks
