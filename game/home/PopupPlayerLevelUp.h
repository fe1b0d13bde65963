#pragma once
// Celebrates a new account level: the level, the logo animation, the chest opening, the level-up sound
// and the level's rewards. OpenAsync completes when the player presses OK (false when the popup went
// away without it).
#include <functional>
#include <memory>

#include "app/Singleton.h"
#include "economy/ChestAnimation.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/PendingAnswer.h"

struct OfferData;

class PopupPlayerLevelUp : public SingletonPopup<PopupPlayerLevelUp> {
    ENGINE_METHODS(PopupPlayerLevelUp, engine::Component, {"ClickOk", &PopupPlayerLevelUp::ClickOk},
                   {"ShowIdle", &PopupPlayerLevelUp::ShowIdle})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupPlayerLevelUp";
    static constexpr const char* kName = "PopupPlayerLevelUp";

    std::shared_ptr<OfferData> m_Rewards;
    std::function<void()> actionNext;
    engine::Handle<engine::Text> txtLevelUp, txtUnlockRoom;
    engine::Handle<LogoAnim> logoAnim;
    engine::Handle<engine::GameObject> listRewardHolder;
    engine::Handle<ChestAnimation> chestAnimation;

    static PopupPlayerLevelUp* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    static engine::Task<bool> OpenAsync(int level, std::shared_ptr<OfferData> rewards);
    // Opens it for a level the server granted; nothing waits for the player.
    static void OpenForNewLevel(int level, std::shared_ptr<OfferData> rewards);

    using SingletonPopup::Show;
    void Show(std::function<void()> nextAction, int level, std::shared_ptr<OfferData> rewards);
    void ShowIdle();
    void ClickOk();

    void Start() override;
    void OnDestroy() override { m_Answer.Abandon(); }

private:
    PendingAnswer<bool> m_Answer;
};
