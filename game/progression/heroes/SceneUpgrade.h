#pragma once
// The talent scene "SceneUpgrade": every talent as a cell (owned ones with their level, the others
// locked), the price of the next purchase and why it is refused. A purchase asks the game server for a
// talent, runs a short roulette over the cells, then opens the awarded cell and shows it in a popup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "progression/TalentRules.h"

class DBPlayerUpgrade;

// One talent cell.
class ItemUpgrade : public engine::Component {
    ENGINE_METHODS(ItemUpgrade, engine::Component, {"OnClick", &ItemUpgrade::OnClick},
                   {"TogglePopup", &ItemUpgrade::TogglePopup})
public:
    engine::Handle<engine::GameObject> layoutLock, layoutOpen;
    engine::Handle<engine::Text> txtUpgradeName, txtLevel;
    engine::Handle<engine::Image> imgUpgradeIcon, img_animate;
    engine::Handle<engine::GameObject> popupInfo;
    engine::Handle<engine::Text> txtInfo;
    std::function<void(std::shared_ptr<DBPlayerUpgrade>)> clickUpgrade;
    std::shared_ptr<DBPlayerUpgrade> _playerUpgrade;  // none for a locked cell
    std::string _name_code;
    bool isShowPopup = false;

    void SetUpgrade(std::shared_ptr<DBPlayerUpgrade> playerUpgrade);
    void SetEmpty(const std::string& nameCode);
    const std::string& GetNameCode() const { return _name_code; }
    void ShowInfo(bool isShow);
    void TogglePopup();
    void OnClick();
    // The cell's opening: "unlock" for a new talent, "level_up" for one more level.
    void ShowAnim(const std::string& animName);
    // The roulette flash: the overlay fades out over 1 s.
    void DoAnimate();
};

class SceneUpgrade : public MyScene {
    ENGINE_METHODS(SceneUpgrade, MyScene, {"ClickUpgrade", &SceneUpgrade::ClickUpgrade},
                   {"OnClickBack", &SceneUpgrade::OnClickBack}, {"OnShopClose", &SceneUpgrade::OnShopClose},
                   {"OnBuyMoreGold", &SceneUpgrade::OnBuyMoreGold})
public:
    engine::Handle<engine::GameObject> listUpgradeHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_ItemUpgrade;
    engine::Handle<engine::Text> txtGoldRequire, txtCount;
    engine::Handle<engine::GameObject> btnUpgrade, uiNotEnoughLevel;
    engine::Handle<engine::Text> txtNotEnoughLevel;
    std::vector<engine::Handle<ItemUpgrade>> listItemUpgrade;
    UpgradeStatus _upgradeStatus;
    bool canClick = true;

    static void Open();
    void LoadUpgrades();
    void UpdateStatus();
    void ClickUpgrade();
    void ClickUpgradeItem(const std::shared_ptr<DBPlayerUpgrade>& playerUpgrade);
    void DoUpgrade();
    void DoOpenUpgrade(const std::shared_ptr<DBPlayerUpgrade>& playerUpgrade);
    void OnClickBack();
    void OnShopClose() { UpdateStatus(); }
    void OnBuyMoreGold() { UpdateStatus(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine RouletteThenOpen(std::shared_ptr<DBPlayerUpgrade> awarded);
};

class PopupUpgradeTalent : public SingletonPopup<PopupUpgradeTalent> {
    ENGINE_METHODS(PopupUpgradeTalent, engine::Component, {"Hide", &PopupUpgradeTalent::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Upgrade/PopupUpgradeTalent";
    static constexpr const char* kName = "PopupUpgradeTalent";

    engine::Handle<ItemUpgrade> m_ItemUpgrade;
    std::shared_ptr<DBPlayerUpgrade> m_UpgradeConfig;
    std::shared_ptr<DBUpgrade> m_CurUpgrade, m_PrevUpgrade;
    engine::Handle<engine::GameObject> m_LbTapToContinue;
    engine::Handle<engine::Text> m_LbName, m_LbDesc, m_LbStat, m_LbStatChange;

    static PopupUpgradeTalent* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(std::shared_ptr<DBPlayerUpgrade> playerUpgrade);
    void UpdateUI();
    // Closes and destroys the popup; the next purchase builds a new one.
    void Hide() override;
};
