#pragma once
// The loadout screen "SceneEquipment": the row of hero cards, the selected hero with its details and the
// four worn slots, the inventory panel and, on request, the hero upgrade panel in its place. Picking a
// card makes that hero the one the next run plays. Leaving pushes the game data, then Home opens.
#include <memory>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "app/NotificationCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class HeroModel;
class HeroSkeletonView;
class ItemHero;
class PanelFuse;
class PanelHeroDetails;
class PanelHeroUpgrade;
class PanelListEquipments;
class PlayerEquipmentUI;

enum class EquipmentPanel { Equipment = 0, Fuse = 1, HeroUpgrade = 2 };

class SceneEquipment : public MyScene {
    ENGINE_METHODS(SceneEquipment, MyScene, {"ClickUpgrade", &SceneEquipment::ClickUpgrade},
                   {"ClickFuse", &SceneEquipment::ClickFuse},
                   {"ClickSkins", &SceneEquipment::ClickSkins}, {"OnClickBack", &SceneEquipment::OnClickBack},
                   {"ClickLevelUpInfo", &SceneEquipment::ClickLevelUpInfo},
                   {"OnShopClose", &SceneEquipment::OnShopClose}, {"OnChestClose", &SceneEquipment::OnChestClose},
                   {"OnBuyMoreGold", &SceneEquipment::OnBuyMoreGold},
                   {"OnReloadEquipment", &SceneEquipment::OnReloadEquipment},
                   {"OnReloadMaterial", &SceneEquipment::OnReloadMaterial},
                   {"OnReloadEquipmentId", &SceneEquipment::OnReloadEquipmentId},
                   {"OnReloadHero", &SceneEquipment::OnReloadHero},
                   {"OnPopupDetailClose", &SceneEquipment::OnPopupDetailClose},
                   {"OnSkinUpdate", &SceneEquipment::OnSkinUpdate})
public:
    EquipmentPanel _currentEquipmentPanel = EquipmentPanel::Equipment;
    engine::Handle<PlayerEquipmentUI> playerEquipmentUI;
    engine::Handle<PanelListEquipments> panelListEquipments;
    engine::Handle<PanelHeroUpgrade> panelHeroUpgrade;
    engine::Handle<PanelFuse> panelFuse;
    engine::Handle<PanelHeroDetails> panelHeroDetail;
    engine::Handle<engine::GameObject> btnLevelUp, btnOutfit;
    // Shown again on the return from the fuse or hero upgrade panel (optional).
    engine::Handle<engine::GameObject> btnLevelUpInfo;
    engine::Handle<engine::GameObject> m_GridHeroesList;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabItemHero;
    engine::Handle<engine::Image> imgHero;  // the selected hero's portrait, where it has no skeleton
    engine::Handle<HeroSkeletonView> heroView;  // the selected hero standing, in its chosen skin
    engine::Handle<engine::Text> lbLocked;
    std::shared_ptr<HeroModel> m_CurHeroSelect;
    std::vector<engine::Handle<ItemHero>> m_ListItemHeroes;

    static inline engine::Handle<SceneEquipment> _instance;

    static void Open();
    static void ReloadAll();
    static void UpdateListHeroUI();

    void LoadListHeroes(bool firstTime, std::string selectedHeroId);
    void OnSelectHero(std::shared_ptr<HeroModel> hero);
    void UpdateButtonStates();
    void ClickFuse();
    void ClickUpgrade();
    void ClickSkins();
    // The info button: what levelling, promotions and evolving give.
    void ClickLevelUpInfo();
    void OnClickBack();
    void OnBackPress();

    void OnShopClose() { LoadListHeroes(false, SelectedUid()); }
    void OnChestClose() { LoadListHeroes(false, SelectedUid()); }
    void OnBuyMoreGold() { LoadListHeroes(false, SelectedUid()); }
    void OnReloadEquipment();
    void OnReloadMaterial();
    void OnReloadEquipmentId(NotificationCenter::Notification& notification);
    void OnReloadHero(NotificationCenter::Notification& notification);
    void OnPopupDetailClose();
    void OnSkinUpdate();
    // The standing hero shows the selected hero in its chosen skin.
    void ReloadSkin();
    void EnableSkin();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string SelectedUid() const;
    void LeaveWhenSlotsSent(double giveUpAt);
    static constexpr double kSlotsWaitSeconds = 5.0;
    bool m_Leaving = false;
};

// The inventory scene "SceneInventory": every owned item (worn ones too) and the materials, each item
// opening its detail popup; back returns Home.
class SceneInventory : public MyScene {
    ENGINE_METHODS(SceneInventory, MyScene, {"OnClickBack", &SceneInventory::OnClickBack},
                   {"OnReloadEquipment", &SceneInventory::OnReloadEquipment},
                   {"OnReloadMaterial", &SceneInventory::OnReloadEquipment},
                   {"OnPopupDetailClose", &SceneInventory::OnReloadEquipment})
public:
    engine::Handle<PanelListEquipments> panelListEquipments;

    void OnClickBack();
    void OnReloadEquipment();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Closes the equipment popups, which survive scene loads, when their screen goes.
void ClosePopups();
