/*
 * Drives the skin popup: Show loads the hero of HERO_ID, then a gun, and each load rebuilds its
 * row of cells, fills its information panel and marks the stored choice. A cell click runs through
 * onClickSkin into OnClickHeroSkin, which previews the skin, stores it if unlocked and wires the
 * panel's buy button to BuySkin. A successful purchase hands over to the coroutine PresentSkin,
 * which replays the click path with the new skin. The selected codes collected on the way are
 * passed to GameDataManager when RemovePopup closes the popup.
 */
#include "progression/heroes/PopupSkin.h"

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/DBPlayerHero.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/RewardShower.h"
#include "net/ErrorMgr.h"
#include "progression/heroes/HeroSkeletonView.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"
#include "run/GameDataManager.h"
#include "services/MVGameLog.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
constexpr const char* kRarityNames[] = {"Common", "UnCommon", "Rare", "Epic", "Legendary", "Mythical", "Exalted"};

// Rarities 0 to 6 index the table, so 3 gives "Epic"; a value outside it is printed as its number,
// so 7 gives "7" rather than reading past the array.
std::string RarityName(int rarity) { return rarity >= 0 && rarity <= 6 ? kRarityNames[rarity] : std::to_string(rarity); }

void ShowRarity(const engine::Handle<engine::Text>& label, int rarity) {
    if (!label) return;
    label->SetText(RarityName(rarity));
    label->SetColor(GameUtils::GetColorOfQuality(rarity));
}

void Post(const char* event) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, event); }
}  // namespace

// --- SkinTarget -------------------------------------------------------------------------------------------

std::string SkinTarget::NameCode() const {
    // The kind decides which pointer is read, and the other one is ignored. An absent model yields
    // an empty string here, and the sibling getters follow the same pattern with rarity 0 or a
    // null sprite, so callers need no null check of their own.
    if (kind == SkinItemKind::Hero) return hero ? hero->m_NameCode : "";
    return weapon ? weapon->m_NameCode : "";
}

std::string SkinTarget::Name() const {
    if (kind == SkinItemKind::Hero) return hero ? hero->GetName() : "";
    return weapon ? weapon->GetName() : "";
}

int SkinTarget::Rarity() const {
    if (kind == SkinItemKind::Hero) return hero ? hero->GetRarity() : 0;
    return weapon ? weapon->GetRarity() : 0;
}

std::shared_ptr<const engine::Sprite> SkinTarget::DefaultSprite() const {
    if (kind == SkinItemKind::Hero) return hero ? hero->GetDefaultSprite() : nullptr;
    return weapon ? weapon->GetDefaultSprite() : nullptr;
}

std::shared_ptr<const engine::Sprite> SkinTarget::SpriteWithSkin(const DBSkin& skin) const {
    if (kind == SkinItemKind::Hero) return hero ? hero->GetSpriteWithSkin(skin) : nullptr;
    return weapon ? weapon->GetSpriteWithSkin(skin) : nullptr;
}

// --- ItemHeroSkin -----------------------------------------------------------------------------------------

void ItemHeroSkin::SetHeroSkin(SkinType type, const SkinTarget& item, std::shared_ptr<DBSkin> skin) {
    // A null skin forces the Default type whatever the caller passed, which is what makes the
    // dereferences of _skin further down valid.
    _skinType = skin ? type : SkinType::Default;
    _skinableItem = item;
    _skin = std::move(skin);
    if (_skinType == SkinType::Default) {
        hub::SetSprite(imgIcon, item.DefaultSprite());
        if (imgQuality) imgQuality->SetColor(GameUtils::GetColorOfQuality(item.Rarity()));
        // Cells can be filled again with another skin, as the one inside HeroSkinInfo is, so a
        // shard count left from a locked skin has to be hidden.
        hub::SetShown(txtCount, false);
        return;
    }
    hub::SetSprite(imgIcon, item.SpriteWithSkin(*_skin));
    if (imgQuality) imgQuality->SetColor(GameUtils::GetColorOfQuality(_skin->rarity));
    const bool locked = !DBHelper::IsSkinUnlocked(_skin->name_code);
    hub::SetShown(txtCount, locked);
    // The label reads owned over required: 3 shards of a skin whose rarity needs 10 give "3/10".
    // An unlocked skin keeps its old text, which stays hidden.
    if (locked)
        hub::SetLabel(txtCount, std::to_string(DBHelper::GetSkinShard(_skin->name_code)) + "/" +
                                    std::to_string(DBHelper::SkinShardRequire(_skin->rarity)));
}

void ItemHeroSkin::SetSelected(bool selected) { hub::SetShown(imgSelected, selected); }

void ItemHeroSkin::ClickSkin() {
    // Hands back the target and skin stored by SetHeroSkin, so the listener gets the item this
    // cell was built for.
    if (onClickSkin) onClickSkin(_skinType, _skinableItem, _skin);
}

// --- HeroSkinInfo -----------------------------------------------------------------------------------------

void HeroSkinInfo::UpdateInfo(const SkinTarget& item) { UpdateInfo(SkinType::Default, item, nullptr); }

// Shows one skin, or the item's default look when the type is Default or the skin is null. The
// default look borrows the item's own rarity and has no buy button, since there is nothing to
// purchase.
void HeroSkinInfo::UpdateInfo(SkinType type, const SkinTarget& item, std::shared_ptr<DBSkin> skin) {
    if (heroSkin) heroSkin->SetHeroSkin(type, item, skin);
    hub::SetLabel(txtHeroName, item.Name());
    // Kept for ClickBuy, which has no argument of its own. It is set before the early return so
    // that the default look clears the skin shown previously.
    _dbSkin = skin;
    if (type == SkinType::Default || !skin) {
        hub::SetLabel(txtName, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("default")));
        ShowRarity(txtRarity, item.Rarity());
        hub::SetShown(btnBuy, false);
        return;
    }
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(skin->name));
    ShowRarity(txtRarity, skin->rarity);
    const bool locked = !DBHelper::IsSkinUnlocked(skin->name_code);
    hub::SetShown(btnBuy, locked);
    const int price = DBHelper::SkinCost(skin->rarity);
    if (txtPrice) {
        txtPrice->SetText(std::to_string(price));
        // The price colour reflects whether the player can pay; owning exactly the price counts as
        // enough, so 50 buttons against a price of 50 is affordable.
        txtPrice->SetColor(MyUtils::GetPriceColor(DBHelper::GetSkinButton() >= price));
    }
}

void HeroSkinInfo::ClickBuy() {
    // ActionBuySkin is wired in PopupSkin::OnClickHeroSkin, so the button has no effect until a
    // cell of this row has been clicked.
    if (ActionBuySkin && _dbSkin) ActionBuySkin(_dbSkin);
}

// --- PopupSkin --------------------------------------------------------------------------------------------

int PopupSkin::Cycle(int index, int step, int count) {
    // An empty list gives 0, so callers must check for emptiness before indexing with the result.
    // With 3 entries, index 2 and step 1 give 3, which wraps to 0; index 0 and step -1 give -1,
    // which wraps to 2. The wrap lands on an end of the list and is no modulo: index 2 with step 2
    // gives 0, not 1. It therefore suits steps of one.
    if (count <= 0) return 0;
    int next = index + step;
    if (next >= count) return 0;
    if (next < 0) return count - 1;
    return next;
}

void PopupSkin::Open(const std::string& heroId) {
    // HERO_ID is static and must be set before Show, which reads it to choose the hero.
    HERO_ID = heroId;
    if (PopupSkin* popup = getInstance()) popup->Show();
}

SkinTarget PopupSkin::HeroTarget() const { return {SkinItemKind::Hero, heroModel, nullptr}; }
SkinTarget PopupSkin::WeaponTarget() const { return {SkinItemKind::Weapon, nullptr, weaponModel}; }

void PopupSkin::Show() {
    SingletonPopup::Show();
    listPlayerHeros = DBHelper::GetListPlayerHeros();
    // If no listed hero has this uid, the arrows start from the first entry.
    current_hero_index = 0;
    for (size_t i = 0; i < listPlayerHeros.size(); ++i)
        if (listPlayerHeros[i] && listPlayerHeros[i]->uid == HERO_ID) current_hero_index = static_cast<int>(i);
    UpdateSkinButtons();
    // The hero has to be loaded before the guns, because its m_Weapon decides below which gun is
    // shown first.
    LoadHero(HERO_ID);
    listPlayerWeapons = DBHelper::GetListUniqueWeapons();
    // A hero counts as armed when its gun is not the default one. Otherwise the first gun of the
    // list is loaded, which also equips it through LoadWeapon; with no guns at all, the row and
    // its arrows give way to the noWeaponHolder object.
    const bool ownWeapon = heroModel && heroModel->m_Weapon && !heroModel->m_Weapon->isDefault();
    if (!ownWeapon) {
        if (!listPlayerWeapons.empty()) {
            current_weapon_index = 0;
            LoadWeapon(listPlayerWeapons.front());
        } else {
            hub::SetShown(noWeaponHolder, true);
            hub::SetShown(weaponSkinHolder, false);
            hub::SetShown(nextWeaponHolder, false);
        }
        return;
    }
    current_weapon_index = 0;
    // Matches by the owned item's uid, so that the arrows continue from the gun in hand. A gun
    // that isn't in the list leaves the index at 0.
    for (size_t i = 0; i < listPlayerWeapons.size(); ++i)
        if (listPlayerWeapons[i] && listPlayerWeapons[i]->m_PlayerWeaponUId == heroModel->m_Weapon->m_PlayerWeaponUId)
            current_weapon_index = static_cast<int>(i);
    hub::SetShown(noWeaponHolder, false);
    LoadWeapon(heroModel->m_Weapon);
}

void PopupSkin::UpdateSkinButtons() { hub::SetLabel(txtSkinButton, std::to_string(DBHelper::GetSkinButton())); }

// Replaces the displayed hero and resets its preview to the stored choice, so a locked skin that
// was merely being previewed is dropped. For an unknown uid heroModel becomes null and the
// remaining widgets keep what they showed.
void PopupSkin::LoadHero(const std::string& heroId) {
    heroModel = DBHelper::GetHeroFromPlayerHeroId(heroId);
    if (!heroModel) {
        engine::LogError("Skins: no owned hero with uid {}", heroId);
        return;
    }
    heroModel->LoadEquipments();
    LoadHeroSkins();
    auto chosen = DBHelper::GetSkinByNameCode(DBHelper::GetUserSkin(heroModel->m_NameCode));
    // Two codes are kept for one skin: name_code is the key ShowHero looks the skin up by, while
    // skin_name is a separate value handed on at closing. Both are empty when no skin is chosen.
    m_HeroSkinNameCode = chosen ? chosen->name_code : "";
    m_HeroSelectedSkinCode = chosen ? chosen->skin_name : "";
    if (heroSkinInfo) {
        if (chosen)
            heroSkinInfo->UpdateInfo(SkinType::Custom, HeroTarget(), chosen);
        else
            heroSkinInfo->UpdateInfo(HeroTarget());
    }
    // Must follow LoadHeroSkins, since the rebuilt cells have not been marked yet.
    MarkSelected(heroSkinHolder, chosen);
    ShowHero();
    hub::SetLabel(txtCurrentHero, heroModel->GetName());
}

void PopupSkin::ShowHero() {
    if (!heroModel) return;
    // The hero's own skeleton in the skin previewed; a hero without one shows its portrait.
    auto skin = DBHelper::GetSkinByNameCode(m_HeroSkinNameCode);
    if (heroStand) heroStand->ShowHero(*heroModel, skin ? skin->name_code : std::string());
}

void PopupSkin::FillRow(const engine::Handle<engine::GameObject>& holder, const SkinTarget& item,
                        const std::vector<std::shared_ptr<DBSkin>>& skins) {
    if (!holder) return;
    // The row is emptied before the template check, so a missing template leaves it blank instead
    // of showing another item's skins.
    MyUtils::RemoveAllChildrenObject(holder->GetTransform());
    if (!prefab_ItemHeroSkin) {
        engine::LogError("Skins: the skin cell template is missing");
        return;
    }
    // The cells' callbacks outlive this call, so they hold a handle that is tested on each click
    // instead of a raw pointer to the popup.
    engine::Handle<PopupSkin> self(this);
    auto add = [&](SkinType type, std::shared_ptr<DBSkin> skin) {
        engine::GameObject* object = engine::Instantiate(prefab_ItemHeroSkin, holder->GetTransform());
        auto* cell = object ? object->GetComponent<ItemHeroSkin>() : nullptr;
        if (!cell) {
            // An instance without the ItemHeroSkin component is destroyed again, otherwise a dead
            // cell would remain in the row.
            if (object) engine::Destroy(object);
            return;
        }
        object->SetName(skin ? "Skin_" + skin->name_code : "Skin_default");
        cell->SetHeroSkin(type, item, skin);
        cell->onClickSkin = [self](SkinType t, const SkinTarget& target, std::shared_ptr<DBSkin> s) {
            if (self) self->OnClickHeroSkin(t, target, std::move(s));
        };
    };
    // The default look comes first and carries no skin; MarkSelected recognises it by that null
    // pointer.
    add(SkinType::Default, nullptr);
    for (const auto& skin : skins)
        if (skin) add(SkinType::Custom, skin);
}

// Sets every cell of the row, so marking one also unmarks the rest. Skins are compared by
// name_code, not by pointer, and a null skin selects the default cell.
void PopupSkin::MarkSelected(const engine::Handle<engine::GameObject>& holder, const std::shared_ptr<DBSkin>& skin) {
    if (!holder) return;
    for (auto* cell : holder->GetComponentsInChildren<ItemHeroSkin>(true))
        cell->SetSelected(skin ? cell->_skin && cell->_skin->name_code == skin->name_code : !cell->_skin);
}

void PopupSkin::LoadHeroSkins() {
    if (heroModel) FillRow(heroSkinHolder, HeroTarget(), DBHelper::GetListSkinForHeros(heroModel->m_NameCode));
}

void PopupSkin::LoadWeaponSkins() {
    if (weaponModel) FillRow(weaponSkinHolder, WeaponTarget(), DBHelper::GetListSkinForWeapon(weaponModel->m_NameCode));
}

void PopupSkin::ShowWeaponImage() {
    if (!weaponModel) return;
    auto skin = DBHelper::GetSkinByNameCode(DBHelper::GetUserSkin(weaponModel->m_NameCode));
    // The selected code serves here as a flag: the sprite comes from the stored choice, not from a
    // locked skin being previewed. LoadWeapon refreshes both from the same record before calling
    // this.
    auto preview = m_WeaponSelectedSkinCode.empty() ? nullptr : skin;
    hub::SetSprite(weaponStand, preview ? weaponModel->GetSpriteWithSkin(*preview) : weaponModel->GetDefaultSprite());
}

// Shows a gun with its skins and also equips it, so cycling through guns changes the player's
// equipment. A null gun changes nothing.
void PopupSkin::LoadWeapon(std::shared_ptr<WeaponModel> weapon) {
    if (!weapon) return;
    weaponModel = std::move(weapon);
    hub::SetShown(weaponSkinHolder, true);
    hub::SetShown(nextWeaponHolder, true);
    hub::SetShown(noWeaponHolder, false);
    LoadWeaponSkins();
    auto chosen = DBHelper::GetSkinByNameCode(DBHelper::GetUserSkin(weaponModel->m_NameCode));
    m_WeaponSelectedSkinCode = chosen ? chosen->skin_name : "";
    if (weaponSkinInfo) {
        if (chosen)
            weaponSkinInfo->UpdateInfo(SkinType::Custom, WeaponTarget(), chosen);
        else
            weaponSkinInfo->UpdateInfo(WeaponTarget());
    }
    MarkSelected(weaponSkinHolder, chosen);
    hub::SetLabel(txtCurrentWeapon, weaponModel->GetName());
    // The equipment is written before the pose check, because that check may call LoadHero, which
    // loads the hero's equipment anew.
    UpdateWeapon(*weaponModel);
    // Zero means no pose has been recorded yet. The first gun just records its pose, since Show
    // has already put the hero on the stand; for example, going from pose 1 to pose 2 later
    // triggers a rebuild, while 1 to 1 doesn't.
    if (m_LastWeaponPose == 0) {
        m_LastWeaponPose = weaponModel->m_PoseType;
    } else if (weaponModel->m_PoseType != m_LastWeaponPose) {
        // A gun held another way: the hero on the stand is rebuilt holding it.
        m_LastWeaponPose = weaponModel->m_PoseType;
        LoadHero(HERO_ID);
    }
    ShowWeaponImage();
}

void PopupSkin::UpdateWeapon(const WeaponModel& weapon) {
    auto set = DBHelper::GetPlayerEquipment();
    // Without an equipment row there is nothing to update, and no task is queued.
    if (!set) return;
    // The fallback gun of a hero who wears none empties the slot; an owned item built on that same gun
    // (the starter rifle) stays worn: showing it must not take it off.
    set->weapon = weapon.m_Name == "Default" && weapon.m_PlayerWeaponUId.empty() ? "" : weapon.m_PlayerWeaponUId;
    // The changed row is stored before the task is created, so the task is added when the local
    // data already holds the new gun.
    DBHelper::AddNewItem(set);
    TaskCreator::AddTaskUpdatePlayerEquipment();
}

void PopupSkin::ClickNextHero() {
    if (listPlayerHeros.empty()) return;
    current_hero_index = Cycle(current_hero_index, 1, static_cast<int>(listPlayerHeros.size()));
    // HERO_ID moves along with the index, because LoadWeapon reloads the hero from it when the
    // pose changes.
    HERO_ID = listPlayerHeros[current_hero_index]->uid;
    LoadHero(HERO_ID);
}

void PopupSkin::ClickPrevHero() {
    if (listPlayerHeros.empty()) return;
    current_hero_index = Cycle(current_hero_index, -1, static_cast<int>(listPlayerHeros.size()));
    HERO_ID = listPlayerHeros[current_hero_index]->uid;
    LoadHero(HERO_ID);
}

void PopupSkin::ClickNextWeapon() {
    if (listPlayerWeapons.empty()) return;
    current_weapon_index = Cycle(current_weapon_index, 1, static_cast<int>(listPlayerWeapons.size()));
    LoadWeapon(listPlayerWeapons[current_weapon_index]);
}

void PopupSkin::ClickPrevWeapon() {
    if (listPlayerWeapons.empty()) return;
    current_weapon_index = Cycle(current_weapon_index, -1, static_cast<int>(listPlayerWeapons.size()));
    LoadWeapon(listPlayerWeapons[current_weapon_index]);
}

// Handles a click in either row; item.kind picks the row, its panel and its stand. Picking the
// default look clears the stored choice at once, whereas a custom skin is previewed first and
// stored at the end if it is unlocked.
void PopupSkin::OnClickHeroSkin(SkinType type, const SkinTarget& item, std::shared_ptr<DBSkin> skin) {
    m_CurSkinSelected = skin;
    engine::Handle<HeroSkinInfo> panel;
    const bool custom = type == SkinType::Custom && skin;
    if (item.kind == SkinItemKind::Hero) {
        panel = heroSkinInfo;
        if (panel) panel->UpdateInfo(type, item, skin);
        if (custom) {
            m_HeroSkinNameCode = skin->name_code;
            m_HeroSelectedSkinCode = skin->skin_name;
        } else {
            // With an empty name code ShowHero finds no skin and passes an empty string to the
            // stand.
            m_HeroSkinNameCode = "";
            m_HeroSelectedSkinCode = "skin_1";
            if (heroModel) DBHelper::ClearSkin(heroModel->m_NameCode);
        }
        ShowHero();
        MarkSelected(heroSkinHolder, custom ? skin : nullptr);
    } else {
        panel = weaponSkinInfo;
        if (panel) panel->UpdateInfo(type, item, skin);
        if (custom) {
            m_WeaponSelectedSkinCode = skin->skin_name;
            if (weaponModel) hub::SetSprite(weaponStand, weaponModel->GetSpriteWithSkin(*skin));
        } else {
            m_WeaponSelectedSkinCode = "";
            if (weaponModel) {
                DBHelper::ClearSkin(weaponModel->m_NameCode);
                hub::SetSprite(weaponStand, weaponModel->GetDefaultSprite());
            }
        }
        MarkSelected(weaponSkinHolder, custom ? skin : nullptr);
    }
    engine::Handle<PopupSkin> self(this);
    // The callback is set after the panel is filled, so the buy button acts on the skin just
    // shown. It holds a handle, as the cells do, since the panel keeps it beyond this call.
    if (panel)
        panel->ActionBuySkin = [self](std::shared_ptr<DBSkin> bought) {
            if (self) self->BuySkin(std::move(bought));
        };
    // A locked skin stops at the preview: it is neither stored nor logged as chosen. After a
    // purchase the same test passes and the skin is stored through this path.
    if (custom && DBHelper::IsSkinUnlocked(skin->name_code)) {
        UpdateHeroSkin(skin);
        MVGameLog::LogChooseSkin(skin->name_code, skin->item_code, skin->skin_name);
    }
}

// Stores the choice for gun skins as well as hero skins, since both rows call it.
void PopupSkin::UpdateHeroSkin(const std::shared_ptr<DBSkin>& skin) { DBHelper::UpdateUserSkin(skin); }

namespace {
// Finishes a purchase once the reward display is over. The handle and shared pointers are taken by
// value because the coroutine can outlive the call that started it.
engine::Task<void> PresentSkin(engine::Handle<PopupSkin> popup, std::shared_ptr<DBSkin> skin,
                               std::shared_ptr<DataServices::API::Response::BaseRewardData> reward) {
    if (reward) co_await RewardShower(reward, true).ShowReward();
    // The popup may have been closed while the reward was on screen, so the handle is tested again
    // before any of its members are used.
    if (!popup) co_return;
    popup->UpdateHeroSkin(skin);
    // Type 0 is a hero skin and any other type is handled as a gun skin; this selects both the
    // panel and the target.
    const bool hero = skin->type == 0;
    const engine::Handle<HeroSkinInfo>& panel = hero ? popup->heroSkinInfo : popup->weaponSkinInfo;
    SkinTarget target = hero ? SkinTarget{SkinItemKind::Hero, popup->heroModel, nullptr}
                             : SkinTarget{SkinItemKind::Weapon, nullptr, popup->weaponModel};
    if (panel) panel->UpdateInfo(SkinType::Custom, target, skin);
    MVGameLog::LogBuySkin(skin->name_code, skin->item_code, skin->skin_name, skin->rarity);
    if (UIHeader* header = UIHeader::getInstance()) header->UpdateUI();
    // Reuses the click path to show the skin on the stand and restore the selection mark, which
    // was lost when BuySkin rebuilt the rows.
    popup->OnClickHeroSkin(SkinType::Custom, target, skin);
}
}  // namespace

void PopupSkin::BuySkin(std::shared_ptr<DBSkin> skin) {
    if (!skin || m_Buying) return;
    // Nothing in the popup changes unless the reply reports success above 0. A failed reply shows
    // its error, and a null one ends the purchase silently.
    auto reply = OfflineLogic::BuySkin(*skin);
    if (!reply || reply->success <= 0) {
        if (reply) ErrorMgr::ShowError(reply.get());
        return;
    }
    UpdateSkinButtons();
    // The rows show the skin unlocked.
    LoadHeroSkins();
    LoadWeaponSkins();
    PresentSkin(engine::Handle<PopupSkin>(this), skin, reply->data);
    UpdateSkinButtons();
}

void PopupSkin::RemovePopup() {
    // The codes are copied before the base class closes the popup, so no member is read after that
    // call.
    const std::string heroSkin = m_HeroSelectedSkinCode, weaponSkin = m_WeaponSelectedSkinCode,
                      heroSkinName = m_HeroSkinNameCode;
    SingletonPopup::RemovePopup();
    // The choice reaches the game state before the two events are posted, so listeners that read
    // it see the new skins.
    GameDataManager::getInstance()->EquipedSkin(heroSkin, weaponSkin, heroSkinName);
    Post(GameEvent::SKIN_UPDATE);
    Post(GameEvent::EVENT_RELOAD_EQUIPMENT);
}
