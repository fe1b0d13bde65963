#pragma once
// The reveal popups that show what a grant gave: the title, one reward cell per line and the buttons
// that end the reveal (OK; go to the chest screen unless the caller disabled it; change the item when
// offered). The two forms differ only in their templates (the second plays the chest opening first).
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "economy/ChestAnimation.h"
#include "economy/ChestResultData.h"
#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/PendingAnswer.h"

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

protected:
    void Reveal(const std::string& title, std::shared_ptr<ChestResultData> data, int sortOrder);
    void Close(OpenNextAction action) {
        this->RemovePopup();
        m_Answer.Answer(action);
    }
    PendingAnswer<OpenNextAction> m_Answer;
};

class PopupChestOpen : public ChestRevealPopup<PopupChestOpen> {
    ENGINE_METHODS(PopupChestOpen, engine::Component, {"ClickOk", &PopupChestOpen::ClickOk},
                   {"ClickGoToChest", &PopupChestOpen::ClickGoToChest},
                   {"ClickChange", &PopupChestOpen::ClickChange})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupChestOpen";
    static constexpr const char* kName = "PopupChestOpen";
    static PopupChestOpen* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
};

class PopupChestOpen2 : public ChestRevealPopup<PopupChestOpen2> {
    ENGINE_METHODS(PopupChestOpen2, engine::Component, {"ClickOk", &PopupChestOpen2::ClickOk},
                   {"ClickGoToChest", &PopupChestOpen2::ClickGoToChest},
                   {"ClickChange", &PopupChestOpen2::ClickChange})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupChestOpen2";
    static constexpr const char* kName = "PopupChestOpen2";
    static PopupChestOpen2* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
};

// Sorting of reveal popups: above the screens and the header, below loading and notices.
inline constexpr int kChestRevealBaseOrder = static_cast<int>(PopupOrder::PopupShop);
