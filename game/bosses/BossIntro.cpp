/*
 * Plays a boss's intro on one overlay kept across scenes, and drives a warning marker with its own
 * start, loop and end animations. ShowIntroBoss stores the callback, loads the boss's name,
 * picture and sound when the class changes, and starts two routines: one times the show, the other
 * plays the name sound. When the time is up the "end" animation runs, and its completion, caught
 * by the listener set in Start, leads to OnFinish, which hands the callback to the fight banner or
 * calls it directly. The marker is separate and shares no state with the overlay.
 */
#include "bosses/BossIntro.h"

#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "run_ui/HudBanners.h"

// --- the intro overlay ------------------------------------------------------------------------------

BossIntro* BossIntro::getInstance() {
    if (instance) return instance.Get();
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::Instantiate(prefab);
    object->SetName("UIBossIntro");
    instance = object->GetComponent<BossIntro>();
    return instance.Get();
}

void BossIntro::Awake() {
    // A second overlay destroys itself and leaves the registered one in place, so the shared
    // handle keeps pointing at a single object.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void BossIntro::Start() {
    engine::anim::SkeletonGraphic* intro = m_AnimIntro.Get();
    engine::anim::AnimationState* state = intro ? intro->GetAnimationState() : nullptr;
    if (!state) return;
    engine::Handle<BossIntro> self(this);
    // The listener hears every completed animation, "start" and "idle" included, so the name test
    // keeps those from finishing the intro early. It holds a handle instead of a raw pointer so
    // that it can test whether the overlay still exists.
    state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        if (entry.AnimationName() == "end" && self) self->OnFinish();
    });
}

void BossIntro::SetDataBoss(const std::shared_ptr<ZombieModel>& bossData) {
    m_BossData = bossData;
    if (bossData) {
        if (auto* name = m_LbBossName.Get()) name->SetText(bossData->m_Name);
        if (auto* intro = m_LbBossIntro.Get()) intro->SetText(EnemyNameCodeText(bossData->m_EnemyNameCode));
    }
    LoadBossAnim();
}

void BossIntro::LoadBossAnim() {
    engine::GameObject* parent = m_BossAnimParent.Get();
    if (parent) {
        engine::Transform* holder = parent->GetTransform();
        // Counting down keeps the remaining indexes valid even if a child leaves its parent at
        // once.
        for (int i = holder->ChildCount() - 1; i >= 0; --i) engine::Destroy(holder->GetChild(i)->GetGameObject());
    }
    if (!m_BossData) return;
    const std::string bossClass = BossClassText(m_BossData->m_BossClass);
    if (auto picture = engine::Resources::Load<engine::ObjectTemplate>(kIntroPicturePath + bossClass); picture && parent)
        engine::Instantiate(picture, parent->GetTransform());
    m_AudioIntro = engine::Resources::Load<engine::AudioClip>(kIntroSoundPath + bossClass);
}

void BossIntro::ShowIntroBoss(const std::shared_ptr<ZombieModel>& bossData, std::function<void()> onFinish) {
    m_OnIntroFinish = std::move(onFinish);
    GetGameObject()->SetActive(true);
    // The same boss class twice in a row keeps the picture, texts and sound already loaded; a
    // missing record on either side counts as a change.
    const bool sameClass = m_BossData && bossData && m_BossData->m_BossClass == bossData->m_BossClass;
    if (!sameClass) SetDataBoss(bossData);
    if (engine::anim::SkeletonGraphic* intro = m_AnimIntro.Get()) {
        intro->GetGameObject()->SetActive(true);
        if (engine::anim::AnimationState* state = intro->GetAnimationState()) {
            // Clearing the tracks and the pose lets a second showing begin from the setup pose
            // instead of the last frame of "end". The zero mix durations then cut straight to each
            // animation without blending.
            state->ClearTracks();
            intro->ResetToSetupPose();
            if (intro->HasAnimation("start"))
                if (auto entry = state->SetAnimation(0, "start", false)) entry->SetMixDuration(0);
            if (intro->HasAnimation("idle"))
                if (auto entry = state->AddAnimation(0, "idle", true, 0)) entry->SetMixDuration(0);
        }
    }
    StartCoroutine(IShow());
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundBossIntroAppear();
    StartCoroutine(IPlayNameSound());
}

engine::Routine BossIntro::IShow() {
    // Real time keeps the intro running its full length even when game time is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(m_TimeShow);
    engine::anim::SkeletonGraphic* intro = m_AnimIntro.Get();
    engine::anim::AnimationState* state = intro ? intro->GetAnimationState() : nullptr;
    // Without its "end" the overlay finishes as if it had played.
    if (!state || !intro->HasAnimation("end")) {
        OnFinish();
        co_return;
    }
    if (auto entry = state->SetAnimation(0, "end", false)) entry->SetMixDuration(0);
}

engine::Routine BossIntro::IPlayNameSound() {
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (m_AudioIntro) {
        if (SoundManager* sounds = SoundManager::getInstance()) sounds->PlaySound(m_AudioIntro);
    }
}

void BossIntro::OnFinish() {
    // The local copy stays valid even if the banner or the callback itself leads to a new value in
    // the member.
    std::function<void()> finish = m_OnIntroFinish;
    if (UIFight* fight = UIFight::getInstance()) fight->Show(finish);
    else if (finish) finish();
    GetGameObject()->SetActive(false);
}

// --- the cannon warning marker ----------------------------------------------------------------------

void CannonWarning::StartWarning() {
    GetGameObject()->SetActive(true);
    // Drops a hide still pending from an earlier stop. Stopped at 5 s and started again at 5.4 s,
    // the marker would otherwise vanish at 6 s.
    CancelInvoke("Hide");
    engine::anim::SkeletonAnimation* anim = m_AnimWarning.Get();
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    if (!state) return;
    anim->ResetToSetupPose();
    state->ClearTracks();
    if (anim->HasAnimation("start"))
        if (auto entry = state->SetAnimation(0, "start", false)) entry->SetMixDuration(0);
    if (anim->HasAnimation("attack"))
        if (auto entry = state->AddAnimation(0, "attack", true, 0)) entry->SetMixDuration(0);
}

void CannonWarning::StopWarning() {
    engine::anim::SkeletonAnimation* anim = m_AnimWarning.Get();
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    if (state && anim->HasAnimation("end"))
        if (auto entry = state->SetAnimation(0, "end", false)) entry->SetMixDuration(0);
    // The hide is timed, not tied to the animation, so the marker goes away after one second even
    // without an "end" to play.
    Invoke("Hide", 1);
}

void CannonWarning::Hide() { GetGameObject()->SetActive(false); }
