#pragma once
// The hero's calls into its neighbours (input handler, aim controller, ground sensor, enemies, bullets,
// run services, heads-up widgets), each tolerating a missing neighbour, so the controller's own code
// reads as its rules and a template without some part still plays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/PhysicsTypes.h"
#include "hero/CharacterBase.h"
#include "hero/HeroTypes.h"
#include "weapons/WeaponModel.h"

namespace engine {
class GameObject;
class Transform;
class Collider2D;
class ParticleSystem;
}  // namespace engine

class BloodBar;
class BulletController;
class DamHistory;
class HeroAimController;
class HeroControlEventHandler;
class HeroController;
class LineController;
class OnPlatformDetect;
class PetPositonController;
class ZombieController;
class ZombieTargetAttack;
struct FireDirect;

namespace HeroLinks {
using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;

// Enemies and damage.
engine::Handle<ZombieTargetAttack> FindTargetAttack(engine::GameObject& hero);
bool HasTargetAttack(const engine::Handle<ZombieTargetAttack>& target);
void SetEnemiesMayAttack(const engine::Handle<ZombieTargetAttack>& target, bool canAttack);
std::shared_ptr<DamHistory> NewDamHistory();
// A piece of ground on the ground layer hides an enemy behind it; a drop-through platform does not.
bool IsSolidGround(engine::Collider2D* collider);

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
engine::Collider2D* CurrentPlatformCollider(OnPlatformDetect* sensor);
std::vector<engine::Handle<engine::Collider2D>> DroppableUnder(OnPlatformDetect* sensor);
engine::LayerMask PlatformMask();

// Input handler and aim controller.
void HandlerLoadHero(HeroControlEventHandler* handler, HeroController& hero);
void HandlerControl(HeroControlEventHandler* handler, bool start);
float HandlerAxisX(HeroControlEventHandler* handler);
bool HandlerIsAutoAim(HeroControlEventHandler* handler);
void ShowAttackControls(HeroControlEventHandler* handler, bool show);
void UpdateBloodScreen(HeroControlEventHandler* handler, float currentHP);
bool IsAiming(HeroAimController* aim);
engine::GameObject* AimControllerTarget(HeroAimController* aim);
bool SetTargetAim(HeroAimController* aim, engine::GameObject* target);

// Run services.
bool PointInsideScreen(engine::Vec2 point);
engine::Transform* HeroFXParent();
int RandomInt(int low, int highInclusive);
engine::Vec2 RandomInsideUnitCircle();
void After(float seconds, std::function<void()> action);
void LogHeroDie(HeroController& hero);

// Bullets.
TemplatePtr LoadBuckShotTemplate();
// Read from a bullet template without making an instance: its special (critical) bullet template, and
// how many main bullets make one firecracker (10 unless the template sets it).
TemplatePtr SpecialTemplateOf(const TemplatePtr& bullet);
int FireCrackerEvery(const TemplatePtr& bullet);
void ProtectFromFrag(const engine::Handle<ZombieController>& enemy, BulletController* frag);
void StartMuzzle(const TemplatePtr& prefab, HeroController& hero, const FireDirect& fd,
                 WeaponModel::BulletColor color);
void EjectShell(const TemplatePtr& prefab, engine::Vec2 from, MoveDirect toward);

// Companions of the perks.
// The pet holder made from its template, set on the hero; empty when the template carries none.
engine::Handle<PetPositonController> SetUpPetHolder(engine::GameObject* holder, HeroController& hero);
bool HasPetHolder(const engine::Handle<PetPositonController>& holder);
// A pet of the template placed at the holder and fed by it; nothing without either.
void AddPet(const engine::Handle<PetPositonController>& holder, const TemplatePtr& pet);
// The pet a skin add-on on the hero's object brings; null without one.
TemplatePtr SkinPetTemplate(HeroController& hero);
void SoulFollowHero(engine::GameObject* soul, HeroController& hero);
void SetSnowEyeHero(engine::GameObject* eye, HeroController& hero);
void StartXmasTree(engine::GameObject* tree, ZombieController* enemy);

// Heads-up widgets and effects.
void SetBarColor(BloodBar* bar, PlayTeam team);
void ShowBar(BloodBar* bar, bool show);
void SetBarValue(BloodBar* bar, float value);
void ShowLine(LineController* line, bool show);
void SetLineColor(LineController* line, const std::string& hex);
void ShowDamageNumber(engine::Vec2 at, float amount, bool isCrit, bool isSkill);
void ShowText(const std::string& text, engine::Vec2 at, bool isCrit, bool isSkill);
void ShowFloatingText(const std::string& text, engine::Vec2 at, engine::Color color, float scale, float timeLive);
void PlayFor(engine::ParticleSystem* effect, float seconds);
void PlayTrail(engine::GameObject* trail, bool landing);
void DriftDown(engine::Transform* object, float distance, float seconds);
}  // namespace HeroLinks
