/*
 * Supplies the small steps from which hero skills are built, as free functions over a
 * HeroController. Loading goes from TakeRows, which clones the wanted rows into a hero's fields,
 * to ReadBoth, which pulls single numbers out of them. At run time the other helpers move the
 * body, drive skeleton tracks, set control flags and take bullets from pools. Nothing is stored
 * here; state lives in the hero passed in. A hero lacking a body or skeleton is tolerated by the
 * helpers that use them, whereas a missing skill row throws.
 */
#include "roster/HeroSkillFrame.h"

#include <stdexcept>

#include "app/SoundConfig.h"
#include "content/BuiltInConfig.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/OnPlatformDetect.h"
#include "weapons/BulletController.h"

namespace HeroSkillFrame {
namespace {

// Turns an empty row into an exception, so one try block around a hero's loading covers all its
// reads. The key serves only for the message.
const HeroSkill& Row(const std::shared_ptr<HeroSkill>& row, const std::string& key) {
    if (!row) throw std::runtime_error("the hero data has no skill row for '" + key + "'");
    return *row;
}

// The common null check for the track and listener helpers below: without a skeleton component
// they return and do nothing.
engine::anim::AnimationState* StateOf(HeroController& hero) {
    engine::anim::SkeletonAnimation* anim = hero.m_SkeletonAnim.Get();
    return anim ? anim->GetAnimationState() : nullptr;
}

// A boss blow reaches: no more than this above the hero, within this squared distance.
constexpr float kBossReachUp = 1.5f;
// Compared with a squared length, so 25 means 5 units.
constexpr float kBossReachSqr = 25;

}  // namespace

void Read(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out) {
    // Row may throw here, before `out` is written. A missing row thus leaves the old number in
    // place, while a missing key overwrites it with 0.
    const auto& data = Row(row, key).m_SkillData;
    auto found = data.find(key);
    out = found == data.end() ? 0.0f : found->second;
}

void ReadDuel(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out) {
    // Outside a duel the row is not even looked at, so an empty one does not throw here.
    if (!GameDataManager::IsPvP()) return;
    const auto& data = Row(row, key).m_SkillData;
    auto found = data.find(key + "_pvp");
    if (found != data.end()) out = found->second;
}

// The order matters, since Read overwrites `out` in any case. With value 1 and value_pvp 0.5 in
// the row, a duel ends with 0.5 and other modes with 1.
void ReadBoth(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out) {
    Read(row, key, out);
    ReadDuel(row, key, out);
}

// Fields get clones, so later changes to a field do not reach the hero's own list. A code that has
// no row leaves its field as it was; if that is null, the next Read throws.
void TakeRows(const HeroController& hero,
              std::initializer_list<std::pair<Code, std::shared_ptr<HeroSkill>*>> fields) {
    const HeroModel* data = hero.m_HeroDataCurrent.get();
    if (!data || !data->m_ListSkill) return;
    for (const HeroSkill& row : *data->m_ListSkill)
        for (const auto& [code, field] : fields)
            if (row.m_NameCode == code) *field = std::make_shared<HeroSkill>(row.Clone());
}

bool IsDead(const HeroController& hero) { return hero.m_CurrentState == HeroState::Die; }

bool AutoAimOn(HeroController& hero) { return HeroLinks::HandlerIsAutoAim(hero.m_HeroControlEventHandler.Get()); }

bool OnPlatform(HeroController& hero) { return HeroLinks::IsOnPlatform(hero.m_OnPlatformDetect.Get()); }

float BaseDPS(const HeroController& hero) { return hero.m_HeroData ? hero.m_HeroData->GetDPS() : 0; }

void RestoreDamage(HeroController& hero) {
    if (hero.m_HeroDataCurrent && hero.m_HeroData) hero.m_HeroDataCurrent->m_Dmg = hero.m_HeroData->m_Dmg;
}

void EnableAllSkills(HeroController& hero) {
    if (HeroControlEventHandler* handler = hero.m_HeroControlEventHandler.Get()) handler->SetCanActiveAllSkill(true);
}

// In the air the pose is left alone, so the fall or jump animation is not cut off.
void EndSkillFlags(HeroController& hero) {
    hero.m_CanShoot = true;
    hero.m_CanControl = true;
    hero.m_CanResetPose = true;
    hero.CalcRangeDetect();
    hero.ShowAimingLine(false);
    if (OnPlatform(hero)) hero.ResetAnim(true);
}

void AimOrHoldGun(HeroController& hero) {
    if (AutoAimOn(hero)) {
        hero.DoStartAim(false);
    } else {
        // Shooting stays off after this until something sets the flag again, as EndSkillFlags does
        // at the end of a skill.
        hero.m_CanShoot = false;
    }
}

void SetGravityScale(HeroController& hero, float scale) {
    if (engine::Rigidbody2D* body = hero.m_RigidBody.Get()) body->SetGravityScale(scale);
}

void SetVelocity(HeroController& hero, engine::Vec2 velocity) {
    if (engine::Rigidbody2D* body = hero.m_RigidBody.Get()) body->SetVelocity(velocity);
}

engine::Vec2 Velocity(HeroController& hero) {
    engine::Rigidbody2D* body = hero.m_RigidBody.Get();
    return body ? body->velocity() : engine::Vec2{};
}

// An axis within 0.01 of zero counts as released, though the Run state still counts as moving. The
// result is never 0: a direction without a sign becomes 1, so callers can multiply by it.
int MoveSide(HeroController& hero) {
    const bool moving = std::abs(HeroLinks::HandlerAxisX(hero.m_HeroControlEventHandler.Get())) > 0.01f ||
                        hero.m_CurrentState == HeroState::Run;
    const int side = static_cast<int>(DirectSign(moving ? hero.m_MoveDirect : hero.m_TowardDirect));
    return side == 0 ? 1 : side;
}

void FaceSide(HeroController& hero, int side) {
    if (engine::GameObject* holder = hero.m_SpineHolder.Get()) {
        engine::Transform* t = holder->GetTransform();
        engine::Vec3 scale = t->GetLocalScale();
        // Only the sign changes, which keeps a holder's own size: x of 1.2 turned to side -1
        // becomes -1.2. Side 0 faces right.
        scale.x = side < 0 ? -std::abs(scale.x) : std::abs(scale.x);
        t->SetLocalScale(scale);
    }
}

void IdleOrFall(HeroController& hero) {
    if (OnPlatform(hero)) {
        hero.DoIdle(true);
    } else {
        hero.OnFall();
    }
}

void BlowBossKillCheck(HeroController& hero, float damage, int side) {
    if (!AutoAimOn(hero) || !hero.m_ListEnemies.empty()) return;
    ZombieController* boss = hero.m_Boss.Get();
    if (!boss) return;
    const engine::Vec2 d = boss->GetTransform()->GetPosition().xy() - hero.Position2D();
    // `d` points from the hero to the boss. With side 1, a boss at (3, 1) passes, (-3, 0) fails as
    // being behind, and (3, 4) fails on height although its squared distance is just 25. With side
    // 0 the product is 0, so neither side is refused. Downwards only the distance limits the
    // reach.
    if (d.y > kBossReachUp || d.SqrLength() > kBossReachSqr || d.x * static_cast<float>(side) < 0) return;
    hero.DoCanKillBossEffect(damage);
}

void PlayTrack(HeroController& hero, int track, const std::string& animation, bool loop, bool clearFirst) {
    engine::anim::AnimationState* state = StateOf(hero);
    if (!state) return;
    // Clearing comes before the lookup, so with clearFirst an unknown animation still leaves the
    // track empty.
    if (clearFirst) state->ClearTrack(track);
    if (!hero.m_SkeletonAnim->HasAnimation(animation)) {
        engine::LogWarning("Anim not found: {}", animation);
        return;
    }
    // A mix of 0 makes the new animation take over at once, with no blend from the previous one.
    if (auto entry = state->SetAnimation(track, animation, loop)) entry->SetMixDuration(0);
}

// Appends behind what the track already has, such as a loop after its start animation. An unknown
// name is skipped without the warning PlayTrack gives.
void QueueTrack(HeroController& hero, int track, const std::string& animation, bool loop) {
    engine::anim::AnimationState* state = StateOf(hero);
    if (!state || !hero.m_SkeletonAnim->HasAnimation(animation)) return;
    if (auto entry = state->AddAnimation(track, animation, loop, 0)) entry->SetMixDuration(0);
}

void ClearTrack(HeroController& hero, int track) {
    if (engine::anim::AnimationState* state = StateOf(hero)) state->ClearTrack(track);
}

engine::Vec2 BonePosition(HeroController& hero, const std::string& bone) {
    engine::anim::SkeletonAnimation* anim = hero.m_SkeletonAnim.Get();
    return anim ? anim->BoneWorldPosition(bone) : hero.Position2D();
}

// The listener keeps the action beyond this call, so whatever the action captures must live as
// long or be held through a handle. Calling this again adds a further listener.
void OnComplete(HeroController& hero, const std::string& animation, std::function<void()> action) {
    engine::anim::AnimationState* state = StateOf(hero);
    if (!state || animation.empty()) return;
    state->AddCompleteListener(animation, [action = std::move(action)](auto&) { action(); });
}

void OnEvent(HeroController& hero, const std::string& event, std::function<void()> action) {
    engine::anim::AnimationState* state = StateOf(hero);
    if (!state || event.empty()) return;
    state->AddEventListener(event, [action = std::move(action)](auto&, const auto&) { action(); });
}

void AttachSkillHandlers(HeroController& hero, SkillHandler prepare, SkillHandler start, SkillHandler end) {
    if (prepare) hero.m_OnPrepareSkill.AddListener(std::move(prepare));
    if (start) hero.m_OnStartSkill.AddListener(std::move(start));
    if (end) hero.m_OnEndSkill.AddListener(std::move(end));
}

engine::GameObject* Take(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, const char* who) {
    engine::GameObject* made =
        prefab ? engine::ObjectPool::Instance().Take(prefab, engine::Vec3{at.x, at.y, 0}, InGameManager::GetBulletParent())
               : nullptr;
    // Covers both a missing template and a pool that gave nothing; `who` names the caller in the
    // log.
    if (!made) engine::LogError("{}: no skill template to spawn", who);
    // The world position is set again after the object has been placed under the bullets' parent,
    // so it stands exactly at `at`.
    if (made) made->GetTransform()->SetPosition({at.x, at.y, 0});
    return made;
}

BulletController* TakeSkillBullet(const std::shared_ptr<engine::ObjectTemplate>& prefab, HeroController& hero,
                                  engine::Vec2 from, float damage, const std::string& weaponConfig, const char* who) {
    BulletController* bullet = TakeAs<BulletController>(prefab, from, who);
    if (!bullet) return nullptr;
    // `gun` refers to the weapon data the bullet hands back, so the writes below shape this
    // bullet. A hero without a weapon starts from a default model.
    WeaponModel& gun = hero.m_CurrentWeapon ? bullet->SetWeaponData(*hero.m_CurrentWeapon) : bullet->SetWeaponData({});
    if (!weaponConfig.empty()) {
        // Only the flight and split figures listed here come from the skill's asset; the other
        // fields stay as the hero's gun has them. If the asset fails to load, the shot is still
        // made.
        if (auto config = WeaponConfig::Load(weaponConfig); config && config->weaponData) {
            const WeaponModel& skill = *config->weaponData;
            gun.m_BulletSpeed = skill.m_BulletSpeed;
            gun.m_Range = skill.m_Range;
            gun.m_Stat_Pierce = skill.m_Stat_Pierce;
            gun.m_Stat_SplitAtImpact = skill.m_Stat_SplitAtImpact;
            gun.m_BulletsSub = skill.m_BulletsSub;
            gun.m_SubAccurency = skill.m_SubAccurency;
            gun.m_CollideWithGround = skill.m_CollideWithGround;
            gun.m_SubDamRatio = skill.m_SubDamRatio;
        } else {
            engine::LogError("{}: no skill weapon at '{}'; the shot flies as the hero's gun", who, weaponConfig);
        }
    }
    // Written after the gun and the asset have been applied, so the damage passed in is the one
    // that counts.
    gun.m_Dmg = damage;
    bullet->m_Hero = &hero;
    bullet->m_InGameManager = hero.GetInGameManager();
    bullet->m_GamePrefabManager = hero.GetGamePrefabManager();
    bullet->m_Soundconfig = hero.GetSoundConfig();
    // The bullet's chance starts at 0, whatever the hero's own chance is, while the multiplier
    // follows the hero's current data.
    bullet->m_CritChance = 0;
    bullet->m_CritValue = hero.m_HeroDataCurrent ? hero.m_HeroDataCurrent->m_Crit : 1;
    if (!bullet->m_RB) bullet->m_RB = bullet->GetGameObject()->GetComponent<engine::Rigidbody2D>();
    return bullet;
}

}  // namespace HeroSkillFrame
