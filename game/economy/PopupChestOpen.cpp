#include "economy/PopupChestOpen.h"

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

template <typename T>
engine::Task<OpenNextAction> ChestRevealPopup<T>::ShowAnimRevealAsync(const std::string& title,
                                                                      std::shared_ptr<ChestResultData> data,
                                                                      int sortOrder) {
    T* popup = T::getInstance();
    if (!popup) return engine::Task<OpenNextAction>::FromResult(OpenNextAction::None);
    engine::Task<OpenNextAction> answer = popup->m_Answer.Open(OpenNextAction::None);
    popup->Reveal(title, std::move(data), sortOrder);
    return answer;
}

template <typename T>
void ChestRevealPopup<T>::Reveal(const std::string& title, std::shared_ptr<ChestResultData> data, int sortOrder) {
    m_Data = data ? std::move(data) : std::make_shared<ChestResultData>();
    this->Show();
    if (auto* canvas = this->GetGameObject()->template GetComponent<engine::Canvas>())
        canvas->SetSortingOrder(kChestRevealBaseOrder + sortOrder);
    if (txtTitle) txtTitle->SetText(MyUtils::ToUpper(LanguageUtils::GetLocalizeShort(title)));
    if (btnGoToChest) btnGoToChest->SetActive(!m_Data->disableGoToChest);
    if (btnChange) btnChange->SetActive(m_Data->showBtnChange);
    if (chestAnimation) chestAnimation->ShowOpenAnim("craft", ItemRarity::Common);
    auto lines = DataServices::API::Response::BaseRewardData::GetListItemRewardData(
        m_Data.get(), DataServices::API::Response::RewardResultType::Original);
    if (rewardHolder) OfferMgr::Show(lines, rewardHolder->GetTransform(), false, nullptr);
}

template class ChestRevealPopup<PopupChestOpen>;
template class ChestRevealPopup<PopupChestOpen2>;
