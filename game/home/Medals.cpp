/*
 * Fills medal cells and the medal description popup from a PlayerMedalModel, both taking the
 * picture through LoadImage. A cell keeps its own copy of the model and hands that copy to
 * OnClickMedal when clicked.
 */
#include "home/Medals.h"

#include <any>

#include "app/MyUtils.h"
#include "content/GameUtils.h"

std::shared_ptr<const engine::Sprite> PlayerMedalModel::LoadImage(const std::string& nameCode) {
    return GameUtils::LoadImage(nameCode, "Images/Medals/" + nameCode);
}

void MedalChange::Invoke(int medalId) {
    event.Invoke(medalId);
    // Listeners added in code run first, then the methods bound by name in the template.
    engine::InvokePersistentCalls(targets, methods, std::any(medalId));
}

void MedalItem::SetMedal(const PlayerMedalModel& model) {
    medalModel = model;
    if (imgLock) imgLock->GetGameObject()->SetActive(!model.isUnlocked);
    if (imgMedal) imgMedal->SetSprite(std::const_pointer_cast<engine::Sprite>(PlayerMedalModel::LoadImage(model.name_code)));
    if (txtName) txtName->SetText(MyUtils::ToUpper(model.name));
}

void MedalItem::OnClick() {
    if (OnClickMedal) OnClickMedal(medalModel);
}

void PopupMedalInfo::Show(const PlayerMedalModel& model) {
    if (txtDesc) txtDesc->SetText(model.desc);
    if (imgMedal) imgMedal->SetSprite(std::const_pointer_cast<engine::Sprite>(PlayerMedalModel::LoadImage(model.name_code)));
    // Activated last, once the text and picture are set.
    GetGameObject()->SetActive(true);
}
