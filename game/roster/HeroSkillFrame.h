#pragma once
// What every hero's skill code shares: reading its numbers from a skill row, and the small steps each
// hero's skills are made of (its tracks, bones, flags, pools and the end of a skill). A number the row
// lacks reads as 0 (a construction default does not survive a missing key); in a duel a key + "_pvp"
// present in the row replaces the plain key.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "hero/HeroSkill.h"

class HeroController;
namespace engine {
class GameObject;
}

namespace HeroSkillFrame {

using Code = HeroSkill::NameCode;
using SkillHandler = std::function<void(const std::shared_ptr<HeroSkill>&, const std::function<void()>&)>;

// The row's value of `key` into `out`, 0 when the row lacks it. A missing row is an error: the caller's
// loading stops there and the numbers it read so far keep their new values.
void Read(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out);
// In a duel, the row's `key` + "_pvp" over `out` when the row has it; nothing otherwise.
void ReadDuel(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out);
// Both: the plain key, then its duel twin.
void ReadBoth(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out);
// Walks the hero's current skill rows: each row of a listed code is cloned into its field (a later row of
// the same code replaces an earlier one); rows of other codes are passed over.
void TakeRows(const HeroController& hero, std::initializer_list<std::pair<Code, std::shared_ptr<HeroSkill>*>> fields);

// ---- the hero ----
bool IsDead(const HeroController& hero);
bool AutoAimOn(HeroController& hero);
bool OnPlatform(HeroController& hero);
// Skill damage follows the hero's base damage per second; the run's temporary changes do not enter it.
float BaseDPS(const HeroController& hero);
// The hero's current damage back to its data's.
void RestoreDamage(HeroController& hero);
void EnableAllSkills(HeroController& hero);
// The common end of a skill: shooting, control and pose resets back, the detection range from the
// weapon, the aiming line hidden, the pose reset when the hero stands on a platform.
void EndSkillFlags(HeroController& hero);
// Aiming kept when the player's auto-aim is on, else the gun held.
void AimOrHoldGun(HeroController& hero);
void SetGravityScale(HeroController& hero, float scale);
void SetVelocity(HeroController& hero, engine::Vec2 velocity);
engine::Vec2 Velocity(HeroController& hero);
// The side a move goes: the move direction while moving, else the facing.
int MoveSide(HeroController& hero);
// Turns the skeleton holder to a side (x scale ±1).
void FaceSide(HeroController& hero, int side);
// Idle or falling by where the hero is.
void IdleOrFall(HeroController& hero);
// For a blow near the hero: with auto-aim on and no target, a boss within reach on `side` (0: either)
// is checked for the boss-kill effect with the blow's damage.
void BlowBossKillCheck(HeroController& hero, float damage, int side);

// ---- skeleton ----
void PlayTrack(HeroController& hero, int track, const std::string& animation, bool loop, bool clearFirst);
void QueueTrack(HeroController& hero, int track, const std::string& animation, bool loop);
void ClearTrack(HeroController& hero, int track);
engine::Vec2 BonePosition(HeroController& hero, const std::string& bone);
// Listeners on the hero's skeleton; empty names are skipped.
void OnComplete(HeroController& hero, const std::string& animation, std::function<void()> action);
void OnEvent(HeroController& hero, const std::string& event, std::function<void()> action);

// ---- handlers and objects ----
// Attaches the handlers given (an empty one is skipped) to the controller's prepare, start and end fields.
void AttachSkillHandlers(HeroController& hero, SkillHandler prepare, SkillHandler start, SkillHandler end);
// The same with a hero's own methods (null: none), each called only while `self` lives; a missing end
// handler is attached as one that does nothing.
template <typename H>
using SkillMethod = void (H::*)(const std::shared_ptr<HeroSkill>&, const std::function<void()>&);
template <typename H>
void AttachSkillMethods(H* self, HeroController& hero, SkillMethod<H> prepare, SkillMethod<H> start, SkillMethod<H> end);
// `self->LoadSkillData()` at every data load of the hero, while `self` lives.
template <typename H>
void AttachLoadSkillData(H* self, HeroController& hero);
// An object of the template from its pool at `at`, under the bullets' parent; null (logged) without one.
engine::GameObject* Take(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, const char* who);
template <typename T>
T* TakeAs(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, const char* who);

}  // namespace HeroSkillFrame

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "hero/HeroController.h"

template <typename H>
void HeroSkillFrame::AttachSkillMethods(H* self, HeroController& hero, SkillMethod<H> prepare, SkillMethod<H> start,
                                        SkillMethod<H> end) {
    engine::Handle<H> handle(self);
    auto bind = [handle](SkillMethod<H> method) -> SkillHandler {
        if (!method) return nullptr;
        return [handle, method](const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
            if (H* h = handle.Get()) (h->*method)(skill, callback);
        };
    };
    SkillHandler endHandler = bind(end);
    if (!endHandler) endHandler = [](const std::shared_ptr<HeroSkill>&, const std::function<void()>&) {};
    AttachSkillHandlers(hero, bind(prepare), bind(start), std::move(endHandler));
}

template <typename H>
void HeroSkillFrame::AttachLoadSkillData(H* self, HeroController& hero) {
    engine::Handle<H> handle(self);
    hero.m_OnLoadHeroDataFinish.AddListener([handle] {
        if (H* h = handle.Get()) h->LoadSkillData();
    });
}

template <typename T>
T* HeroSkillFrame::TakeAs(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, const char* who) {
    engine::GameObject* made = Take(prefab, at, who);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (made && !component) engine::ObjectPool::Instance().Return(made);
    return component;
}

class BulletController;
namespace HeroSkillFrame {
// A hero bullet for a skill: taken from its pool at `from`, given the hero and the hero's gun (its
// colour and flags) with the speed, range, life and pierce of the skill's own weapon asset when it names
// one, and the skill's damage. Null (logged) without a template.
BulletController* TakeSkillBullet(const std::shared_ptr<engine::ObjectTemplate>& prefab, HeroController& hero,
                                  engine::Vec2 from, float damage, const std::string& weaponConfig, const char* who);
}  // namespace HeroSkillFrame
