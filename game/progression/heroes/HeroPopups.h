#pragma once
// The two hero celebrations of the loadout screen: the level-up result (the hero card, its attack and
// health with their gains) and the unlock or evolve popup, which puts the new or evolved heroes on a
// stand with their names and stars.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class AnimShowUI;
class DBPlayerHero;
class HeroModel;
class ItemHero;
class SimpleAnim;

class PopupUpgradeHeroResult : public SingletonPopup<PopupUpgradeHeroResult> {
    ENGINE_METHODS(PopupUpgradeHeroResult, engine::Component, {"Hide", &PopupUpgradeHeroResult::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupUpgradeHeroResult";
    static constexpr const char* kName = "PopupUpgradeHeroResult";

    engine::Handle<engine::GameObject> m_LbTapToContinue;
    engine::Handle<ItemHero> m_ItemHero;
    engine::Handle<engine::Text> m_LbHeroName, m_LbAttack, m_LbAttackChange, m_LbHP, m_LbHPChange;
    // The burst behind the card: "hero_levelup" once, then its idle loop.
    engine::Handle<engine::anim::SkeletonGraphic> m_Anim;
    std::shared_ptr<HeroModel> m_CurHeroModel, m_OldHeroModel;
    // The popup's parts that scale or slide in, gathered on the first show.
    std::vector<engine::Handle<AnimShowUI>> m_ListAnim;

    static constexpr const char* kLevelUpAnim = "hero_levelup";

    static PopupUpgradeHeroResult* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(const HeroModel& cur, const HeroModel& old);
    void UpdateUI();
    void StartAnim();
    void Hide() override;

private:
    // Back to the setup pose with empty tracks, then `name` on track 0.
    void PlayFromSetupPose(const std::string& name, bool loop);
    bool m_AnimsCollected = false;
    int m_LevelUpListener = -1;
};

enum class PopupUnlockType { UnlockHero = 0, EvolveHero = 1 };

class PopupUnlockHero2 : public SingletonPopup<PopupUnlockHero2> {
    ENGINE_METHODS(PopupUnlockHero2, engine::Component, {"ClickOk", &PopupUnlockHero2::ClickOk})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupUnlockHero2";
    static constexpr const char* kName = "PopupUnlockHero2";

    PopupUnlockType m_PopupType = PopupUnlockType::UnlockHero;
    std::function<void()> actionNext;
    engine::Handle<engine::Text> txtHeroName, txtLabel, lbButton;
    engine::Handle<engine::GameObject> star;  // five star cells, each with an "On" child
    engine::Handle<engine::GameObject> heroStand;
    // The glow whose "power" beat reveals the preview (the names and stars) and the power-up.
    engine::Handle<SimpleAnim> anim;
    engine::Handle<engine::GameObject> previewHero;
    std::shared_ptr<engine::ObjectTemplate> prefab_HeroAva;

    static PopupUnlockHero2* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(PopupUnlockType type, std::function<void()> nextAction, const std::shared_ptr<DBPlayerHero>& hero,
              float powerIncrease, float totalPower);
    void Show(PopupUnlockType type, std::function<void()> nextAction,
              const std::vector<std::shared_ptr<DBPlayerHero>>& heroes, float powerIncrease, float totalPower);
    // Completes with true when the player presses the button.
    engine::Task<bool> ShowAsync(PopupUnlockType type, std::vector<std::shared_ptr<DBPlayerHero>> heroes,
                                 float powerIncrease, float totalPower);
    void ClickOk();

    // Where the index-th of `count` heroes stands on the row, centred: one at 0, two at -0.85 and 0.85.
    static float StandOffset(int index, int count);

private:
    void SetLabels(PopupUnlockType type);
    void LoadCharacter(const HeroModel& hero, int index, int count);
    void ShowStars(int evolve);
};
