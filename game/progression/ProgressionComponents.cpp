/*
 * Tells the component registry about the equipment, fuse, skin and hero screens, so that templates
 * can name a component and its fields. RegisterProgressionComponents is the single way in and
 * calls the helpers of the unnamed namespace one after another. A chain names a component and
 * pairs field names with members of its class. The compiler checks the member but not the text
 * beside it, so a changed string still builds and loses the templates that use the old name. The
 * headers are needed in full, because a pointer to a member cannot be formed from a forward
 * declaration.
 */
#include "progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "home/ui_kit/SmallWidgets.h"
#include "perks/ItemPerk.h"
#include "progression/ItemStat.h"
#include "progression/equipment/EquipmentPopups.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "progression/equipment/PanelFuse.h"
#include "progression/equipment/PowerUpPopups.h"
#include "progression/equipment/SceneEquipment.h"
#include "progression/heroes/HeroWidgets.h"
#include "home/ui_kit/TabWidgets.h"
#include "home/ui_kit/AnimHelpers.h"
#include "progression/heroes/HeroPopups.h"
#include "progression/heroes/HeroSkeletonView.h"
#include "progression/heroes/PopupSkin.h"
#include "progression/heroes/SceneUpgrade.h"

namespace {
// The pieces of the equipment scenes come first and the scenes last. Field names need to be
// distinct within one component only: txtCount belongs to both HeroElement and IconShard, and
// prefab_SlotItem recurs in many chains.
void RegisterEquipmentScreens() {
    engine::RegisterComponent<EquipmentMaterial>("EquipmentMaterial")
        .Field("imgItem", &EquipmentMaterial::imgItem)
        .Field("txtValue", &EquipmentMaterial::txtValue);
    engine::RegisterComponent<HeroElement>("HeroElement")
        .Field("imgElement", &HeroElement::imgElement)
        .Field("txtCount", &HeroElement::txtCount);
    engine::RegisterComponent<IconShard>("IconShard")
        .Field("imgHero", &IconShard::imgHero)
        .Field("txtCount", &IconShard::txtCount);
    // It has no fields to fill, but a template can name it only once it is registered.
    engine::RegisterComponent<EquipmentHelper>("EquipmentHelper");
    // The four slot fields mirror the weapon, armor, gear1 and gear2 members that
    // HeroUtils::IsEquipped compares a uid with. A further slot needs a field here and a
    // comparison there, or its item would still be listed as unworn.
    engine::RegisterComponent<PlayerEquipmentUI>("PlayerEquipmentUI")
        .Field("slotWeapon", &PlayerEquipmentUI::slotWeapon)
        .Field("slotArmor", &PlayerEquipmentUI::slotArmor)
        .Field("slotGear1", &PlayerEquipmentUI::slotGear1)
        .Field("slotGear2", &PlayerEquipmentUI::slotGear2)
        .Field("prefab_SlotItem", &PlayerEquipmentUI::prefab_SlotItem);
    // There are four prefab fields but three fields named as holders, so prefabs and holders do
    // not pair up one to one. A new kind of entry takes a prefab field and a decision on which
    // holder receives it.
    engine::RegisterComponent<PanelListEquipments>("PanelListEquipments")
        .Field("verticalParentList", &PanelListEquipments::verticalParentList)
        .Field("listMaterial", &PanelListEquipments::listMaterial)
        .Field("listEquipmentItemHolder", &PanelListEquipments::listEquipmentItemHolder)
        .Field("listMaterialHolder", &PanelListEquipments::listMaterialHolder)
        .Field("listElementHolder", &PanelListEquipments::listElementHolder)
        .Field("prefab_SlotItem", &PanelListEquipments::prefab_SlotItem)
        .Field("prefab_Material", &PanelListEquipments::prefab_Material)
        .Field("prefab_HeroElement", &PanelListEquipments::prefab_HeroElement)
        .Field("prefab_IconShard", &PanelListEquipments::prefab_IconShard)
        .Field("txtSort", &PanelListEquipments::txtSort)
        .Field("btnFuse", &PanelListEquipments::btnFuse)
        .Field("showWorn", &PanelListEquipments::showWorn);
    // The field is panelHeroDetail while the component is registered as PanelHeroDetails, with an
    // s; a template has to keep the two spellings apart. RegisterFuse and RegisterHeroScreens add
    // the fuse and hero panels after this entry.
    engine::RegisterComponent<SceneEquipment>("SceneEquipment")
        .Field("playerEquipmentUI", &SceneEquipment::playerEquipmentUI)
        .Field("panelListEquipments", &SceneEquipment::panelListEquipments)
        .Field("panelHeroUpgrade", &SceneEquipment::panelHeroUpgrade)
        .Field("panelHeroDetail", &SceneEquipment::panelHeroDetail)
        .Field("btnLevelUp", &SceneEquipment::btnLevelUp)
        .Field("btnOutfit", &SceneEquipment::btnOutfit)
        .Field("btnLevelUpInfo", &SceneEquipment::btnLevelUpInfo)
        .Field("panelFuse", &SceneEquipment::panelFuse)
        .Field("m_GridHeroesList", &SceneEquipment::m_GridHeroesList)
        .Field("m_PrefabItemHero", &SceneEquipment::m_PrefabItemHero)
        .Field("imgHero", &SceneEquipment::imgHero)
        .Field("heroView", &SceneEquipment::heroView)
        .Field("lbLocked", &SceneEquipment::lbLocked);
    // The field has the same name as in SceneEquipment, but the two entries are independent:
    // renaming one leaves the other as it was.
    engine::RegisterComponent<SceneInventory>("SceneInventory")
        .Field("panelListEquipments", &SceneInventory::panelListEquipments);
}

// These popups each carry their own prefab_SlotItem, so replacing the slot prefab for one of them
// does not touch the others.
void RegisterEquipmentPopups() {
    engine::RegisterComponent<PopupEquipmentDetail>("PopupEquipmentDetail")
        .Field("slotItem", &PopupEquipmentDetail::slotItem)
        .Field("btnEquip", &PopupEquipmentDetail::btnEquip)
        .Field("btnUpgrade", &PopupEquipmentDetail::btnUpgrade)
        .Field("btnUnEquip", &PopupEquipmentDetail::btnUnEquip)
        .Field("txtName", &PopupEquipmentDetail::txtName)
        .Field("txtRarity", &PopupEquipmentDetail::txtRarity)
        .Field("txtDesc", &PopupEquipmentDetail::txtDesc)
        .Field("txtUpgradeRequire", &PopupEquipmentDetail::txtUpgradeRequire)
        .Field("txtRainbow", &PopupEquipmentDetail::txtRainbow)
        .Field("txtMaterial", &PopupEquipmentDetail::txtMaterial)
        .Field("equipmentMaterial", &PopupEquipmentDetail::equipmentMaterial)
        .Field("equipmentRainbow", &PopupEquipmentDetail::equipmentRainbow)
        .Field("fillBar", &PopupEquipmentDetail::fillBar)
        .Field("statHolder", &PopupEquipmentDetail::statHolder)
        .Field("perkHolder", &PopupEquipmentDetail::perkHolder)
        .Field("txtPerk", &PopupEquipmentDetail::txtPerk)
        .Field("prefab_SlotItem", &PopupEquipmentDetail::prefab_SlotItem);
    // No button is among the fields, so a template can hand this popup its slot, two texts and a
    // prefab, but no button as it can for PopupEquipmentDetail.
    engine::RegisterComponent<PopupEquipmentScrap>("PopupEquipmentScrap")
        .Field("slotItem", &PopupEquipmentScrap::slotItem)
        .Field("txtName", &PopupEquipmentScrap::txtName)
        .Field("txtReceive", &PopupEquipmentScrap::txtReceive)
        .Field("prefab_SlotItem", &PopupEquipmentScrap::prefab_SlotItem);
    // Field strings copy the member's spelling, m_ prefix included. That is why m_LbDesc here and
    // txtDesc in PopupEquipmentDetail both exist, and templates have to follow each class's own
    // form.
    engine::RegisterComponent<PopupUpgradeEquipmentResult>("PopupUpgradeEquipmentResult")
        .Field("m_LbTapToContinue", &PopupUpgradeEquipmentResult::m_LbTapToContinue)
        .Field("m_ItemResult", &PopupUpgradeEquipmentResult::m_ItemResult)
        .Field("m_LayoutStat", &PopupUpgradeEquipmentResult::m_LayoutStat)
        .Field("m_LbDesc", &PopupUpgradeEquipmentResult::m_LbDesc)
        .Field("m_LbStat", &PopupUpgradeEquipmentResult::m_LbStat)
        .Field("m_LbStatChange", &PopupUpgradeEquipmentResult::m_LbStatChange)
        .Field("prefab_SlotItem", &PopupUpgradeEquipmentResult::prefab_SlotItem);
}

// ItemFuseWrapper goes ahead of PanelFuse, whose prefab_ItemFuseWrapper field carries its name.
void RegisterFuse() {
    engine::RegisterComponent<ItemFuseWrapper>("ItemFuseWrapper")
        .Field("slotItem", &ItemFuseWrapper::slotItem)
        .Field("img_check", &ItemFuseWrapper::img_check)
        .Field("img_lock", &ItemFuseWrapper::img_lock)
        .Field("img_filter", &ItemFuseWrapper::img_filter)
        .Field("statusFilter", &ItemFuseWrapper::statusFilter)
        .Field("prefab_SlotItem", &ItemFuseWrapper::prefab_SlotItem);
    engine::RegisterComponent<PanelFuse>("PanelFuse")
        .Field("itemList", &PanelFuse::itemList)
        .Field("listFuseSlot", &PanelFuse::listFuseSlot)
        .Field("btnFuse", &PanelFuse::btnFuse)
        .Field("prefab_ItemFuseWrapper", &PanelFuse::prefab_ItemFuseWrapper)
        .Field("prefab_SlotItem", &PanelFuse::prefab_SlotItem)
        .Field("txtGuide", &PanelFuse::txtGuide);
    // m_Item1 to m_Item3 are three single fields, not a list, so showing another number of items
    // needs new members and new lines here. The label names differ by a suffix (m_LbStat,
    // m_LbStatChange, m_LbStatLevel, m_LbStatLevelChange); if their members share a type, a
    // swapped pair still compiles and shows the wrong text.
    engine::RegisterComponent<PopupFusionResult>("PopupFusionResult")
        .Field("m_LbTapToContinue", &PopupFusionResult::m_LbTapToContinue)
        .Field("m_ItemResult", &PopupFusionResult::m_ItemResult)
        .Field("m_Item1", &PopupFusionResult::m_Item1)
        .Field("m_Item2", &PopupFusionResult::m_Item2)
        .Field("m_Item3", &PopupFusionResult::m_Item3)
        .Field("m_LbDescLevel", &PopupFusionResult::m_LbDescLevel)
        .Field("m_LbStatLevel", &PopupFusionResult::m_LbStatLevel)
        .Field("m_LbStatLevelChange", &PopupFusionResult::m_LbStatLevelChange)
        .Field("m_LbDesc", &PopupFusionResult::m_LbDesc)
        .Field("m_LbStat", &PopupFusionResult::m_LbStat)
        .Field("m_LbStatChange", &PopupFusionResult::m_LbStatChange)
        .Field("m_LbColor", &PopupFusionResult::m_LbColor)
        .Field("m_AnimFuse", &PopupFusionResult::m_AnimFuse)
        .Field("prefab_SlotItem", &PopupFusionResult::prefab_SlotItem);
}

void RegisterSkins() {
    engine::RegisterComponent<ItemHeroSkin>("ItemHeroSkin")
        .Field("imgQuality", &ItemHeroSkin::imgQuality)
        .Field("imgIcon", &ItemHeroSkin::imgIcon)
        .Field("txtCount", &ItemHeroSkin::txtCount)
        .Field("imgSelected", &ItemHeroSkin::imgSelected);
    engine::RegisterComponent<HeroSkinInfo>("HeroSkinInfo")
        .Field("heroSkin", &HeroSkinInfo::heroSkin)
        .Field("txtName", &HeroSkinInfo::txtName)
        .Field("txtRarity", &HeroSkinInfo::txtRarity)
        .Field("txtHeroName", &HeroSkinInfo::txtHeroName)
        .Field("btnBuy", &HeroSkinInfo::btnBuy)
        .Field("txtPrice", &HeroSkinInfo::txtPrice);
    // Hero and weapon each have a stand, a skin holder, an info field and a txtCurrent field,
    // while prefab_ItemHeroSkin is the sole item prefab. A change to a hero field therefore has a
    // weapon counterpart to check.
    engine::RegisterComponent<PopupSkin>("PopupSkin")
        .Field("heroStand", &PopupSkin::heroStand)
        .Field("weaponStand", &PopupSkin::weaponStand)
        .Field("heroSkinHolder", &PopupSkin::heroSkinHolder)
        .Field("weaponSkinHolder", &PopupSkin::weaponSkinHolder)
        .Field("noWeaponHolder", &PopupSkin::noWeaponHolder)
        .Field("nextWeaponHolder", &PopupSkin::nextWeaponHolder)
        .Field("prefab_ItemHeroSkin", &PopupSkin::prefab_ItemHeroSkin)
        .Field("heroSkinInfo", &PopupSkin::heroSkinInfo)
        .Field("weaponSkinInfo", &PopupSkin::weaponSkinInfo)
        .Field("txtCurrentHero", &PopupSkin::txtCurrentHero)
        .Field("txtCurrentWeapon", &PopupSkin::txtCurrentWeapon)
        .Field("txtSkinButton", &PopupSkin::txtSkinButton);
}

// A new popup belongs below the first two entries, which have to stay at the top.
void RegisterHeroPopups() {
    // The stand and the glow first: the popups' fields refer to them.
    engine::RegisterComponent<HeroSkeletonView>("HeroSkeletonView")
        .Field("skelGraphic", &HeroSkeletonView::skelGraphic)
        .Field("portrait", &HeroSkeletonView::portrait);
    // animName and eventName are registered beside the skeleton, so templates can give them
    // different values without a class for each.
    engine::RegisterComponent<SimpleAnim>("SimpleAnim")
        .Field("skelGraphic", &SimpleAnim::skelGraphic)
        .Field("animName", &SimpleAnim::animName)
        .Field("eventName", &SimpleAnim::eventName);
    // Attack and HP are label pairs: the value and its change are separate fields. A further stat
    // takes two members and two lines.
    engine::RegisterComponent<PopupUpgradeHeroResult>("PopupUpgradeHeroResult")
        .Field("m_LbTapToContinue", &PopupUpgradeHeroResult::m_LbTapToContinue)
        .Field("m_ItemHero", &PopupUpgradeHeroResult::m_ItemHero)
        .Field("m_LbHeroName", &PopupUpgradeHeroResult::m_LbHeroName)
        .Field("m_LbAttack", &PopupUpgradeHeroResult::m_LbAttack)
        .Field("m_LbAttackChange", &PopupUpgradeHeroResult::m_LbAttackChange)
        .Field("m_LbHP", &PopupUpgradeHeroResult::m_LbHP)
        .Field("m_LbHPChange", &PopupUpgradeHeroResult::m_LbHPChange)
        .Field("m_Anim", &PopupUpgradeHeroResult::m_Anim);
    // The 2 is part of the registered name; a template that says PopupUnlockHero does not reach
    // this class.
    engine::RegisterComponent<PopupUnlockHero2>("PopupUnlockHero2")
        .Field("txtHeroName", &PopupUnlockHero2::txtHeroName)
        .Field("txtLabel", &PopupUnlockHero2::txtLabel)
        .Field("lbButton", &PopupUnlockHero2::lbButton)
        .Field("star", &PopupUnlockHero2::star)
        .Field("heroStand", &PopupUnlockHero2::heroStand)
        .Field("anim", &PopupUnlockHero2::anim)
        .Field("previewHero", &PopupUnlockHero2::previewHero);
    engine::RegisterComponent<PopupPowerUp>("PopupPowerUp")
        .Field("txtPower", &PopupPowerUp::txtPower)
        .Field("txtDiff", &PopupPowerUp::txtDiff)
        .Field("simpleAnim", &PopupPowerUp::simpleAnim)
        .Field("valueHolder", &PopupPowerUp::valueHolder)
        .Field("logoAnim", &PopupPowerUp::logoAnim);
    engine::RegisterComponent<PopupLevelInfo>("PopupLevelInfo")
        .Field("txtTitle", &PopupLevelInfo::txtTitle)
        .Field("txtDesc", &PopupLevelInfo::txtDesc);
}

// ItemPromoInfo and ItemStarInfo are registered ahead of PanelHeroUpgrade, and ItemUpgrade ahead
// of SceneUpgrade and PopupUpgradeTalent, the components that have fields named after them.
void RegisterHeroScreens() {
    // m_IsMine stands among the widget fields, so a template can set it as well. The mixed
    // spelling (m_ImgLock, txtLevel, avaBg) follows the members and is not to be evened out in the
    // strings alone.
    engine::RegisterComponent<ItemHero>("ItemHero")
        .Field("m_IsMine", &ItemHero::m_IsMine)
        .Field("m_HeroAvaHolder", &ItemHero::m_HeroAvaHolder)
        .Field("m_ImgLock", &ItemHero::m_ImgLock)
        .Field("m_ImgSelected", &ItemHero::m_ImgSelected)
        .Field("levelHolder", &ItemHero::levelHolder)
        .Field("txtLevel", &ItemHero::txtLevel)
        .Field("txtName", &ItemHero::txtName)
        .Field("shardFillBar", &ItemHero::shardFillBar)
        .Field("avatarHeroImg", &ItemHero::avatarHeroImg)
        .Field("heroClassImg", &ItemHero::heroClassImg)
        .Field("avaBg", &ItemHero::avaBg)
        .Field("btnSelect", &ItemHero::btnSelect);
    // txtLevel occurs in several chains. When a line is copied from one to another, the class in
    // front of the member has to change too: &ItemHero::txtLevel does not point into
    // PanelHeroDetails.
    engine::RegisterComponent<PanelHeroDetails>("PanelHeroDetails")
        .Field("txtLevel", &PanelHeroDetails::txtLevel)
        .Field("imgElement", &PanelHeroDetails::imgElement)
        .Field("txtHeroName", &PanelHeroDetails::txtHeroName)
        .Field("txtHp", &PanelHeroDetails::txtHp)
        .Field("txtDmg", &PanelHeroDetails::txtDmg);
    engine::RegisterComponent<ItemPromoInfo>("ItemPromoInfo")
        .Field("txtName", &ItemPromoInfo::txtName)
        .Field("txtLevel", &ItemPromoInfo::txtLevel)
        .Field("imgLock", &ItemPromoInfo::imgLock)
        .Field("allHero", &ItemPromoInfo::allHero);
    engine::RegisterComponent<ItemStarInfo>("ItemStarInfo")
        .Field("star", &ItemStarInfo::star)
        .Field("txtInfo", &ItemStarInfo::txtInfo)
        .Field("iconLock", &ItemStarInfo::iconLock);
    // The fields serve the three actions that HeroUpgradeRules checks: unlocking (btnUnlock,
    // unlockShards), levelling up (btnUpgrade, levelBar, txtGoldRequire, txtMaxLevel) and evolving
    // (btnEvolve, txtEvolveShards, listStarHolder). prefabItemPromoInfo has no underscore after
    // prefab while prefab_StarInfo has one, and templates must use exactly these forms.
    engine::RegisterComponent<PanelHeroUpgrade>("PanelHeroUpgrade")
        .Field("tabHolder", &PanelHeroUpgrade::tabHolder)
        .Field("m_TabLevelUp", &PanelHeroUpgrade::m_TabLevelUp)
        .Field("m_TabEvolve", &PanelHeroUpgrade::m_TabEvolve)
        .Field("m_ItemPerkPassive", &PanelHeroUpgrade::m_ItemPerkPassive)
        .Field("heroUpgradeInfo", &PanelHeroUpgrade::heroUpgradeInfo)
        .Field("heroEvolveInfo", &PanelHeroUpgrade::heroEvolveInfo)
        .Field("listUpgradeStatHolder", &PanelHeroUpgrade::listUpgradeStatHolder)
        .Field("prefabItemPromoInfo", &PanelHeroUpgrade::prefabItemPromoInfo)
        .Field("levelBar", &PanelHeroUpgrade::levelBar)
        .Field("imgElement", &PanelHeroUpgrade::imgElement)
        .Field("txtLevels", &PanelHeroUpgrade::txtLevels)
        .Field("txtRainbowElement", &PanelHeroUpgrade::txtRainbowElement)
        .Field("txtGoldRequire", &PanelHeroUpgrade::txtGoldRequire)
        .Field("goldRow", &PanelHeroUpgrade::goldRow)
        .Field("txtMaxLevel", &PanelHeroUpgrade::txtMaxLevel)
        .Field("btnUpgrade", &PanelHeroUpgrade::btnUpgrade)
        .Field("btnUnlock", &PanelHeroUpgrade::btnUnlock)
        .Field("unlockShards", &PanelHeroUpgrade::unlockShards)
        .Field("txtUnlockShards", &PanelHeroUpgrade::txtUnlockShards)
        .Field("listStarHolder", &PanelHeroUpgrade::listStarHolder)
        .Field("prefab_StarInfo", &PanelHeroUpgrade::prefab_StarInfo)
        .Field("txtEvolveInfo", &PanelHeroUpgrade::txtEvolveInfo)
        .Field("txtEvolveShards", &PanelHeroUpgrade::txtEvolveShards)
        .Field("btnEvolve", &PanelHeroUpgrade::btnEvolve)
        .Field("iconLock", &PanelHeroUpgrade::iconLock);
    engine::RegisterComponent<ItemUpgrade>("ItemUpgrade")
        .Field("layoutLock", &ItemUpgrade::layoutLock)
        .Field("layoutOpen", &ItemUpgrade::layoutOpen)
        .Field("txtUpgradeName", &ItemUpgrade::txtUpgradeName)
        .Field("txtLevel", &ItemUpgrade::txtLevel)
        .Field("imgUpgradeIcon", &ItemUpgrade::imgUpgradeIcon)
        .Field("img_animate", &ItemUpgrade::img_animate)
        .Field("popupInfo", &ItemUpgrade::popupInfo)
        .Field("txtInfo", &ItemUpgrade::txtInfo);
    engine::RegisterComponent<SceneUpgrade>("SceneUpgrade")
        .Field("listUpgradeHolder", &SceneUpgrade::listUpgradeHolder)
        .Field("prefab_ItemUpgrade", &SceneUpgrade::prefab_ItemUpgrade)
        .Field("txtGoldRequire", &SceneUpgrade::txtGoldRequire)
        .Field("txtCount", &SceneUpgrade::txtCount)
        .Field("btnUpgrade", &SceneUpgrade::btnUpgrade)
        .Field("uiNotEnoughLevel", &SceneUpgrade::uiNotEnoughLevel)
        .Field("txtNotEnoughLevel", &SceneUpgrade::txtNotEnoughLevel);
    // m_LbStatChange is also a field of PopupUpgradeEquipmentResult and PopupFusionResult, so a
    // text search for it finds three components; go by the class in the chain.
    engine::RegisterComponent<PopupUpgradeTalent>("PopupUpgradeTalent")
        .Field("m_ItemUpgrade", &PopupUpgradeTalent::m_ItemUpgrade)
        .Field("m_LbTapToContinue", &PopupUpgradeTalent::m_LbTapToContinue)
        .Field("m_LbName", &PopupUpgradeTalent::m_LbName)
        .Field("m_LbDesc", &PopupUpgradeTalent::m_LbDesc)
        .Field("m_LbStat", &PopupUpgradeTalent::m_LbStat)
        .Field("m_LbStatChange", &PopupUpgradeTalent::m_LbStatChange);
}
}  // namespace

// Has to run before a template that names one of these components is loaded. A helper added to the
// unnamed namespace takes effect only when it is called from here, since no other source can reach
// it.
void RegisterProgressionComponents() {
    // Defined in ItemStat.cpp, it registers ItemStat, which the helpers below leave out.
    RegisterEquipmentWidgets();
    RegisterEquipmentScreens();
    RegisterEquipmentPopups();
    RegisterFuse();
    RegisterSkins();
    RegisterHeroPopups();
    RegisterHeroScreens();
}
