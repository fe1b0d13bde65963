#pragma once
// The skin popup of the loadout screen: the selected hero on a stand in the skin previewed, a row of the
// hero's skins and a row of skins of the gun the player holds, an information panel for each row (name,
// rarity, price and the buy button of a locked skin) and the player's skin buttons. Clicking a skin
// previews it; an unlocked one is also chosen; a locked one is bought with skin buttons. Arrows cycle the
// player's heroes and guns (cycling guns equips the gun shown). Closing hands the choice to the game state
// and the loadout screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class DBSkin;
class DBPlayerHero;
class HeroModel;
class HeroSkeletonView;
class WeaponModel;

enum class SkinType { Default = 0, Custom = 1 };
enum class SkinItemKind { Hero = 0, Weapon = 1 };

// What a skin cell or panel shows of the hero or gun it dresses.
struct SkinTarget {
    SkinItemKind kind = SkinItemKind::Hero;
    std::shared_ptr<HeroModel> hero;
    std::shared_ptr<WeaponModel> weapon;

    std::string NameCode() const;
    std::string Name() const;
    int Rarity() const;
    std::shared_ptr<const engine::Sprite> DefaultSprite() const;
    std::shared_ptr<const engine::Sprite> SpriteWithSkin(const DBSkin& skin) const;
};

// One skin cell: the item in that skin, the rarity frame and, for a locked skin, its shards.
class ItemHeroSkin : public engine::Component {
    ENGINE_METHODS(ItemHeroSkin, engine::Component, {"ClickSkin", &ItemHeroSkin::ClickSkin})
public:
    engine::Handle<engine::Image> imgQuality, imgIcon;
    engine::Handle<engine::Text> txtCount;
    engine::Handle<engine::GameObject> imgSelected;
    std::function<void(SkinType, const SkinTarget&, std::shared_ptr<DBSkin>)> onClickSkin;
    SkinType _skinType = SkinType::Default;
    std::shared_ptr<DBSkin> _skin;
    SkinTarget _skinableItem;

    void SetHeroSkin(SkinType type, const SkinTarget& item, std::shared_ptr<DBSkin> skin);
    void SetSelected(bool selected);
    void ClickSkin();
};

// The information panel of one row.
class HeroSkinInfo : public engine::Component {
    ENGINE_METHODS(HeroSkinInfo, engine::Component, {"ClickBuy", &HeroSkinInfo::ClickBuy})
public:
    engine::Handle<ItemHeroSkin> heroSkin;
    engine::Handle<engine::Text> txtName, txtRarity, txtHeroName, txtPrice;
    engine::Handle<engine::GameObject> btnBuy;
    std::function<void(std::shared_ptr<DBSkin>)> ActionBuySkin;
    std::shared_ptr<DBSkin> _dbSkin;

    // The default look of the item.
    void UpdateInfo(const SkinTarget& item);
    void UpdateInfo(SkinType type, const SkinTarget& item, std::shared_ptr<DBSkin> skin);
    void ClickBuy();
};

class PopupSkin : public SingletonPopup<PopupSkin> {
    ENGINE_METHODS(PopupSkin, engine::Component, {"ClickNextHero", &PopupSkin::ClickNextHero},
                   {"ClickPrevHero", &PopupSkin::ClickPrevHero}, {"ClickNextWeapon", &PopupSkin::ClickNextWeapon},
                   {"ClickPrevWeapon", &PopupSkin::ClickPrevWeapon}, {"RemovePopup", &PopupSkin::RemovePopup})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupSkin";
    static constexpr const char* kName = "PopupSkin";

    static inline std::string HERO_ID;

    engine::Handle<HeroSkeletonView> heroStand;  // the hero dancing in the skin previewed
    engine::Handle<engine::Image> weaponStand;
    engine::Handle<engine::GameObject> heroSkinHolder, weaponSkinHolder, noWeaponHolder, nextWeaponHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_ItemHeroSkin;
    engine::Handle<HeroSkinInfo> heroSkinInfo, weaponSkinInfo;
    engine::Handle<engine::Text> txtCurrentHero, txtCurrentWeapon, txtSkinButton;

    std::shared_ptr<HeroModel> heroModel;
    std::shared_ptr<WeaponModel> weaponModel;
    int current_hero_index = 0;
    std::vector<std::shared_ptr<DBPlayerHero>> listPlayerHeros;
    int current_weapon_index = 0;
    std::vector<std::shared_ptr<WeaponModel>> listPlayerWeapons;
    std::string m_HeroSelectedSkinCode, m_HeroSkinNameCode, m_WeaponSelectedSkinCode;
    std::shared_ptr<DBSkin> m_CurSkinSelected;
    int m_LastWeaponPose = 0;

    static PopupSkin* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    // Opens the popup for the owned hero of that player-hero uid.
    static void Open(const std::string& heroId);

    void Show() override;
    void RemovePopup() override;
    void LoadHero(const std::string& heroId);
    void LoadWeapon(std::shared_ptr<WeaponModel> weapon);
    void ClickNextHero();
    void ClickPrevHero();
    void ClickNextWeapon();
    void ClickPrevWeapon();
    void OnClickHeroSkin(SkinType type, const SkinTarget& item, std::shared_ptr<DBSkin> skin);
    void BuySkin(std::shared_ptr<DBSkin> skin);
    void UpdateHeroSkin(const std::shared_ptr<DBSkin>& skin);
    // Equips the gun: the equipped-slots row's weapon becomes its owned item, and the row goes to the server.
    void UpdateWeapon(const WeaponModel& weapon);

    // One step through a list of `count` entries with wrap-around.
    static int Cycle(int index, int step, int count);

private:
    void ShowHero();
    void LoadHeroSkins();
    void LoadWeaponSkins();
    void FillRow(const engine::Handle<engine::GameObject>& holder, const SkinTarget& item,
                 const std::vector<std::shared_ptr<DBSkin>>& skins);
    void MarkSelected(const engine::Handle<engine::GameObject>& holder, const std::shared_ptr<DBSkin>& skin);
    void ShowWeaponImage();
    void UpdateSkinButtons();
    SkinTarget HeroTarget() const;
    SkinTarget WeaponTarget() const;
    bool m_Buying = false;
};
