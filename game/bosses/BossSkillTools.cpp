// What the skill bosses share: skill damages, guarded skill animations, arena bounds, tidy-up.
#include "bosses/BossSkillTools.h"

#include <random>
#include <set>

#include "content/GameUtils.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "run_ui/GameCameraController.h"

namespace BossSkills {
namespace {

// Falls back to the game object's name when the boss has no data record, so a log line can still
// be told apart.
std::string BossName(const ZombieController& boss) {
    return boss.m_ZombieData ? boss.m_ZombieData->GetEnemyClass() : boss.GetGameObject()->GetName();
}

// Says a missing piece of content once per boss kind and name, so a looping cycle does not flood the log.
void WarnOnce(const ZombieController& boss, const std::string& what) {
    // The set is shared by all bosses and lasts as long as the program, so a second boss with the
    // same name and message stays silent too.
    static std::set<std::string> said;
    const std::string line = BossName(boss) + ": " + what;
    if (said.insert(line).second) engine::LogWarning("boss {}", line);
}

engine::anim::AnimationState* StateOf(ZombieController& boss) {
    // A non-null result implies that the skeleton exists too, which is why PlaySkill and
    // QueueSkill test the state alone before they use the skeleton.
    auto* skeleton = boss.m_SkeletonAnim.Get();
    return skeleton ? skeleton->GetAnimationState() : nullptr;
}

}  // namespace

// The pointers in the list must be valid, as they are written without a check. A shot damage of 10
// and a multiplier of 1.5 store 15.
void LoadSkillDamages(const ZombieModel& record, const std::vector<SkillDamage>& damages) {
    const DBEnemyData* data = record.m_EnemyData.get();
    // A record without data or without a skill table ends up as null here, so the first name asked
    // for takes the same way out as a missing skill.
    const auto* skills = data && data->skills ? &*data->skills : nullptr;
    for (const auto& [name, damage] : damages) {
        const DBEnemySkill* skill = skills ? skills->Find(name) : nullptr;
        if (!skill) {
            engine::LogWarning("boss {}: no skill \"{}\" in its data row, every skill deals the shot damage",
                               record.GetEnemyClass(), name);
            // Rewrites the whole list, including damages already multiplied in earlier rounds.
            // With a shot damage of 10 and the second name missing, the first goes back from 15 to
            // 10, so the boss does not fight with a mix of both rules.
            for (const auto& [unused, plain] : damages) *plain = record.m_DamShot;
            return;
        }
        *damage = record.m_DamShot * skill->dmg;
    }
}

bool PlaySkill(ZombieController& boss, int track, const std::string& anim, bool loop) {
    auto* skeleton = boss.m_SkeletonAnim.Get();
    auto* state = StateOf(boss);
    if (!state || !skeleton->HasAnimation(anim)) {
        WarnOnce(boss, "no animation \"" + anim + "\", the skill goes on without it");
        return false;
    }
    // A mix of 0 switches to the new pose at once instead of blending from the old one.
    if (auto entry = state->SetAnimation(track, anim, loop)) entry->SetMixDuration(0);
    return true;
}

void QueueSkill(ZombieController& boss, int track, const std::string& anim, bool loop, float delay) {
    auto* skeleton = boss.m_SkeletonAnim.Get();
    auto* state = StateOf(boss);
    // Silent where PlaySkill warns: a missing follow-up leaves the track as it is.
    if (!state || !skeleton->HasAnimation(anim)) return;
    if (auto entry = state->AddAnimation(track, anim, loop, delay)) entry->SetMixDuration(0);
}

bool AnimHasEvent(ZombieController& boss, const std::string& anim, const std::string& event) {
    auto* skeleton = boss.m_SkeletonAnim.Get();
    auto data = skeleton ? skeleton->GetSkeletonData() : nullptr;
    const engine::anim::Animation* animation = data ? data->FindAnimation(anim) : nullptr;
    // An event key holds an index into the skeleton's event list, not a name, so the index is
    // checked against that list before the name is compared. A missing animation falls through to
    // the same warning and false.
    if (animation)
        for (const engine::anim::EventKey& key : animation->Events())
            if (key.eventIndex >= 0 && key.eventIndex < static_cast<int>(data->Events().size()) &&
                data->Events()[key.eventIndex].name == event)
                return true;
    WarnOnce(boss, "no event \"" + event + "\" in \"" + anim + "\", the skill does its work on a timer");
    return false;
}

float AnimDuration(ZombieController& boss, const std::string& anim, float fallback) {
    auto* skeleton = boss.m_SkeletonAnim.Get();
    auto data = skeleton ? skeleton->GetSkeletonData() : nullptr;
    const engine::anim::Animation* animation = data ? data->FindAnimation(anim) : nullptr;
    return animation ? animation->Duration() : fallback;
}

int RandomRange(int from, int to) {
    // The distribution needs its lower bound not above its upper one, so an empty or reversed
    // range returns `from` without a draw. For 6 and 8 the result is 6 or 7.
    return to <= from ? from : std::uniform_int_distribution<int>(from, to - 1)(GameUtils::Random());
}

float RandomRange(float from, float to) {
    return to <= from ? from : std::uniform_real_distribution<float>(from, to)(GameUtils::Random());
}

GameCameraController* FindPlayCamera() { return engine::FindObjectOfType<GameCameraController>(); }

bool IsCameraLocked(const ZombieController& boss) {
    GameCameraController* camera = FindPlayCamera();
    engine::GameObject* follow = camera ? camera->m_TargetFollow.Get() : nullptr;
    const HeroController* hero = boss.m_Hero.Get();
    // No camera, no follow target and no hero all count as locked.
    return !follow || !hero || follow != hero->GetGameObject();
}

std::pair<engine::Vec3, engine::Vec3> ArenaBounds(float aroundX, float y, float inset, float fallbackHalf) {
    float centre = aroundX;
    float half = fallbackHalf;
    if (GameCameraController* camera = FindPlayCamera()) {
        centre = camera->GetTransform()->GetPosition().x;
        // A camera width of 23 and an inset of 1 give (23 - 3) / 2 - 1 = 9, so a camera at x 5
        // yields bounds at -4 and 14. With a camera, `aroundX` and `fallbackHalf` are ignored.
        half = (camera->m_CamProps.m_CameraWidth - 3) / 2 - inset;
    }
    return {engine::Vec3{centre - half, y, 0}, engine::Vec3{centre + half, y, 0}};
}

void LogSkill(const ZombieController& boss, const std::string& skill) {
    engine::LogInfo("boss skill: {} {}", BossName(boss), skill);
}

void StopAllSteps(ZombieController& boss) {
    boss.CancelInvoke();
    boss.StopAllCoroutines();
    // Tweens are looked up twice, by the boss's instance ID and by its transform as the target.
    engine::TweenManager::Instance().Kill(boss.GetInstanceID());
    engine::TweenManager::Instance().KillTarget(boss.GetTransform());
}

}  // namespace BossSkills
