/*
 * Draws one equipment cell, either from a player's model or from a bare name code and rarity.
 * SetEquipmentModel takes a copy of the model and calls UpdateUI, which shows a placeholder for an
 * empty cell or the configured picture, level and badges for a filled one. SetConfigEquipment also
 * works alone for cells without a model, so it blanks the level and the badges; UpdateUI relies on
 * calling it first and drawing those afterwards.
 */
#include "home/ui_kit/BasicSlotItem.h"

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/EquipmentTables.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "progression/EquipmentUtils.h"

namespace {
// A cell layout may leave parts unassigned, so these helpers skip an empty handle.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <typename T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}
void SetSprite(const engine::Handle<engine::Image>& image, const GameUtils::SpritePtr& sprite) {
    if (image) image->SetSprite(std::const_pointer_cast<engine::Sprite>(sprite));
}
}  // namespace

std::string BasicSlotItem::TypeName(EquipmentType type) {
    switch (type) {
        case EquipmentType::weapon: return "weapon";
        case EquipmentType::gear: return "gear";
        case EquipmentType::armor: break;
    }
    // Armor is also the answer for a value outside the enum.
    return "armor";
}

void BasicSlotItem::SetEquipmentModel(const std::shared_ptr<EquipmentModel>& model, bool isMine,
                                      EquipmentType defaultType) {
    // Must be set before the call below, since UpdateUI reads it to decide about the badges.
    m_IsMine = isMine;
    SetEquipmentModel(model, defaultType);
}

void BasicSlotItem::SetEquipmentModel(const std::shared_ptr<EquipmentModel>& model, EquipmentType defaultType) {
    SimpleLog::Log("Set equipment");
    if (model) {
        if (itemButton) itemButton->GetGameObject()->SetName("Item" + model->m_NameCode);
        // The cell works on its own clone because SetConfigEquipment writes the rarity into the
        // held model, which would otherwise change the caller's.
        equipmentModel = model->Clone();
        equipmentType = equipmentModel->m_Type;
        e_name_code = equipmentModel->m_NameCode;
    } else {
        equipmentModel.reset();
        equipmentType = defaultType;
        e_name_code.clear();
    }
    UpdateUI();
}

void BasicSlotItem::UpdateUI() {
    if (!equipmentModel || e_name_code.empty()) {
        ResetEmptyItem(equipmentType);
        return;
    }
    SetSprite(imgIconType, GameUtils::LoadDefaultEquipmentSmallIcon(TypeName(equipmentType)));
    // This call clears the level text and hides both badges, so the level and badge calls have to
    // come after it.
    SetConfigEquipment(e_name_code, equipmentModel->m_Rarity);
    ShowLevel(equipmentModel->m_Level);
    UpdateRarityUI();
    // For someone else's item the badges simply stay hidden, as SetConfigEquipment left them.
    if (!m_IsMine) return;
    auto upgradeRow = DBHelper::GetEquipmentUpgradeByLevel(equipmentModel->m_Level);
    auto gameData = DBHelper::GetGameData();
    ShowPowerUp(EquipmentUtils::GetUpgradeValue(gameData.get(), *equipmentModel, upgradeRow).can_upgrade);
    ShowCanEquip(EquipmentUtils::CanEquipEquipment(*equipmentModel));
}

void BasicSlotItem::ResetEmptyItem(EquipmentType type) {
    // The placeholder is drawn in imgGear for each type, weapons included, so imgWeapon is always
    // hidden in an empty cell.
    SetSprite(imgGear, GameUtils::LoadDefaultEquipmentImage(TypeName(type)));
    SetShown(imgGear, true);
    SetShown(imgWeapon, false);
    SetShown(imgIconType, false);
    if (txtLevel) txtLevel->SetText("");
    // The background is made transparent, not deactivated; SetConfigEquipment makes it visible
    // again by setting its colour to white.
    if (imgRarity) imgRarity->SetAlpha(0);
    SetShown(imgOutline, false);
    ShowPowerUp(false);
    ShowCanEquip(false);
}

void BasicSlotItem::SetConfigEquipment(const std::string& nameCode, int rarity) {
    auto row = DBHelper::GetEquipmentByNameCode(nameCode);
    SimpleLog::Log("Load config equipment " + (row ? row->name_code : std::string("none")));
    // The table row decides the type, which may differ from the cell's current one; the cell's
    // type is used only when the name code has no row.
    const std::string rowType = row ? row->type : TypeName(equipmentType);
    if (rowType == "weapon") {
        // A weapon row without a weapon_code uses the item's name code to find its picture.
        if (row && row->weapon_code.empty()) row->weapon_code = nameCode;
        SetSprite(imgWeapon, GameUtils::LoadWeaponImage(row ? row->weapon_code : nameCode));
        SetShown(imgWeapon, true);
        SetShown(imgGear, false);
    } else {
        SetSprite(imgGear, GameUtils::LoadEquipmentImage(nameCode));
        SetShown(imgGear, true);
        SetShown(imgWeapon, false);
    }
    if (!equipmentModel) {
        // Reward and merchant cells show an item without a player's model: hold a blank one.
        equipmentModel = std::make_shared<EquipmentModel>();
        equipmentModel->m_NameCode = nameCode;
        equipmentModel->m_Type = EquipmentModel::TypeFromText(rowType);
    }
    // Has to precede ShowRarity, which ignores its argument and reads the rarity from the model.
    equipmentModel->m_Rarity = rarity;
    ShowRarity(rarity);
    SetSprite(imgIconType, GameUtils::LoadDefaultEquipmentSmallIcon(rowType));
    SetShown(imgIconType, true);
    SetShown(imgOutline, true);
    if (txtLevel) txtLevel->SetText("");
    ShowPowerUp(false);
    ShowCanEquip(false);
    if (imgRarity) imgRarity->SetColor(engine::Color::White());
}

void BasicSlotItem::ShowLevel(int level) {
    if (!txtLevel) return;
    // Level 7 gives "Lv 7"; zero or below leaves the text blank.
    txtLevel->SetText(level <= 0 ? std::string() : "Lv " + std::to_string(level));
}

void BasicSlotItem::UpdateRarityUI() {
    if (!equipmentModel) return;
    const std::string fileName = "bg_rarity_" + std::to_string(equipmentModel->m_Rarity);
    // Rarity 3 loads "bg_rarity_3". When there is no such picture the cell keeps the background it
    // had.
    auto sprite = GameUtils::LoadImage(fileName, kRarityPath + fileName);
    if (!sprite) return;
    m_RarityBG = std::const_pointer_cast<engine::Sprite>(sprite);
    if (imgRarity) imgRarity->SetSprite(m_RarityBG);
}

void BasicSlotItem::ShowRarity(int /*rarity*/) {
    UpdateRarityUI();
}

void BasicSlotItem::ShowItemAnim(int rarity) {
    const char* animName = rarity == 3 ? "item_chest_pink" : rarity == 5 ? "item_chest_yellow" : nullptr;
    if (!itemAnim) return;
    // The glow object is switched off for a rarity without an animation, since a reused cell may
    // still be playing the previous item's glow.
    if (!animName) {
        itemAnim->GetGameObject()->SetActive(false);
        return;
    }
    itemAnim->GetGameObject()->SetActive(true);
    if (auto* state = itemAnim->GetAnimationState()) state->SetAnimation(0, animName, true);
}

void BasicSlotItem::ShowPowerUp(bool show) {
    SetShown(iconPowerUp, show);
}

void BasicSlotItem::ShowCanEquip(bool show) {
    SetShown(iconEquip, show);
}

void BasicSlotItem::HideLoading() {
    SimpleLog::Log("Hide loading");
    // The spinner is looked up by child name, and a cell without one is left alone.
    if (engine::Transform* loading = GetTransform()->Find("icon_loading"))
        loading->GetGameObject()->SetActive(false);
}

void BasicSlotItem::ClickSlot() {
    // The handler receives the cell's own copy of the model, and null when an empty cell is
    // clicked.
    if (ActionClickEquipment) ActionClickEquipment(equipmentModel);
}
