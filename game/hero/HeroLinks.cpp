/*
 * Free functions through which the hero's code reads and drives the objects around it, so that
 * null checks and component lookups sit here and not in the caller. A query on a missing object
 * answers with a neutral value such as false, zero, None or an empty handle, and a command on one
 * does nothing. The functions keep no state of their own: what they change lives in the component,
 * pooled object or template passed in. Short-lived effects are taken from the object pool and
 * handed back with a delay, and later actions go through After, which PlayFor builds on.
 */
#include "hero/HeroLinks.h"

// Pets and skin add-ons belong to the roster; the hero only creates them when a perk asks.
#include "roster/Pets.h"
#include "roster/SkinAddons.h"

#include "level/XmasTreeBox.h"
#include "weapons/GunSideObjects.h"
#include "perks/PerkSnowEye.h"
#include "run_ui/FXSoul.h"

#include <cmath>

#include "app/CallFuncDelay.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenShortcuts.h"
#include "content/GameUtils.h"
#include "hero/HeroControlEventHandler.h"
#include "weapons/BulletController.h"
#include "weapons/TextDamEffect.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieTargetAttack.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "level/PlatformController.h"
#include "enemies_e/TriggerGround.h"
#include "run/LevelBucket.h"
#include "run/RoomModel.h"
#include "run/InGameManager.h"
#include "run_ui/BloodBar.h"
#include "run_ui/BloodScreen.h"
#include "run_ui/LineController.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/PhysicsManager.h"
#include "run_ui/RunEffects.h"
#include "run_ui/TextEffect.h"
#include "services/MVGameLog.h"
#include "weapons/DamModel.h"

namespace HeroLinks {

namespace {
// These two lives are the delays given to the pool's Return, so they set how long a flash or a
// casing stays out before it can be reused.
constexpr float kMuzzleLife = 0.2f;
constexpr float kShellLife = 1.0f;
// The x part is a magnitude only; EjectShell gives it its sign from the direction passed in, while
// y is used as it stands.
constexpr engine::Vec2 kShellSpeed{3, 5};
}  // namespace

// ---------------------------------------------------------------- enemies and damage

engine::Handle<ZombieTargetAttack> FindTargetAttack(engine::GameObject& hero) {
    return hero.GetComponentInChildren<ZombieTargetAttack>(true);
}

bool HasTargetAttack(const engine::Handle<ZombieTargetAttack>& target) {
    return static_cast<bool>(target);
}

// The flag is written on the target point itself, so it holds until the next call; an empty handle
// is passed over.
void SetEnemiesMayAttack(const engine::Handle<ZombieTargetAttack>& target, bool canAttack) {
    if (ZombieTargetAttack* point = target.Get()) point->CAN_ATTACK = canAttack;
}

std::shared_ptr<DamHistory> NewDamHistory() {
    return std::make_shared<DamHistory>();
}

bool IsSolidGround(engine::Collider2D* collider) {
    if (!collider) return false;
    // The platform component is looked up on the collider's own object, so a collider without one
    // counts as not solid, the same as a platform of another type.
    const PlatformController* platform = collider->GetGameObject()->GetComponent<PlatformController>();
    return platform && platform->m_PlatformType == PlatformType::Ground;
}

// ---------------------------------------------------------------- ground sensor

void GroundOnlyWallChecks(OnPlatformDetect* sensor) {
    if (!sensor) return;
    // Either wall check may be missing on its own; the one that is present still gets the flag.
    for (TriggerGround* check : {sensor->m_WallLeftCheck.Get(), sensor->m_WallRightCheck.Get()})
        if (check) check->m_JustCheckGround = true;
}

bool IsOnPlatform(OnPlatformDetect* sensor) {
    return sensor && sensor->IsOnPlatform();
}

bool IsOnPhysicsObject(OnPlatformDetect* sensor) {
    return sensor && sensor->IsOnPhysicsObject();
}

bool IsOnMovablePlatform(OnPlatformDetect* sensor) {
    return sensor && sensor->IsOnMovablePlatform();
}

// Standing on nothing gives a zero vector, the same answer as standing on a platform that is at
// rest, so the result alone does not tell the two apart.
engine::Vec2 PlatformVelocity(OnPlatformDetect* sensor) {
    PlatformController* platform = sensor ? sensor->m_CurPlatform.Get() : nullptr;
    return platform ? platform->GetVelocity() : engine::Vec2{};
}

bool TouchesWall(OnPlatformDetect* sensor) {
    return sensor && sensor->m_IsWallHug;
}

MoveDirect WallHugDirect(OnPlatformDetect* sensor) {
    return sensor ? sensor->m_WallHugDirect : MoveDirect::None;
}

bool CanJumpDown(OnPlatformDetect* sensor) {
    return sensor && sensor->CanJumpDown();
}

// Overwrites the sensor's own flag directly and leaves m_CurPlatform as it was, so
// PlatformVelocity and CurrentPlatformCollider may still answer for a platform after the flag is
// cleared.
void SetOnGround(OnPlatformDetect* sensor, bool onGround) {
    if (sensor) sensor->m_IsOnPlatform = onGround;
}

engine::Collider2D* CurrentPlatformCollider(OnPlatformDetect* sensor) {
    PlatformController* platform = sensor ? sensor->m_CurPlatform.Get() : nullptr;
    return platform ? platform->m_Collider.Get() : nullptr;
}

// The raw pointers from the sensor are wrapped in handles, so a caller that keeps the list for a
// while can test each collider before using it.
std::vector<engine::Handle<engine::Collider2D>> DroppableUnder(OnPlatformDetect* sensor) {
    std::vector<engine::Handle<engine::Collider2D>> list;
    if (!sensor) return list;
    for (engine::Collider2D* collider : sensor->GetListGroundOnLanding()) list.emplace_back(collider);
    return list;
}

engine::LayerMask PlatformMask() {
    PhysicsManager* physics = PhysicsManager::getInstance();
    // Without a physics manager the mask is built from the layer's name, so ground queries still
    // have a layer to look for.
    return physics ? physics->m_LayerPlatform : engine::LayerMask::GetMask({"Platform"});
}

// ---------------------------------------------------------------- input handler and aim controller

void HandlerLoadHero(HeroControlEventHandler* handler, HeroController& hero) {
    // The skills need m_HeroDataCurrent, so without it nothing is set up, the blood screen
    // included.
    if (!handler || !hero.m_HeroDataCurrent) return;
    handler->LoadHeroSkill(*hero.m_HeroDataCurrent);
    // The blood screen is set up with the HP of m_HeroData, while the skills above come from
    // m_HeroDataCurrent; the two are separate models on the hero.
    if (handler->m_BloodScreen && hero.m_HeroData) handler->m_BloodScreen->SetupHP(hero.m_HeroData->m_HP);
}

void HandlerControl(HeroControlEventHandler* handler, bool start) {
    if (!handler) return;
    if (start)
        handler->StartControl();
    else
        handler->StopControll();
}

float HandlerAxisX(HeroControlEventHandler* handler) {
    return handler ? handler->m_AxisX : 0.0f;
}

// Unlike the other yes-or-no queries here, a missing handler answers true: a hero without input
// controls is taken to aim by itself.
bool HandlerIsAutoAim(HeroControlEventHandler* handler) {
    return !handler || handler->IsAutoAim();
}

void ShowAttackControls(HeroControlEventHandler* handler, bool show) {
    if (handler && handler->m_LayoutAttackControl) handler->m_LayoutAttackControl->SetActive(show);
}

void UpdateBloodScreen(HeroControlEventHandler* handler, float currentHP) {
    if (!handler || !handler->m_BloodScreen) return;
    handler->m_BloodScreen->UpdateHP(currentHP);
    handler->m_BloodScreen->ResetOpacity();
}

bool IsAiming(HeroAimController* aim) {
    return aim && aim->m_IsAiming;
}

engine::GameObject* AimControllerTarget(HeroAimController* aim) {
    return aim ? aim->m_Target.Get() : nullptr;
}

// A null target is passed on as a null transform, not stopped here. False comes back when there is
// no aim controller or when the controller itself answers false.
bool SetTargetAim(HeroAimController* aim, engine::GameObject* target) {
    return aim && aim->SetTargetAim(target ? target->GetTransform() : nullptr);
}

// ---------------------------------------------------------------- run services

bool PointInsideScreen(engine::Vec2 point) {
    return InGameManager::CheckPointInsideScreen(engine::Vec3{point.x, point.y, 0}, 0);
}

engine::Transform* HeroFXParent() {
    return InGameManager::GetHeroFXParent();
}

// Play-time draws come from the run's own generator, so a seeded run repeats itself.
int RandomInt(int low, int highInclusive) {
    // The standard distribution requires low <= high, so a reversed range is caught first: (5, 3)
    // gives 5 and draws nothing from the generator. Both ends can come up, so (1, 3) gives 1, 2 or
    // 3.
    if (highInclusive < low) return low;
    return std::uniform_int_distribution<int>(low, highInclusive)(GameUtils::Random());
}

engine::Vec2 RandomInsideUnitCircle() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The angle is drawn before the radius, each from the shared run generator. Swapping the two
    // draws or adding one would change what a seeded run produces from here on.
    const float angle = unit(GameUtils::Random()) * 2 * engine::kPi;
    // The square root spreads the points evenly over the disc's area. The inner half of the radius
    // covers a quarter of the area, and a draw of 0.25 gives exactly radius 0.5; without the root,
    // points would crowd around the centre.
    const float radius = std::sqrt(unit(GameUtils::Random()));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// The action runs later, when objects it refers to may be gone, so it should capture handles and
// test them, as PlayFor does.
void After(float seconds, std::function<void()> action) {
    CallFuncDelay::CallFunc(seconds, false, std::move(action));
}

void LogHeroDie(HeroController& hero) {
    // The room and hero parts are each filled only when their model exists; otherwise they keep
    // their default values and the death is logged all the same.
    RoomLogInfo room;
    if (const RoomModel* mission = hero.m_MissionData.get()) {
        room.worldId = mission->m_WorldID;
        room.roomNumber = mission->m_RoomNumber;
        room.levelBucket = LevelBucketName(mission->m_LevelBucket);
        room.fileName = mission->m_FileName;
        room.edmgi = mission->m_Edmgi;
        room.ehpi = mission->m_Ehpi;
    }
    HeroLogInfo info;
    if (const HeroModel* data = hero.m_HeroDataCurrent.get()) {
        info.nameCode = data->m_NameCode;
        info.level = data->m_Level;
        info.evolve = data->m_Evolve;
        info.element = data->m_ElementType;
    }
    // The HP and damage figures come from the controller, not from the model, so they are filled
    // in even when the hero has no current data.
    info.hpStart = hero.m_StartRoomHP;
    info.hpChange = hero.m_InRoomHPLoss;
    info.hpEnd = hero.m_ClearRoomHP;
    info.dmgReceive = hero.m_OriginDamReceive;
    MVGameLog::LogHeroDie(room, info);
}

// ---------------------------------------------------------------- effects

void PlayFor(engine::ParticleSystem* effect, float seconds) {
    if (!effect) return;
    effect->Play();
    // The effect may be destroyed before the time is up. The handle is tested when the delayed
    // action runs, where a captured raw pointer would dangle.
    engine::Handle<engine::ParticleSystem> handle(effect);
    After(seconds, [handle] {
        if (handle) handle->Stop();
    });
}

void DriftDown(engine::Transform* object, float distance, float seconds) {
    if (!object) return;
    // The end height is fixed at the time of the call: an object at y 5 with distance 2 moves to y
    // 3, even if something else shifts it in the meantime.
    engine::DOMoveY(*object, object->GetPosition().y - distance, seconds);
}

}  // namespace HeroLinks

namespace HeroLinks {

// ---------------------------------------------------------------- gun-side effects

TemplatePtr LoadBuckShotTemplate() {
    return engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Bullets/Special/bullet_BuckShot");
}

void StartMuzzle(const TemplatePtr& prefab, HeroController& hero, const FireDirect& fd,
                 WeaponModel::BulletColor /*color*/) {
    engine::GameObject* flash = engine::ObjectPool::Instance().Take(prefab, {fd.m_FirePoint.x, fd.m_FirePoint.y, 0},
                                                                    hero.GetTransform());
    if (!flash) return;
    // m_GunDirect is used as a point ahead of the muzzle, so the difference is the firing
    // direction. With the fire point at (1, 1) and m_GunDirect at (2, 2) it is (1, 1), and the
    // flash is turned to 45 degrees.
    const engine::Vec2 dir = fd.m_GunDirect - fd.m_FirePoint;
    // A pooled flash may still carry the pose of its last use, so position, rotation and scale are
    // all set again on each shot.
    flash->GetTransform()->SetPosition({fd.m_FirePoint.x, fd.m_FirePoint.y, 0});
    flash->GetTransform()->SetRotationZ(std::atan2(dir.y, dir.x) * engine::kRad2Deg);
    flash->GetTransform()->SetLocalScale({1, 1, 1});
    engine::ObjectPool::Instance().Return(flash, kMuzzleLife);
}

void EjectShell(const TemplatePtr& prefab, engine::Vec2 from, MoveDirect toward) {
    // The casing component is tried first and looks after its own flight; only when that call
    // reports failure does the code below take a shell from the pool.
    if (CartoucheController::SpawnCartouche(prefab, {from.x, from.y, 0}, toward, HeroFXParent())) return;
    // A shell template without its casing component: thrown by its body alone.
    engine::GameObject* shell = engine::ObjectPool::Instance().Take(prefab, {from.x, from.y, 0}, HeroFXParent());
    if (!shell) return;
    // The minus throws the casing against the given direction and upward: where DirectSign gives 1
    // the velocity is (-3, 5), where it gives -1 it is (3, 5). A shell without a body stays where
    // it was placed, but still goes back to the pool.
    if (auto* body = shell->GetComponent<engine::Rigidbody2D>())
        body->SetVelocity({-DirectSign(toward) * kShellSpeed.x, kShellSpeed.y});
    engine::ObjectPool::Instance().Return(shell, kShellLife);
}

// The trail's own component has priority. Only a trail without it falls back to a skeleton in its
// children, where the animation name is checked first so that a skeleton lacking it is left alone.
void PlayTrail(engine::GameObject* trail, bool landing) {
    if (FXHeroTrail* fx = trail ? trail->GetComponent<FXHeroTrail>() : nullptr) {
        if (landing) fx->PlayLandingFX();
        else fx->PlayJumpFX();
        return;
    }
    auto* anim = trail ? trail->GetComponentInChildren<engine::anim::SkeletonAnimation>(true) : nullptr;
    const char* name = landing ? "fall" : "jump";
    if (anim && anim->HasAnimation(name)) anim->GetAnimationState()->SetAnimation(0, name, false);
}

}  // namespace HeroLinks

namespace HeroLinks {

// ---------------------------------------------------------------- heads-up widgets

void SetBarColor(BloodBar* bar, PlayTeam team) {
    // The team's enum value is used directly as the bar's colour number, so reordering PlayTeam
    // would change the bar colours.
    if (bar) bar->SetColor(static_cast<int>(team));
}

void ShowBar(BloodBar* bar, bool show) {
    if (!bar) return;
    if (show)
        bar->Show();
    else
        bar->Hide();
}

void SetBarValue(BloodBar* bar, float value) {
    if (bar) bar->SetValue(value, true);
}

void ShowLine(LineController* line, bool show) {
    if (!line) return;
    // The two end points are switched separately from the line's own object, and either of them
    // may be missing.
    line->GetGameObject()->SetActive(show);
    if (line->m_PointStart) line->m_PointStart->SetActive(show);
    if (line->m_PointEnd) line->m_PointEnd->SetActive(show);
}

void SetLineColor(LineController* line, const std::string& hex) {
    if (line) line->SetColor(hex);
}

}  // namespace HeroLinks

namespace HeroLinks {

void ShowDamageNumber(engine::Vec2 at, float amount, bool isCrit, bool isSkill) {
    // The cast drops the fraction and does not round: 12.9 is shown as 12, and a hit of 0.7 as 0.
    TextDamEffect::Spawn(at.x, at.y, 0, static_cast<int>(amount), isCrit, isSkill);
}

void ShowText(const std::string& text, engine::Vec2 at, bool isCrit, bool isSkill) {
    TextDamEffect::Spawn(at.x, at.y, 0, text, isCrit, isSkill);
}

namespace {
// A field of the first component on the template's root that sets it; null when none does.
const nlohmann::json* RootField(const TemplatePtr& prefab, const char* field) {
    if (!prefab) return nullptr;
    for (const engine::TemplateComponent& component : prefab->Root().components) {
        // Components are searched in template order and only on the root, so a field set on a
        // child object is not found. The returned pointer looks into the template's own data and
        // is valid only while the template is alive.
        auto it = component.fields.find(field);
        if (it != component.fields.end()) return &*it;
    }
    return nullptr;
}
}  // namespace

TemplatePtr SpecialTemplateOf(const TemplatePtr& bullet) {
    const nlohmann::json* path = RootField(bullet, "m_PrefabCritBullet");
    // A missing field and one that is not a string are treated alike: the bullet has no special
    // template and nothing is loaded.
    if (!path || !path->is_string()) return nullptr;
    return engine::Resources::Load<engine::ObjectTemplate>(path->get<std::string>());
}

int FireCrackerEvery(const TemplatePtr& bullet) {
    // No bullet gives 0 while a bullet without a usable count gives 10, so a caller that divides
    // by the result has to rule out 0 first. A count written as 7.5 is not an integer and also
    // gives 10.
    if (!bullet) return 0;
    const nlohmann::json* count = RootField(bullet, "m_CountFireCrackerBullet");
    return count && count->is_number_integer() ? count->get<int>() : 10;
}

// A message in its own colour and size (the damage-number template carries it).
void ShowFloatingText(const std::string& text, engine::Vec2 at, engine::Color color, float scale, float timeLive) {
    TextEffect::Spawn(text, engine::Vec3(at), color, scale, timeLive);
}

void ProtectFromFrag(const engine::Handle<ZombieController>& enemy, BulletController* frag) {
    ZombieController* target = enemy.Get();
    // ReceiveDam stands last in the chain because it acts on the enemy's history, so it runs only
    // once the enemy, the frag and the history are known to exist. The frag notes the enemy only
    // when that call returns true.
    if (target && frag && target->m_DamHistory && target->m_DamHistory->ReceiveDam(frag->m_DamInstanceID))
        frag->NoteDamTaken(target);
}

// ---------------------------------------------------------------- companions

void SoulFollowHero(engine::GameObject* soul, HeroController& hero) {
    if (FXSoul* orb = soul ? soul->GetComponent<FXSoul>() : nullptr) orb->SetHero(&hero);
}

void SetSnowEyeHero(engine::GameObject* eye, HeroController& hero) {
    PerkSnowEye* companion = eye ? eye->GetComponent<PerkSnowEye>() : nullptr;
    if (!companion) return;
    companion->m_Hero = &hero;
    companion->m_HeroTransform = hero.GetGameObject();
}

void StartXmasTree(engine::GameObject* tree, ZombieController* enemy) {
    if (XmasTreeBox* box = tree ? tree->GetComponent<XmasTreeBox>() : nullptr) box->StartSpawn(enemy);
}

engine::Handle<PetPositonController> SetUpPetHolder(engine::GameObject* holder, HeroController& hero) {
    PetPositonController* controller = holder ? holder->GetComponent<PetPositonController>() : nullptr;
    if (!controller) {
        engine::LogError("Hero: the pet holder template carries no pet holder");
        // A holder that cannot do its job is destroyed here so that it does not stay in the scene;
        // after an empty result the caller must not use the object it passed in.
        if (holder) engine::Destroy(holder);
        return {};
    }
    controller->m_Hero = hero.GetGameObject();
    return controller;
}

bool HasPetHolder(const engine::Handle<PetPositonController>& holder) { return static_cast<bool>(holder); }

void AddPet(const engine::Handle<PetPositonController>& holder, const TemplatePtr& pet) {
    PetPositonController* controller = holder.Get();
    if (!controller || !pet) return;
    // The pet is created at the holder's position before its component can be checked, so an
    // object that turns out to carry no pet has to be destroyed again below.
    engine::GameObject* made = engine::Instantiate(pet, controller->GetTransform()->GetPosition());
    PetController* companion = made ? made->GetComponent<PetController>() : nullptr;
    if (!companion) {
        engine::LogError("Hero: the pet template '{}' carries no pet", pet->GetName());
        if (made) engine::Destroy(made);
        return;
    }
    // Only a pet with its component reaches the holder, which takes it over from here.
    controller->GetNewPet(companion);
}

TemplatePtr SkinPetTemplate(HeroController& hero) {
    HeroDaneriaController* addOn = hero.GetGameObject()->GetComponent<HeroDaneriaController>();
    return addOn ? addOn->m_PetPrafab : nullptr;
}

}  // namespace HeroLinks
