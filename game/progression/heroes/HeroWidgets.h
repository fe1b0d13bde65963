#pragma once
// The hero side of the loadout screen: the hero card of the hero row (avatar, level or shard bar, lock,
// selection), the details panel (name, level, damage, HP) and the hero upgrade panel, whose level-up part
// also unlocks a locked hero from its shards and whose evolve part spends shards on the next star.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "progression/HeroUpgradeRules.h"

class ButtonTab;
class ButtonTabHolder;
class DBHeroPromo;
class HeroModel;
class FillBar;
class ItemPerk;

class ItemHero : public engine::Component {
    ENGINE_METHODS(ItemHero, engine::Component, {"OnClickHeroAva", &ItemHero::OnClickHeroAva})
public:
    bool m_IsMine = true;
    std::shared_ptr<HeroModel> m_HeroData;
    engine::Handle<engine::Image> m_HeroAvaHolder;
    engine::Handle<engine::GameObject> m_ImgLock, m_ImgSelected;
    std::function<void(std::shared_ptr<HeroModel>)> m_OnClickHeroAva;
    engine::Handle<engine::GameObject> levelHolder;
    engine::Handle<engine::Text> txtLevel, txtName;
    engine::Handle<FillBar> shardFillBar;
    engine::Handle<engine::Image> avatarHeroImg, heroClassImg, avaBg;
    engine::Handle<engine::GameObject> btnSelect;
    bool SHOW_STAR = false;

    void SetHeroData(std::shared_ptr<HeroModel> hero, bool isMine);
    void SetHeroData(std::shared_ptr<HeroModel> hero);
    void UpdateUI();
    // The badge: a locked hero with enough shards, or one that can level up or evolve.
    void CheckNotice();
    void SetSelected(bool isSelect);
    void OnClickHeroAva();
};

class PanelHeroDetails : public engine::Component {
public:
    engine::Handle<engine::Text> txtLevel, txtHeroName, txtHp, txtDmg;
    engine::Handle<engine::Image> imgElement;

    void SetHero(const HeroModel& hero);
    void Open() { GetGameObject()->SetActive(true); }
    void Hide() { GetGameObject()->SetActive(false); }
};

// One promotion of the level-up list: the stat it gives, the level that earns it, whether it counts for
// every hero, and a lock until the hero has earned it.
class ItemPromoInfo : public engine::Component {
public:
    engine::Handle<engine::Text> txtName, txtLevel;
    engine::Handle<engine::GameObject> imgLock, allHero;

    void SetPromo(const DBHeroPromo& promo, bool isLock);
};

// One evolve step: its stars, what the hero's base stats are at that star, and a lock until reached.
class ItemStarInfo : public engine::Component {
public:
    engine::Handle<engine::GameObject> star;  // five star cells, each with an "On" child
    engine::Handle<engine::Text> txtInfo;
    engine::Handle<engine::GameObject> iconLock;

    void SetData(int index, bool isUnlock);
};

// The hero upgrade panel: a "level up" tab (the promotion list, the next level's cost, and the unlock of
// a locked hero from its shards) and an "evolve" tab (the five star rows and the shard cost of the next).
class PanelHeroUpgrade : public engine::Component {
    ENGINE_METHODS(PanelHeroUpgrade, engine::Component, {"ClickLevelUp", &PanelHeroUpgrade::ClickLevelUp},
                   {"ClickUnlock", &PanelHeroUpgrade::ClickUnlock}, {"ClickEvolve", &PanelHeroUpgrade::ClickEvolve})
public:
    static constexpr int kStarRows = 5;

    engine::Handle<ButtonTabHolder> tabHolder;
    engine::Handle<ButtonTab> m_TabLevelUp, m_TabEvolve;
    engine::Handle<engine::GameObject> heroUpgradeInfo, heroEvolveInfo;  // the two tab pages
    // Level-up tab.
    engine::Handle<engine::GameObject> listUpgradeStatHolder;
    std::shared_ptr<engine::ObjectTemplate> prefabItemPromoInfo;
    engine::Handle<FillBar> levelBar;
    engine::Handle<engine::Image> imgElement;
    engine::Handle<engine::Text> txtLevels, txtRainbowElement, txtGoldRequire, txtMaxLevel, txtUnlockShards;
    engine::Handle<engine::GameObject> goldRow, btnUpgrade, btnUnlock, unlockShards;
    // Evolve tab.
    engine::Handle<engine::GameObject> listStarHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_StarInfo;
    engine::Handle<engine::Text> txtEvolveInfo, txtEvolveShards;
    engine::Handle<engine::GameObject> btnEvolve, iconLock;
    // The hero's own perk, beside the tabs.
    engine::Handle<ItemPerk> m_ItemPerkPassive;
    std::shared_ptr<HeroModel> _heroModel;
    HeroLevelUpStatus _heroLevelUpStatus;
    HeroEvolveStatus _heroEvolveStatus;
    bool isShow = false;
    int currentTab = 0;
    bool canClickLevelUp = true;
    bool canClickEvolve = true;
    // Raised after a level-up or unlock, and after an evolve, with the hero's player-hero uid.
    std::function<void(const std::string&)> m_OnHeroUpgrade, m_OnHeroEvolve;

    void Open(std::shared_ptr<HeroModel> hero);
    void UpdateHero(std::shared_ptr<HeroModel> hero);
    void Hide();
    void OnTabClick(int index);
    // Hidden for a hero without a perk; else shows the first of the hero's perks with its name.
    void UpdateUIPassivePerk();
    // The tab badges: the level-up (or unlock) and the evolve the hero can afford.
    void CheckNotice();
    void LoadStatHero(const HeroModel& hero);
    void UpdateStars();
    void UpdateHeroStatus();
    void ClickLevelUp();
    void ClickUnlock();
    void ClickEvolve();

private:
    void ShowLevelUp();
    void ShowEvolve();
    void OnSuccess(const std::string& heroUid, bool evolved);
};
