/*
 * Drives four home-screen popups: a gift for returning players, a chest opened after an ad,
 * config-driven notices and a seven-day gift calendar. Show or UpdateItem stores the offer, box,
 * notice or day index in the popup, and the click handlers work from that stored state, so they
 * must run afterwards. Gifts are claimed through OfflineLogic and its result is presented by
 * RewardShower. Handlers that wait for an ad or an animation hold an engine handle to the popup
 * and test it before touching the popup again. Closing posts a GameEvent for the rest of the home
 * screen.
 */
#include "economy/HomeGifts.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/GameEvent.h"
#include "app/ActionUtils.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "data/tables/NoticeTables.h"
#include "data/tables/RewardTables.h"
#include "economy/GachaBoxItem.h"
#include "economy/GachaManager.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/RewardShower.h"
#include "net/ErrorMgr.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"
#include "services/analytics/MVGameLogCode.h"
#include "services/remote_config/MyFirebase.h"
#include "services/segments/UserSegmentUtils.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {

void Post(const char* name) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, name); }

void RefreshHeader() {
    if (UIHeader* header = UIHeader::getInstance()) header->UpdateUI();
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Cuts whitespace at both ends. The unsigned char parameter matters because isspace is undefined
// for negative char values, which non-ASCII bytes can be. For blank text the first erase empties
// the string and the second does nothing.
std::string Trim(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Keeps empty parts: "a;;b" gives "a", "" and "b", and empty text gives one empty part. Callers
// must skip the blanks themselves.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// --- comeback -------------------------------------------------------------------------------------------------

bool ComebackUtils::CheckComeback() {
    // The old stamp has to be read before the new one is written below, or the absence would
    // always measure as zero. Without a stamp, as on a first start, the answer is false.
    std::optional<engine::DateTime> last = GamePlayerPrefs::GetDate(kLastPlayPref);
    engine::DateTime now = engine::DateTime::Now();
    bool back = false;
    if (last) {
        int away = MyUtils::ParseTime(DBHelper::GetConfigString(kTimeConfig, kDefaultTime));
        // The parsed setting is compared as minutes and the bound is inclusive: with a setting of
        // 1440, an absence of exactly 1440 minutes counts as a comeback.
        back = (now - *last).TotalMinutes() >= away;
    }
    // Written whatever the answer, so asking has a side effect: a second call measures from this
    // one and normally says false. Keep the first result instead of asking again.
    GamePlayerPrefs::SetDate(kLastPlayPref, now);
    return back;
}

// Never null, though the bundle may be empty. "Ruby:100; KeyWood:1;" splits into "Ruby:100", "
// KeyWood:1" and "": the second is trimmed, the third skipped. An item that GetBPOffer does not
// recognise is logged and the remaining ones still count.
std::shared_ptr<OfferData> ComebackUtils::RewardOffer(const std::string& rewardText) {
    auto offer = std::make_shared<OfferData>();
    for (const std::string& item : SplitOn(rewardText, ';')) {
        std::string trimmed = Trim(item);
        if (trimmed.empty()) continue;
        if (auto part = GachaManager::GetBPOffer(trimmed)) offer->AddOffer(part.get());
        else engine::LogWarning("comeback: reward item \"{}\" names nothing", trimmed);
    }
    return offer;
}

// With an empty reward setting the popup never opens, yet the close event is still posted, so a
// listener waiting for it is not left hanging. Otherwise the offer built here is the one Receive
// grants.
void PopupComebackGift::Show() {
    std::string reward = DBHelper::GetConfigString(ComebackUtils::kRewardConfig, ComebackUtils::kDefaultReward);
    if (reward.empty()) {
        ClosePopup();
        return;
    }
    SingletonPopup::Show();
    offerData = ComebackUtils::RewardOffer(reward);
    if (rewardHolder) OfferMgr::Show(offerData.get(), rewardHolder->GetTransform(), false, nullptr);
}

void PopupComebackGift::ClickReceive() { Receive(); }

// The reward is granted and saved before the animation is awaited, so quitting during the
// animation does not lose it. The popup may be destroyed in the meantime, hence the handle test
// before closing.
engine::Task<void> PopupComebackGift::Receive() {
    engine::Handle<PopupComebackGift> self(this);
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !offerData) {
        ClosePopup();
        co_return;
    }
    auto reward = OfflineLogic::GetReward(offerData.get(), *gameData, "comeback_gift");
    DBHelper::SaveGameData(gameData);
    RefreshHeader();
    co_await RewardShower(reward, true).ShowReward();
    if (self) self->ClosePopup();
}

void PopupComebackGift::ClosePopup() {
    RemovePopup();
    Post(GameEvent::EVENT_CLOSE_COMEBACK_GIFT);
}

// --- the start chest -------------------------------------------------------------------------------------------

void PopupStartChest::Show() {
    SingletonPopup::Show();
    gachaBox = DBHelper::GetConfigString(kBoxConfig, kDefaultBox);
    if (itemGachaBox) itemGachaBox->ShowGachaBox(gachaBox);
    MVGameLog::LogEvent(MVGameLogCode::show_start_chest, nullptr);
}

// The ad reports back later, possibly after the popup has gone. The chest opens only if the ad
// reports success and the popup still exists.
void PopupStartChest::ClickWatchAd() {
    engine::Handle<PopupStartChest> self(this);
    MVAdUtils::ShowAds(kAdPlace, [self](bool ok) {
        if (ok && self) self->Open();
    }, nullptr);
}

// Opens the box chosen by Show. A failed reply shows its error and leaves the popup open, so the
// player can try again. Money listeners, tracking and the mediation mark run after the reward
// display and do not depend on the popup still being there; only the closing does.
engine::Task<void> PopupStartChest::Open() {
    engine::Handle<PopupStartChest> self(this);
    auto reply = OfflineLogic::GetRewardGacha(gachaBox, "start_chest");
    if (!reply || reply->success <= 0 || !reply->data) {
        ErrorMgr::ShowError(reply.get());
        co_return;
    }
    co_await RewardShower(reply->data, true).ShowReward();
    Post(GameEvent::UPDATE_MONEY);
    GameTracking::TrackRewardAds(DBHelper::GetGameData().get(), "start_chest");
    MediationUtils::SetMediationDone("RewardMenuChest");
    if (self) self->ClosePopup();
}

void PopupStartChest::ClosePopup() {
    RemovePopup();
    Post(GameEvent::EVENT_CLOSE_START_CHEST);
}

// --- home notices ----------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<DBHomeNotice>>& PopupHomeNotice::Notices() {
    // Loaded once per run and returned by reference, so all callers share the same rows.
    static std::vector<std::shared_ptr<DBHomeNotice>> rows;
    static bool loaded = false;
    if (loaded) return rows;
    // Set before the load, so a missing or broken file is not read again on each call; the list
    // simply stays empty.
    loaded = true;
    auto file = engine::Resources::Load<engine::TextAsset>(kNoticesResource);
    if (!file) return rows;
    // Exceptions are switched off: a syntax error yields a discarded value, which is not an array
    // and so ends in the error branch below.
    OrderedJson list = OrderedJson::parse(file->text, nullptr, false);
    if (!list.is_array()) {
        engine::LogError("home notices: {} is not a list of rows", file->path);
        return rows;
    }
    for (const OrderedJson& item : list) {
        if (!item.is_object()) {
            engine::LogError("home notices: a row of {} is no object", file->path);
            continue;
        }
        auto row = std::make_shared<DBHomeNotice>();
        DBHomeNotice::Table().FromJson(item, *row);
        if (!row->data) {
            engine::LogError("home notices: notice {} of {} has no data", row->notice_id, file->path);
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

// A notice must pass every test: level, earlier click, platform and segment. The level bounds are
// inclusive, so 3 to 10 admits 3 and 10 but not 11, and missing game data counts as level 0.
bool PopupHomeNotice::CanShowNotice(const DBHomeNotice& notice, const DBGameData* gameData, const DBPlayer*) {
    if (!notice.data) return false;
    const HomeNoticeData& data = *notice.data;
    int level = gameData ? gameData->level : 0;
    if (level < data.level_min || level > data.level_max) return false;
    std::string segment;
    try {
        segment = UserSegmentUtils::GetUserSegment(gameData);
    } catch (const std::exception& e) {
        // A broken segment filter must not hide the home screen: the notice then matches "all" only.
        engine::LogError("home notice {}: no user segment ({})", notice.notice_id, e.what());
    }
    // Only notices with the check flag disappear after a click; the counter is the one ClickAction
    // writes under the same key. Changing the key or a notice_id makes clicked notices appear
    // again.
    if (data.check && GamePlayerPrefs::GetInt(kClickPref + std::to_string(notice.notice_id), 0) > 0) return false;
    if (!data.platform.empty() && data.platform != "all" && data.platform != MyUtils::GetCurrentRuntimePlatform())
        return false;
    return data.segment == "all" || data.segment == segment;
}

std::vector<std::shared_ptr<DBHomeNotice>> PopupHomeNotice::getListActiveNotice() {
    std::vector<std::shared_ptr<DBHomeNotice>> list;
    auto gameData = DBHelper::GetGameData();
    auto player = DBHelper::GetPlayer();
    for (const auto& notice : Notices()) {
        if (!notice) continue;
        bool show = CanShowNotice(*notice, gameData.get(), player.get());
        engine::LogInfo("home notice {}: {}", notice->notice_id, show ? "shown" : "filtered");
        if (show) list.push_back(notice);
    }
    return list;
}

// Does no filtering of its own; getListActiveNotice is where the conditions are applied. The
// notice is kept for ClickAction.
void PopupHomeNotice::Show(std::shared_ptr<DBHomeNotice> notice) {
    if (!notice) return;
    SingletonPopup::Show();
    currentNotice = notice;
    SetText(title, notice->getTitle().value_or(""));
    SetText(desc, notice->getDesc().value_or(""));
    // A notice without data is drawn from default values. This object must live as long as the
    // reference below, which may point to it.
    const HomeNoticeData empty;
    const HomeNoticeData& data = notice->data ? *notice->data : empty;
    SetText(txtBtnAction, LanguageUtils::GetLocalizeString(data.action_name, data.action_name));
    if (imgIcon) GameUtils::LoadHomeNoticeIcon(imgIcon.Get(), data.img);
    SetText(txtNote, data.note);
    MVGameLog::ShowHomeNotice(notice->notice_id);
    SetActive(bg, data.custom_bg == 0);
}

// The click is recorded before the action runs and whatever its type, so it counts even if the
// target cannot be reached. A "url" leaves the popup open, while "go_to" closes it only when the
// move is possible.
void PopupHomeNotice::ClickAction() {
    if (!currentNotice) return;
    MVGameLog::ClickHomeNotice(currentNotice->notice_id);
    GamePlayerPrefs::SetInt(kClickPref + std::to_string(currentNotice->notice_id), 1);
    if (currentNotice->action_type == "url") {
        engine::OpenUrl(currentNotice->action);
    } else if (currentNotice->action_type == "go_to") {
        if (ActionUtils::CanGoTo(currentNotice->action)) {
            ActionUtils::DoGoTo(currentNotice->action);
            RemovePopup();
        }
    }
}

void PopupHomeNotice::ClickHidePopup() {
    Post(GameEvent::EVENT_CLOSE_NOTICE);
    RemovePopup();
}

// --- the weekly gift -------------------------------------------------------------------------------------------

bool PopupWeeklyGift::CheckAndShow(bool) {
    // Never opens anything: it hides a popup that is open and answers false. Present relies on
    // this to close the calendar after a claim.
    if (instance) instance->Hide();
    return false;
}

// No map, no entry for the day and an entry of 0 all mean unclaimed. Using find keeps the lookup
// from adding entries.
bool PopupWeeklyGift::HasCheck(const DailyGiftData& gift, int day) {
    if (!gift.check) return false;
    auto found = gift.check->find(day);
    return found != gift.check->end() && found->second > 0;
}

// Creates the map only when it is absent, so days already marked survive. Marking a day twice
// changes nothing, and saving is left to the caller.
void PopupWeeklyGift::SetCheck(DailyGiftData& gift, int day) {
    if (!gift.check) gift.check = std::map<int, int>{};
    (*gift.check)[day] = 1;
}

// Starts a new week from today with no day claimed. The game data keeps this same object, not a
// copy, so later changes through the caller's pointer reach it too. Without game data the object
// is still reset but nothing is saved.
void PopupWeeklyGift::ResetWeeklyGift(std::shared_ptr<DailyGiftData> gift) {
    if (!gift) return;
    gift->first_day = engine::DateTime::Today();
    gift->last_day = gift->first_day;
    gift->check = std::map<int, int>{};
    auto gameData = DBHelper::GetGameData();
    if (gameData && gameData->data) {
        gameData->data->daily_gift = gift;
        DBHelper::SaveGameData(gameData);
    }
}

// dayIndex is a position in the configured list and is set by UpdateItem. Null means today has no
// row, which callers treat as nothing to claim.
std::shared_ptr<DBDailyGift> PopupWeeklyGift::TodayRow() const {
    auto rows = DBHelper::GetDailyGiftConfig(WEEKLY_GIFT_TYPE);
    if (dayIndex < 0 || dayIndex >= static_cast<int>(rows.size())) return nullptr;
    return rows[dayIndex];
}

// dayIndex must be set before TodayRow is called. Cells look up claims by position but the button
// uses the row's day, so rows need to be listed in order with day equal to position, from 0. The
// shortest of seven, the cells and the rows limits the loop: five rows fill five cells.
void PopupWeeklyGift::UpdateItem(int today, engine::DateTime nextDay) {
    dayIndex = today;
    auto rows = DBHelper::GetDailyGiftConfig(WEEKLY_GIFT_TYPE);
    auto gift = DBHelper::GetPlayerDailyGift();
    auto todayRow = TodayRow();
    for (int i = 0; i < 7 && i < static_cast<int>(listGiftItems.size()) && i < static_cast<int>(rows.size()); ++i) {
        if (listGiftItems[i] && rows[i]) listGiftItems[i]->SetUp(*rows[i], i, today, HasCheck(*gift, i), nextDay, false);
    }
    SetImgReceive(todayRow && !HasCheck(*gift, todayRow->day));
}

// The inactive look is only a look: the button then reads "ok" and ClickReceive closes the popup.
// The ad button needs both a claimable day and a remote value above 0; the default of 0 keeps it
// hidden.
void PopupWeeklyGift::SetImgReceive(bool isActive) {
    if (btnReceive) {
        const char* sprite = isActive ? "btn_yellow" : "btn_disable_long";
        hub::SetSprite(btnReceive, GameUtils::LoadImage(sprite, std::string("Images/UI/") + sprite));
    }
    SetText(receiveText, MyUtils::ToUpper(LanguageUtils::GetLocalizeString(isActive ? "claim" : "ok", isActive ? "claim" : "ok")));
    SetActive(btnWatchAd, isActive && MyFirebase::GetRemoteConfigInt(kDoubleKey, 0) > 0);
}

// Checks the claim again at click time, so an already claimed day just closes the popup. The
// callback captures the row, so the log names the day that was claimed even if dayIndex moves on.
// The header is refreshed even when the popup has gone.
void PopupWeeklyGift::ClickReceive(bool x2) {
    auto row = TodayRow();
    auto gift = DBHelper::GetPlayerDailyGift();
    if (!row || HasCheck(*gift, row->day)) {
        ClickHidePopup();
        return;
    }
    engine::Handle<PopupWeeklyGift> self(this);
    OfflineLogic::ClaimDailyGift(*row, x2, [self, row](std::shared_ptr<OfflineLogic::ClaimDailyGiftResponse> reply) {
        if (!reply || reply->success <= 0 || !reply->data) {
            ErrorMgr::ShowError(reply.get());
            if (self) self->ClickHidePopup();
            return;
        }
        RefreshHeader();
        if (self) self->Present(reply->data, row);
    });
}

// Both pointers are taken by value because the coroutine outlives the call: its own copies keep
// the reward and row alive across the await, where references could dangle.
engine::Task<void> PopupWeeklyGift::Present(std::shared_ptr<DataServices::API::Response::BaseRewardData> reward,
                                            std::shared_ptr<DBDailyGift> row) {
    co_await RewardShower(std::move(reward), true).ShowReward();
    LogData data{{"day", row->day}, {"type", row->type}};
    MVGameLog::LogEvent(MVGameLogCode::receive_weekly_gift, &data);
    CheckAndShow(false);
}

// Without a row for today no ad is started, so nobody watches one for nothing. Afterwards
// ClickReceive looks up the row and claim state afresh.
void PopupWeeklyGift::ClickWatchAdX2() {
    auto row = TodayRow();
    if (!row) return;
    LogData data{{"day", row->day}, {"type", row->type}};
    engine::Handle<PopupWeeklyGift> self(this);
    MVAdUtils::ShowAds(kDoubleKey, [self](bool ok) {
        if (ok && self) self->ClickReceive(true);
    }, &data);
}

void PopupWeeklyGift::ClickHidePopup() {
    Post(GameEvent::EVENT_CLOSE_WEEKLY_GIFT);
    RemovePopup();
}

// Picks one of three backgrounds. With today at 2, an unclaimed day 1 is missed and gets bg_prev
// and a dimmed icon; a claimed day 1 gets bg_next with the check mark; day 2 gets bg_current; day
// 4 gets bg_next with a lock.
void WeeklyGiftItem::SetUp(const DBDailyGift& row, int index, int todayIndex, bool claimed, engine::DateTime next, bool) {
    nextDay = next;
    dayIndex = index;
    SetActive(hightlight_today, row.day == todayIndex);
    bool missed = index < todayIndex && !claimed;
    SetActive(bg_prev, missed);
    SetActive(bg_current, row.day == todayIndex);
    SetActive(bg_next, !missed && row.day != todayIndex);
    LoadIcon(index, missed);
    ShowCheckReceive(claimed);
    // Days count from 0 in the data and from 1 on screen.
    SetText(txtDayIndex, MyUtils::ToUpper(LanguageUtils::GetLocalizeString("day", "day")) + " " + std::to_string(row.day + 1));
    ShowLock(index > todayIndex);
    // The bundle is built only to read its gold and ruby amounts for display; nothing is granted
    // here.
    auto offer = GachaManager::GetListBPOffer(row.rewards);
    int gold = offer ? offer->gold : 0;
    int ruby = offer ? offer->ruby : 0;
    SetActive(itemGold, gold > 0);
    SetActive(itemRuby, ruby > 0);
    SetText(txtGold, std::to_string(gold));
    SetText(txtRuby, std::to_string(ruby));
    std::string extra = Trim(row.extra);
    if (txtExtra) {
        txtExtra->GetGameObject()->SetActive(!extra.empty());
        txtExtra->SetText(extra);
    }
}

// Icon names count from 1, so index 0 loads "img_reward_day1". The colour is set in both cases
// because a cell set up again would otherwise keep the dimmed tint of a missed day.
void WeeklyGiftItem::LoadIcon(int index, bool missed) {
    if (!icon) return;
    std::string name = "img_reward_day" + std::to_string(index + 1);
    hub::SetSprite(icon, GameUtils::LoadImage(name, "Images/DailyReward/" + name));
    icon->SetColor(missed ? engine::Color(0.5f, 0.5f, 0.5f, 0.8f) : engine::Color());
}

void WeeklyGiftItem::ShowCheckReceive(bool show) { SetActive(check_received, show); }
void WeeklyGiftItem::ShowLock(bool show) { SetActive(icon_lock, show); }
