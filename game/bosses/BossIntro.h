#pragma once
// The boss intro overlay (a screen overlay kept across scenes: the boss's intro picture, its name and
// name sound, then the fight banner) and the cannon warning marker that announces a cannon barrage.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct ZombieModel;
namespace engine {
class AudioClip;
class GameObject;
namespace anim {
class SkeletonGraphic;
class SkeletonAnimation;
}  // namespace anim
class Text;
}  // namespace engine

class BossIntro : public engine::Component {
public:
    ENGINE_METHODS(BossIntro, engine::Component)
    static constexpr const char* kTemplatePath = "Prefabs/UI/InGame/UIBossIntro";
    static constexpr const char* kIntroPicturePath = "Prefabs/UI/InGame/ItemBossIntro/intro_";
    static constexpr const char* kIntroSoundPath = "Audio/Character/Boss/BossIntro/";

    static inline engine::Handle<BossIntro> instance;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimIntro;
    std::shared_ptr<ZombieModel> m_BossData;
    engine::Handle<engine::Text> m_LbBossName;
    engine::Handle<engine::Text> m_LbBossIntro;
    engine::Handle<engine::GameObject> m_BossAnimParent;
    std::function<void()> m_OnIntroFinish;
    float m_TimeShow = 3;
    std::shared_ptr<engine::AudioClip> m_AudioIntro;

    // The overlay, made from its template when there is none; null when the template is missing.
    static BossIntro* getInstance();
    void Awake() override;
    void Start() override;
    void SetDataBoss(const std::shared_ptr<ZombieModel>& bossData);
    void LoadBossAnim();
    void ShowIntroBoss(const std::shared_ptr<ZombieModel>& bossData, std::function<void()> onFinish);
    void OnFinish();

private:
    engine::Routine IShow();
    engine::Routine IPlayNameSound();
};

class CannonWarning : public engine::Component {
public:
    ENGINE_METHODS(CannonWarning, engine::Component, {"Hide", &CannonWarning::Hide})

    engine::Handle<engine::anim::SkeletonAnimation> m_AnimWarning;

    void StartWarning();
    void StopWarning();
    void Hide();
};
