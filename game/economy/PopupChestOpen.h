#pragma once
// The reveal popups that show what a grant gave, after the chest's opening reveals it. PopupChestOpen
// shows every line at once, with OK, go-to-chest and change-item buttons; PopupChestOpen2 shows one line
// at a time (Next), can skip to the summary of all lines (Skip all), and closes from the summary (OK).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "data/ItemRewardData.h"
#include "economy/ChestAnimation.h"
#include "economy/ChestResultData.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/PendingAnswer.h"

class FillBar;
class ItemReward;

template <typename T>
class ChestRevealPopup : public SingletonPopup<T> {
public:
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::GameObject> rewardHolder;
    engine::Handle<engine::GameObject> btnGoToChest;
    engine::Handle<engine::GameObject> btnChange;
    engine::Handle<ChestAnimation> chestAnimation;
    std::shared_ptr<ChestResultData> m_Data;

    // Completes with the player's choice when the popup closes (None when it is removed unanswered).
    static engine::Task<OpenNextAction> ShowAnimRevealAsync(const std::string& title,
                                                            std::shared_ptr<ChestResultData> data, int sortOrder);

    void ClickOk() { Close(OpenNextAction::None); }
    void ClickGoToChest() { Close(OpenNextAction::GoToChest); }
    void ClickChange() { Close(OpenNextAction::ChangeItem); }

    void OnDestroy() override { m_Answer.Abandon(); }

    // Shows the popup for the granted reward and plays the chest's opening.
    virtual void Reveal(const std::string& title, std::shared_ptr<ChestResultData> data, int sortOrder) = 0;

protected:
    void Close(OpenNextAction action) {
        this->RemovePopup();
        m_Answer.Answer(action);
    }
    // The chest's opening; its reveal event runs `onReveal` (at once when the popup has no chest).
    void PlayOpening(std::function<void()> onReveal);
    PendingAnswer<OpenNextAction> m_Answer;
};

class PopupChestOpen : public ChestRevealPopup<PopupChestOpen> {
    ENGINE_METHODS(PopupChestOpen, engine::Component, {"ClickOk", &PopupChestOpen::ClickOk},
                   {"ClickGoToChest", &PopupChestOpen::ClickGoToChest},
                   {"ClickChange", &PopupChestOpen::ClickChange})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupChestOpen";
    static constexpr const char* kName = "PopupChestOpen";
    engine::Handle<engine::GameObject> buttonHolder;
    static PopupChestOpen* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    // The lines after the chest opened: shown, popping in one after another.
    void ShowItemAfterAnim();

    void Reveal(const std::string& title, std::shared_ptr<ChestResultData> data, int sortOrder) override;
};

class PopupChestOpen2 : public ChestRevealPopup<PopupChestOpen2> {
    ENGINE_METHODS(PopupChestOpen2, engine::Component, {"ClickOk", &PopupChestOpen2::ClickOk},
                   {"ClickGoToChest", &PopupChestOpen2::ClickGoToChest},
                   {"ClickChange", &PopupChestOpen2::ClickChange}, {"ClickNext", &PopupChestOpen2::ClickNext},
                   {"ClickSkipAll", &PopupChestOpen2::ClickSkipAll})
public:
    static constexpr const char* kPath = "Prefabs/UI/Chest/PopupChestOpen2";
    static constexpr const char* kName = "PopupChestOpen2";

    engine::Handle<engine::GameObject> btnOk, btnSkipAll, btnNext;
    engine::Handle<engine::Text> txtNext, txtInfo, txtRarity;
    engine::Handle<FillBar> shardBar;

    static PopupChestOpen2* getInstance() { return SingletonPopup::getInstance(kPath, kName); }

    void ShowItemAfterAnim();
    void ClickNext();
    void ClickSkipAll();
    void ShowSummary();
    bool IsSummaryShown() const { return m_Summary; }
    size_t LinesLeft() const { return m_Queue.size(); }
    // The line on show (none before the chest opened and in the summary).
    const ItemRewardData* CurrentLine() const { return m_HasCurrent ? &m_Current : nullptr; }

    void Reveal(const std::string& title, std::shared_ptr<ChestResultData> data, int sortOrder) override;

private:
    void ShowLine(const ItemRewardData& line);
    void ShowNextCount();
    ItemReward* AddCell(const ItemRewardData& line, float popDelay);
    std::deque<ItemRewardData> m_Queue;
    ItemRewardData m_Current;
    bool m_HasCurrent = false;
    bool m_Summary = false;
};

// Sorting of reveal popups: above the screens and the header, below loading and notices.
inline constexpr int kChestRevealBaseOrder = static_cast<int>(PopupOrder::PopupShop);
