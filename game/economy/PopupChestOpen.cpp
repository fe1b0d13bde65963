/*
 * Opens a chest on screen and then shows the lines of a grant, either all at once or one by one.
 * ShowAnimRevealAsync finds the popup, opens the pending answer and calls Reveal, which prepares
 * the hidden layout and starts the chest through PlayOpening; the reveal event then leads to
 * ShowItemAfterAnim. In PopupChestOpen2 the lines wait in m_Queue, Next takes them from the front,
 * and ShowSummary ends the sequence with all converted lines. The task returned to the caller
 * completes when the popup closes.
 */
#include "economy/PopupChestOpen.h"

#include <algorithm>

#include "app/LanguageUtils.h"
#include "app/MyScene.h"
#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "economy/GachaBoxItem.h"
#include "economy/ItemReward.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "data/tables/HeroTables.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/HubUi.h"
#include "home/ui_kit/SmallWidgets.h"

using DataServices::API::Response::BaseRewardData;
using DataServices::API::Response::RewardResultType;

namespace {

// A reveal draws above the screens and popups a reward comes from (the shop, the mailbox); the order
// controller of the template would put it back at its own order when it starts, so it is told too.
void RaiseAbovePopups(engine::GameObject* popup, int sortOrder) {
    const int order = kChestRevealBaseOrder + sortOrder;
    if (auto* controller = popup->GetComponent<PopupOrderController>()) {
        controller->m_PopupOrder = static_cast<PopupOrder>(order);
        controller->UpdateOrder();
    }
    // The canvas is set directly as well, which covers a popup that has no order controller.
    if (auto* canvas = popup->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(order);
}


// The pop-in of a revealed cell: from nothing to 1.3 in 0.2 s, back to 1 in 0.2 s, after the delay.
void PopIn(engine::GameObject* object, float delay) {
    engine::Transform& transform = *object->GetTransform();
    // The scale drops to zero at once, not when the sequence starts growing, so the cell stays
    // unseen during its delay.
    transform.SetLocalScale(engine::Vec3{0, 0, 1});
    auto grow = engine::DOScale(transform, engine::Vec3{1.3f, 1.3f, 1}, 0.2f);
    auto settle = engine::DOScale(transform, engine::Vec3{1, 1, 1}, 0.2f);
    auto sequence = engine::Sequence::Create();
    sequence->AppendInterval(delay).Append(grow).Append(settle);
    // The sequence ignores the time scale, so cells also pop in while the game's time is stopped.
    sequence->SetUpdate(true);
}

void PlayOpenSound() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundOpenChest();
}

// Covers rarities 0 to 6: 4 gives "Legendary", while -1 or 7 falls back to "Common". The result is
// a localization key for the rarity label.
const char* RarityName(int rarity) {
    static const char* names[] = {"Common", "UnCommon", "Rare", "Epic", "Legendary", "Mythical", "Exalted"};
    return rarity >= 0 && rarity <= 6 ? names[rarity] : "Common";
}

// Shards the hero needs next: to evolve when owned, else to unlock.
int ShardsNeeded(const std::string& hero) {
    for (const auto& model : DBHelper::GetAllPlayersHeroModels()) {
        if (!model || model->m_NameCode != hero || !model->m_Data) continue;
        // A locked hero answers with its unlock cost, whatever its evolve level says.
        if (!model->m_IsUnlock) return model->m_Data->unlock_shard;
        const auto& evolve = model->m_Data->evolve_shard;
        if (!evolve || evolve->empty()) return 0;
        // The evolve level picks the cost of the next step, held to 0 to 4, and a shorter list
        // answers with its last entry. With costs 10, 20, 30, level 1 gives 20 and level 4 gives
        // 30.
        size_t at = static_cast<size_t>(std::clamp(model->m_Evolve, 0, 4));
        return at < evolve->size() ? (*evolve)[at] : evolve->back();
    }
    // No matching hero with data was found; the bar then shows a need of 0.
    return 0;
}

}  // namespace

// --- shared ----------------------------------------------------------------------------------------------

template <typename T>
engine::Task<OpenNextAction> ChestRevealPopup<T>::ShowAnimRevealAsync(const std::string& title,
                                                                      std::shared_ptr<ChestResultData> data,
                                                                      int sortOrder) {
    // Without a popup the caller gets a task that is already complete with None, so awaiting it
    // cannot hang.
    T* popup = T::getInstance();
    if (!popup) return engine::Task<OpenNextAction>::FromResult(OpenNextAction::None);
    // The answer is opened before Reveal runs, so a close that follows finds a task to complete.
    engine::Task<OpenNextAction> answer = popup->m_Answer.Open(OpenNextAction::None);
    // Null data becomes an empty result, because the Reveal methods keep it in m_Data and
    // PopupChestOpen reads fields from it without a test.
    popup->Reveal(title, data ? std::move(data) : std::make_shared<ChestResultData>(), sortOrder);
    return answer;
}

template <typename T>
void ChestRevealPopup<T>::PlayOpening(std::function<void()> onReveal) {
    // With no chest the callback runs inside this call, so a Reveal must finish its own layout
    // before calling PlayOpening.
    if (!chestAnimation) {
        onReveal();
        return;
    }
    chestAnimation->GetGameObject()->SetActive(true);
    // The handler is set before the animation starts, so an event fired early is not missed.
    chestAnimation->OnAnimEvent = std::move(onReveal);
    chestAnimation->ShowOpenAnim("craft", ItemRarity::Common);
}

// The template's members are defined in this source file, so each popup that uses them needs its
// instantiation here; a new kind of reveal without one would fail to link.
template class ChestRevealPopup<PopupChestOpen>;
template class ChestRevealPopup<PopupChestOpen2>;

// --- PopupChestOpen --------------------------------------------------------------------------------------

void PopupChestOpen::Reveal(const std::string& title, std::shared_ptr<ChestResultData> data, int sortOrder) {
    m_Data = std::move(data);
    Show();
    hub::SetLabel(txtTitle, title.empty() ? std::string()
                                          : MyUtils::ToUpper(LanguageUtils::GetLocalizeString(title, "OPEN")));
    auto lines = BaseRewardData::GetListItemRewardData(m_Data.get(), RewardResultType::Original);
    engine::Handle<PopupChestOpen> self(this);
    // The cells are built now, but their holder is hidden just below and comes back when the chest
    // opens.
    if (rewardHolder)
        OfferMgr::Show(lines, rewardHolder->GetTransform(), false, &GachaBoxItem::ClickItemAction);
    hub::SetShown(btnGoToChest, false);
    hub::SetShown(rewardHolder, false);
    hub::SetShown(buttonHolder, false);
    RaiseAbovePopups(GetGameObject(), sortOrder);
    hub::SetShown(btnChange, m_Data->showBtnChange);
    // This stays the last step: a popup without a chest shows its lines within the call, and
    // hiding the holders afterwards would hide them again.
    PlayOpening([self] {
        if (self) self->ShowItemAfterAnim();
    });
}

void PopupChestOpen::ShowItemAfterAnim() {
    hub::SetShown(rewardHolder, true);
    if (rewardHolder) {
        int index = 0;
        // Cells start 0.05 s apart: the first at once, the second after 0.05 s, the fifth after
        // 0.2 s.
        for (ItemReward* cell : rewardHolder->GetComponentsInChildren<ItemReward>()) PopIn(cell->GetGameObject(), 0.05f * index++);
    }
    hub::SetShown(buttonHolder, true);
    PlayOpenSound();
}

// --- PopupChestOpen2 -------------------------------------------------------------------------------------

void PopupChestOpen2::Reveal(const std::string&, std::shared_ptr<ChestResultData> data, int sortOrder) {
    m_Data = std::move(data);
    Show();
    // Above the full-screen popups a reward can come from (the mailbox, the shop's buy), as the other
    // reveal is: at its own full-screen order it would open behind them.
    RaiseAbovePopups(GetGameObject(), sortOrder);
    auto lines = BaseRewardData::GetListItemRewardData(m_Data.get(), RewardResultType::Original);
    m_Queue.assign(lines.begin(), lines.end());
    // The summary and current-line flags are reset so that nothing from an earlier reveal carries
    // over.
    m_Summary = false;
    m_HasCurrent = false;
    hub::SetShown(btnGoToChest, false);
    hub::SetShown(rewardHolder, false);
    hub::SetShown(btnOk, false);
    hub::SetShown(btnSkipAll, true);
    hub::SetShown(btnNext, true);
    hub::SetShown(txtInfo, false);
    hub::SetShown(txtRarity, false);
    hub::SetShown(shardBar, false);
    ShowNextCount();
    engine::Handle<PopupChestOpen2> self(this);
    PlayOpening([self] {
        if (self) self->ShowItemAfterAnim();
    });
}

// Counts the lines still waiting, not the one on show: a grant of three reads "NEXT (3)" during
// the opening and "NEXT (2)" once the first line appears.
void PopupChestOpen2::ShowNextCount() {
    hub::SetLabel(txtNext, "NEXT (" + std::to_string(m_Queue.size()) + ")");
}

void PopupChestOpen2::ShowItemAfterAnim() {
    hub::SetShown(rewardHolder, true);
    // The count is taken before the first line leaves the queue, so 1 means that line is also the
    // last. It is 0 for an empty grant, or when Skip all was pressed while the chest was still
    // opening.
    size_t count = m_Queue.size();
    if (count > 0) {
        // Copied before pop_front, which destroys the element.
        ItemRewardData first = m_Queue.front();
        m_Queue.pop_front();
        ShowLine(first);
    }
    if (count <= 1) {
        hub::SetShown(btnOk, true);
        hub::SetShown(btnSkipAll, false);
        hub::SetShown(btnNext, false);
        // With one line or none there is nothing to sum up, so OK appears at once. The flag is set
        // although no summary was built, which keeps ClickNext from opening one.
        m_Summary = true;
    }
    PlayOpenSound();
}

// Adds one reward cell to the holder and pops it in after the delay. Returns null when the
// template, the holder or the cell component is missing, so callers must test the result before
// using it.
ItemReward* PopupChestOpen2::AddCell(const ItemRewardData& line, float popDelay) {
    auto source = GameUtils::LoadPrefabUI("ItemReward", ItemReward::kTemplatePath);
    if (!source || !rewardHolder) {
        engine::LogError("reveal: reward cell template {} missing", ItemReward::kTemplatePath);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source, rewardHolder->GetTransform());
    auto* cell = object->GetComponent<ItemReward>();
    if (!cell) return nullptr;
    cell->data = line;
    cell->UpdateUI(false);
    PopIn(object, popDelay);
    return cell;
}

void PopupChestOpen2::ShowLine(const ItemRewardData& line) {
    // The line is copied into the member because CurrentLine hands out a pointer to it after the
    // queue entry is gone.
    m_Current = line;
    m_HasCurrent = true;
    if (rewardHolder) MyUtils::RemoveAllChildrenObject(rewardHolder->GetTransform());
    ItemReward* cell = AddCell(line, 0.1f);
    // The title comes from the cell just built; without a cell it is empty and the info label
    // stays hidden.
    std::string title = cell ? cell->GetNameTitle() : std::string();
    hub::SetShown(txtInfo, !title.empty());
    hub::SetLabel(txtInfo, MyUtils::ToUpper(title));
    bool equipment = line.type == static_cast<int>(RewardType::equipment);
    hub::SetShown(txtRarity, equipment);
    if (equipment && txtRarity) {
        txtRarity->SetColor(GameUtils::GetColorOfQuality(line.rarity));
        txtRarity->SetText(LanguageUtils::GetLocalizeShort(RarityName(line.rarity)));
    }
    bool shard = line.type == static_cast<int>(RewardType::shard);
    hub::SetShown(shardBar, shard);
    if (shard && shardBar) {
        std::string hero = line.hero_name_code.value_or("");
        // Owned against needed: 30 shards with a next cost of 50 fill the bar as "30/50".
        int current = DBHelper::GetHeroShard(hero);
        int needed = ShardsNeeded(hero);
        shardBar->SetValue(current, needed, std::to_string(current) + "/" + std::to_string(needed));
    }
    ShowNextCount();
}

// With three lines the opening shows the first, two clicks show the second and third, and the next
// click opens the summary. Further clicks do nothing, since m_Summary is then set.
void PopupChestOpen2::ClickNext() {
    if (!m_Queue.empty()) {
        ItemRewardData next = m_Queue.front();
        m_Queue.pop_front();
        ShowLine(next);
    } else if (!m_Summary) {
        ShowSummary();
    }
}

void PopupChestOpen2::ClickSkipAll() {
    // Emptying the queue also keeps a later ClickNext, or a chest that is still opening, from
    // bringing a skipped line back.
    m_Queue.clear();
    ShowSummary();
}

void PopupChestOpen2::ShowSummary() {
    m_HasCurrent = false;
    if (rewardHolder) MyUtils::RemoveAllChildrenObject(rewardHolder->GetTransform());
    // The lines are read again from m_Data, so skipped ones are included. They are the converted
    // result, while the single steps showed the original one, so the two can differ.
    auto lines = BaseRewardData::GetListItemRewardData(m_Data.get(), RewardResultType::Converted);
    for (size_t i = 0; i < lines.size(); ++i) AddCell(lines[i], 0.05f * static_cast<float>(i));
    hub::SetShown(btnOk, true);
    hub::SetShown(btnSkipAll, false);
    hub::SetShown(btnNext, false);
    hub::SetShown(txtInfo, false);
    hub::SetShown(txtRarity, false);
    hub::SetShown(shardBar, false);
    m_Summary = true;
}
