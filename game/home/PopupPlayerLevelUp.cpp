/*
 * Runs the level-up popup from opening to OK. OpenAsync opens a pending answer, and Show keeps the
 * resolver as actionNext until ClickOk calls it; OpenForNewLevel takes the same path and drops the
 * task. Both logo animations end in the idle loop.
 */
#include "home/PopupPlayerLevelUp.h"

#include "app/SoundConfig.h"
#include "data/OfferData.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "home/ui_kit/HeaderLink.h"

void PopupPlayerLevelUp::OpenForNewLevel(int level, std::shared_ptr<OfferData> rewards) {
    [[maybe_unused]] auto shown = OpenAsync(level, std::move(rewards));
}

engine::Task<bool> PopupPlayerLevelUp::OpenAsync(int level, std::shared_ptr<OfferData> rewards) {
    PopupPlayerLevelUp* popup = getInstance();
    if (!popup) return engine::Task<bool>::FromResult(false);
    // Opened before Show, because the resolver passed as the next action belongs to this answer.
    // The false is what a waiter gets if no OK comes.
    engine::Task<bool> answer = popup->m_Answer.Open(false);
    auto resolve = popup->m_Answer.Resolver();
    popup->Show([resolve] { resolve(true); }, level, std::move(rewards));
    return answer;
}

void PopupPlayerLevelUp::Start() {
    if (logoAnim) logoAnim->ShowAnim("appear_level_up_2", [self = engine::Handle<PopupPlayerLevelUp>(this)] {
        if (self) self->ShowIdle();
    });
}

void PopupPlayerLevelUp::Show(std::function<void()> nextAction, int level, std::shared_ptr<OfferData> rewards) {
    m_Rewards = std::move(rewards);
    actionNext = std::move(nextAction);
    GetGameObject()->SetActive(true);
    if (txtLevelUp) txtLevelUp->SetText(std::to_string(level));
    if (txtUnlockRoom) txtUnlockRoom->GetGameObject()->SetActive(false);
    // The handle guards against the animation ending after the popup is gone.
    if (logoAnim) logoAnim->ShowAnim("appear_level_up", [self = engine::Handle<PopupPlayerLevelUp>(this)] {
        if (self) self->ShowIdle();
    });
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundLevelUpAccount();
    if (chestAnimation) chestAnimation->ShowOpenAnim("craft", ItemRarity::Common);
    // OfferMgr gets a raw pointer, so m_Rewards keeps the rewards owned by the popup.
    if (listRewardHolder) OfferMgr::Show(m_Rewards.get(), listRewardHolder->GetTransform(), false, nullptr);
    HeaderLink::UpdateUI();
}

void PopupPlayerLevelUp::ShowIdle() {
    if (logoAnim) logoAnim->SetRepeatAnim("idle_level_up_2");
}

void PopupPlayerLevelUp::ClickOk() {
    auto next = std::move(actionNext);
    actionNext = nullptr;
    // Resolves before the removal, since OnDestroy abandons an answer still pending.
    if (next) next();
    RemovePopup();
}
