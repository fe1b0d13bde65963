/*
 * Sells the premium pass and shows battle-pass state outside the main popup. Show fills the
 * purchase popup and stores the season and the store id, which ClickPurchase then needs: the store
 * is asked first, the rules layer grants the pass, and notifications go out after the reward has
 * been shown. The home button reads the player's saved data on each update, and the completion
 * toast lists what MarkToasted lets through and restarts its own timer.
 */
#include "liveops/BattlePassPurchase.h"

#include <filesystem>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/platform/Invariant.h"
#include "engine/render/Sprite.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/ui_kit/SmallWidgets.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassScreens.h"
#include "liveops/BattlePassUtils.h"
#include "net/ErrorMgr.h"
#include "rules/OfflineLogic.h"
#include "services/MVGameLog.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

// The premium unlock line has neither amount nor icon, so it returns early. Other boosts show
// their localised name and an amount.
void BPBoostItem::SetItem(const std::string& name_code, float value) {
    if (name_code == "unlock_bp_premium") {
        hub::SetLabel(txtBoost, LanguageUtils::GetLocalizeString(name_code, "Unlock the premium reward track"));
        return;
    }
    const std::string icon = "Images/Kestrun/Boost/" + name_code;
    // Without a picture file the image keeps the sprite it already has.
    if (std::filesystem::exists(engine::Resources::FilePath(icon, ".png"))) hub::SetSprite(imgIcon, engine::Sprite::Load(icon));
    // Only energy_add, in any letter case, is shown as a plain number; other boosts go through
    // percentValue.
    const std::string amount = MyUtils::ToLower(name_code) == "energy_add" ? engine::FormatFloat(value)
                                                                           : FloatValueRound::percentValue(value);
    hub::SetLabel(txtBoost, LanguageUtils::GetLocalizeString(name_code, name_code) + ": " + amount);
}

PopupPurchaseBP* PopupPurchaseBP::getInstance() {
    return SingletonPopup<PopupPurchaseBP>::getInstance(kTemplatePath, "PopupPurchaseBP");
}

void PopupPurchaseBP::AddBoost(const std::string& name, float value) {
    if (!prefab_BPBoostItem || !boostHolder) return;
    engine::GameObject* cell = engine::Instantiate(prefab_BPBoostItem, boostHolder->GetTransform());
    if (auto* item = cell ? cell->GetComponent<BPBoostItem>() : nullptr) item->SetItem(name, value);
}

void PopupPurchaseBP::Show() {
    SingletonPopup<PopupPurchaseBP>::Show();
    auto [running, season] = BattlePassUtils::GetRunningSeason();
    // The benefits come from the season now running, while the time label below follows the season
    // stored for the player; the two can differ.
    _battlePassSeason = DBHelper::GetBPSeason(season);
    if (_battlePassSeason && _battlePassSeason->data && boostHolder) {
        // Clears the cells of an earlier Show, which would otherwise be listed twice.
        MyUtils::RemoveAllChildrenObject(boostHolder->GetTransform());
        AddBoost("unlock_bp_premium", 0);
        for (const auto& [name, value] : _battlePassSeason->data->bp_boost) AddBoost(name, value);
    }
    // ClickPurchase buys with this id, so Show has to run before it.
    iap_id = DBHelper::GetConfigString("bp_iap", "vq_bp");
    hub::SetLabel(txtPrice, HomeLinks::Get().storePrice(iap_id));
    auto gameData = DBHelper::GetGameData();
    const int own = gameData && gameData->data ? gameData->data->bp_season : 0;
    auto ownSeason = DBHelper::GetBPSeason(own);
    if (ownSeason && BattlePassUtils::IsSeasonRunning(own))
        hub::SetLabel(txtSeasonTime, LanguageUtils::GetLocalizeString("season_end_in", "Season ends in") + ":\n" +
                                         MyUtils::FormatTimeDayOrHour(MinutesUntil(ownSeason->end_date)));
    else
        hub::SetLabel(txtSeasonTime, LanguageUtils::GetLocalizeString("season_ended", "The season has ended"));
    MVGameLog::LogOpenPopupPurchaseBP();
}

void PopupPurchaseBP::ClickPurchase() {
    PopupLoading::Show("Loading");
    // The store answers later, when the popup may already be gone; the handle then tests false
    // instead of dangling.
    engine::Handle<PopupPurchaseBP> self(this);
    HomeLinks::Get().storeBuy(iap_id, [self](bool ok, const PurchaseItemData& record) {
        if (!ok) {
            PopupLoading::Hide();
            PopupMessage::Show("Purchase Failed. Please try again!", "", "OK", nullptr);
            return;
        }
        if (!self || !self->_battlePassSeason) {
            PopupLoading::Hide();
            engine::LogError("battle pass: a paid premium pass has no season row to grant");
            return;
        }
        auto response = OfflineLogic::PurchaseBPPremium(record, *self->_battlePassSeason);
        PopupLoading::Hide();
        if (!response || response->success != 1) {
            ErrorMgr::ShowError(response.get());
            return;
        }
        // The popup closes before the reward appears, and the notifications wait for the reward's
        // callback, so screens refresh only after it.
        self->RemovePopup();
        MVGameLog::LogPurchaseBP();
        HomeLinks::Get().showReward(response->data, [] {
            for (const char* name : {GameEvent::UPDATE_MONEY, GameEvent::SHOW_BP_REWARD, GameEvent::BP_UPDATE_NOTI})
                NotificationCenter::DefaultCenter()->PostNotification(nullptr, name);
        });
    });
}

void ButtonBattlePass::UpdateNoti() {
    auto gameData = DBHelper::GetGameData();
    const int level = gameData ? gameData->level : 1;
    const int show = DBHelper::GetConfigInt("bp_level_show", AchievementUtils::DEFAULT_LEVEL_SHOW);
    // With the default of 4, level 3 hides the button, level 4 shows it after that level has been
    // played at least once, and level 5 shows it regardless.
    if (level < show || (level == show && GamePlayerPrefs::GetPlayCountLevel(show) <= 0)) {
        GetGameObject()->SetActive(false);
        return;
    }
    // An earlier call may have hidden the button, so it has to be switched on again.
    GetGameObject()->SetActive(true);
    const int season = gameData && gameData->data ? gameData->data->bp_season : 0;
    MyUtils::ShowNoticeOnObject(GetGameObject(),
                                BattlePassUtils::HasPendingReward(season) || BattlePassUtils::HasPendingTask(season));
    if (!bpProgressBar) return;
    const auto track = DBHelper::GetListBPReward(season);
    if (track.empty()) return;
    const int next = BattlePassUtils::GetNextRewardIndex(track);
    // A negative index means there is no next reward, and the bar then measures against the last
    // row. With 120 tokens and a target of 150 it reads "120/150".
    const auto& target = next >= 0 ? track[static_cast<size_t>(next)] : track.back();
    const int tokens = gameData && gameData->data ? gameData->data->bp_token : 0;
    const int maximum = target ? target->token : 0;
    bpProgressBar->SetValue(tokens, maximum, std::to_string(tokens) + "/" + std::to_string(maximum));
}

// The lower-case id is the text key; the id itself shows when no text exists.
void AchievementCompleteItem::SetAchievement(const std::string& id) {
    hub::SetLabel(txtDesc, LanguageUtils::GetLocalizeString(MyUtils::ToLower(id), id));
}

PopupAchievementComplete* PopupAchievementComplete::getInstance() {
    return SingletonPopup<PopupAchievementComplete>::getInstance(kTemplatePath, "PopupAchievementComplete");
}

void PopupAchievementComplete::Show(const std::vector<std::string>& ids) {
    SingletonPopup<PopupAchievementComplete>::Show();
    if (holder) MyUtils::RemoveAllChildrenObject(holder->GetTransform());
    // MarkToasted both filters and marks, so an id listed here is not listed by a later toast
    // unless its flag is reset. Call it once per showing.
    for (const std::string& id : AchievementUtils::MarkToasted(ids)) {
        if (!prefab_item || !holder) break;
        engine::GameObject* row = engine::Instantiate(prefab_item, holder->GetTransform());
        if (auto* item = row ? row->GetComponent<AchievementCompleteItem>() : nullptr) item->SetAchievement(id);
    }
    // Drops the timer of an earlier toast. One shown at 0 s and again at 2 s closes at 5 s, not at
    // 3 s.
    CancelInvoke("AutoHide");
    Invoke("AutoHide", kShowSeconds);
}
