/*
 * Runs the season-event popup around one event record: cells draw their state from it, and the
 * popup's claim, purchase and spin handlers change it. Build loads the record and configuration,
 * then fills the check-in, shop and wheel pages. Day, milestone and shop cells report touches back
 * through callbacks, while a spin starts in ActivateSpin and finishes in a coroutine. A handler
 * checks the rules, takes payment where one is due and updates the record before it calls Grant,
 * which saves the game data and shows the reward. The held server date decides the event day until
 * a fresh one arrives.
 */
#include "liveops/SeasonEventScreens.h"

#include <algorithm>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupMessage.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "economy/OfferMgr.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "home/CurrencyPopups.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "engine/platform/Platform.h"
#include "home/ui_kit/TabWidgets.h"
#include "liveops/BLSeason.h"
#include "liveops/SeasonEventQueries.h"
#include "liveops/SeasonEventRules.h"
#include "net/APIHelper.h"
#include "engine/platform/Invariant.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"
#include "rules/RulesQueries.h"
#include "run/GameDataManager.h"
#include "services/MVGameLog.h"

namespace {
constexpr const char* kOpenCountPref = "count_open_event";
constexpr const char* kNoConnection = "No Connection found \nPlease reopen this popup after connect your device to wifi";
// These values double as tab indexes: ShowPage passes them to SetTab, and the index from
// OnTabSelected is compared with them. Reordering them without reordering the tabs would open the
// wrong page.
enum Page { PageCheckIn = 0, PageShop = 1, PageSpin = 2, PageRules = 3 };

void Shown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The offer presenter gets a raw pointer, so the caller's shared_ptr has to keep the bundle alive
// for the length of the call. The temporaries passed by the cells do, since they last until the
// full expression ends.
void ShowBundle(engine::GameObject* holder, const std::shared_ptr<OfferData>& bundle) {
    if (holder) OfferMgr::Show(bundle.get(), holder->GetTransform(), false, nullptr);
}

// The open popup's own record comes first, so a cell shows the changes the popup's handlers have
// just made to it. The database helper is asked when there is no popup, or when its Build has not
// yet set a record. The result can be null, which is why each cell tests it.
std::shared_ptr<SeasonEventData> Record() {
    PopupEventController* popup = PopupEventController::instance.Get();
    return popup && popup->_data ? popup->_data : DBHelper::GetSeasonEventData();
}

// Returns null without a template or a holder, when no instance was made, or when the instance
// carries no T component. Callers skip such a cell, so the lists of cells can be shorter than the
// tables they are built from.
template <typename T>
T* NewCell(const std::shared_ptr<engine::ObjectTemplate>& source, engine::GameObject* holder) {
    if (!source || !holder) return nullptr;
    engine::GameObject* cell = engine::Instantiate(source, holder->GetTransform());
    return cell ? cell->GetComponent<T>() : nullptr;
}
}  // namespace

// --- cells ---------------------------------------------------------------------------------------------

void ItemEventLoginReward::SynchronizeDataBase() {
    // Without a row or a record the cell is left as it was last drawn, not cleared.
    auto data = Record();
    if (!_row || !data) return;
    hub::SetLabel(txtDay, "Day " + std::to_string(_row->day));
    ShowBundle(rewardHolder.Get(), SeasonEventRules::Bundle(SeasonRewardSource::CheckIn, _row->item_reward));
    // One state drives all the marks, so at most one of the complete, lock and alert images is on.
    // A missed day shows none of them and is told apart by the ruby price in its label; complete
    // and locked days have an empty label.
    const CheckInState state = SeasonEventRules::DayState(*data, *_row);
    hub::SetShown(imgComplete, state == CheckInState::Complete);
    hub::SetShown(imgLock, state == CheckInState::Locked);
    hub::SetShown(alert, state == CheckInState::Today);
    hub::SetLabel(txtState, state == CheckInState::Today    ? "CLAIM"
                            : state == CheckInState::Missed ? std::to_string(SeasonEventRules::kMissedDayRuby) + " RUBY"
                                                            : "");
}

// The cell decides nothing about the claim: ClaimDay works out the state again from the record, so
// a touch on a complete or locked day ends there.
void ItemEventLoginReward::TouchTrigger() {
    if (onTouch) onTouch(this);
}

// The index counts from 1, in step with the day rows. A null milestone is normal: the bar has a
// point for each day, and a point without a reward hides its holder and still shows progress.
void LoginCheckPoint::SetData(std::shared_ptr<DBSeasonEventReward> milestone, int index) {
    _milestone = std::move(milestone);
    position = index;
    if (_milestone) ShowBundle(rewardHolder.Get(), SeasonEventRules::Bundle(SeasonRewardSource::Milestone, _milestone->item_reward));
    Shown(rewardHolder.Get(), _milestone != nullptr);
    Refresh();
}

void LoginCheckPoint::Refresh() {
    auto data = Record();
    if (!data) return;
    // With a login_count of 3, points 1 to 3 take the lit colour and the rest the dark one. The
    // position is compared with the number of check-ins, not with a calendar day, so a skipped day
    // does not move the bar.
    const bool lit = position <= data->login_count;
    if (imgPoint) imgPoint->SetColor(MyUtils::ParseColor(lit ? "FFD24A" : "3A4660"));
    // A point without a milestone counts as locked, which turns both the alert and the complete
    // image off.
    const MilestoneState state = _milestone ? SeasonEventRules::Milestone(*data, *_milestone) : MilestoneState::Locked;
    hub::SetShown(alert, state == MilestoneState::Claimable);
    hub::SetShown(imgComplete, state == MilestoneState::Blocked);
    if (txtDay) {
        // The day label appears only on the last lit point, so it moves along the bar as check-ins
        // are added. At a login_count of 0 no point shows it, because positions start at 1.
        hub::SetShown(txtDay, position == data->login_count);
        txtDay->SetText("Day " + std::to_string(data->login_count));
    }
}

void LoginCheckPoint::TriggerTouch() {
    if (onTouch) onTouch(this);
}

void ShopEventItem::SynchronizeDataBase() {
    auto data = Record();
    if (!_item || !data) return;
    ShowBundle(rewardHolder.Get(), SeasonEventRules::Bundle(SeasonRewardSource::Shop, _item->item_name, _item->value));
    // The remaining count may drop below zero, so the text is clamped while the block image tests
    // the raw value. A count of -1 is written like 0 and blocks the article.
    const int remaining = SeasonEventRules::ShopRemaining(*data, *_item);
    hub::SetLabel(txtPrice, std::to_string(_item->price));
    hub::SetLabel(txtRemain, SeasonEventRules::RemainingText(std::max(remaining, 0)));
    hub::SetShown(imgBlock, remaining <= 0);
}

void ShopEventItem::TouchTrigger() {
    if (onTouch) onTouch(this);
}

// The highlight is switched off here because SpinRoutine is the one that lights it. Refresh then
// sets the won mark from the record, so the record's daily reset has to come before this call.
void SpinEventItem::SetItem(std::shared_ptr<DBSeasonSpinItem> item) {
    _item = std::move(item);
    if (_item) ShowBundle(rewardHolder.Get(), SeasonEventRules::Bundle(SeasonRewardSource::Wheel, _item->item));
    hub::SetShown(imgHighlight, false);
    Refresh();
}

void SpinEventItem::Refresh() {
    auto data = Record();
    if (!_item || !_item->data || !data || !data->item_spin_check) return;
    // Using find leaves the map unchanged, and an id that is absent counts as not won. Only the
    // value 1 shows the complete image.
    auto found = data->item_spin_check->find(_item->data->id);
    hub::SetShown(imgComplete, found != data->item_spin_check->end() && found->second == 1);
}

// --- the popup -----------------------------------------------------------------------------------------

PopupEventController* PopupEventController::getInstance() {
    return SingletonPopup<PopupEventController>::getInstance(kTemplatePath, "PopupEventShop");
}

std::shared_ptr<SeasonEventData> PopupEventController::GetSeasonEventData() { return Record(); }

// The enum value indexes the array directly, so the names must stay in the order of LocationTrack:
// spin_event is 1 and gives the second name. The result labels the source of a reward in Grant and
// of a decrease in Buy.
std::string PopupEventController::LocationName(LocationTrack location) {
    static const char* const kNames[] = {"shop_event", "spin_event", "check_in_event", "refund_event_end"};
    return kNames[static_cast<int>(location)];
}

// Reads the database helper and not the popup's members, so it can run before a popup has been
// built.
void PopupEventController::CheckAlert(std::function<void(bool, const engine::DateTime&)> onComplete) {
    if (!DBHelper::GetSeasonEventData() || !DBHelper::GetEventInfo(BLSeason::Code())) {
        engine::LogError("season event: no record or no configuration for {}; the event button stays unlit",
                         BLSeason::Code());
        return;
    }
    GameDataManager::getInstance()->LoadServerTime(std::move(onComplete));
}

// Each early return leaves _built as it was and the pages unfilled. Record and configuration must
// both be present before anything else, because the page builders read them without testing again.
void PopupEventController::Build() {
    _data = DBHelper::GetSeasonEventData();
    _config = DBHelper::GetEventInfo(BLSeason::Code());
    if (!_data || !_config) {
        engine::LogError("season event: no record or no configuration for {}", BLSeason::Code());
        TriggerClose();
        return;
    }
    if (GameDataManager::getInstance()->CheckSeasonEvent() != SeasonEventStats::Available) {
        TriggerClose();
        return;
    }
    // The popup stays open behind the message and closes on OK. The callback holds a handle
    // instead of this, since the popup may be gone by the time the player answers.
    if (!engine::IsInternetReachable()) {
        engine::Handle<PopupEventController> self(this);
        PopupMessage::Show(kNoConnection, "", "OK", [self] {
            if (self) self->TriggerClose();
        });
        return;
    }
    engine::LogInfo("Event Rule: {}", _config->Rule);
    // The date already held lets the pages fill at once, without waiting for the network. If the
    // request below fails, the popup simply stays on this date.
    _today = GameDataManager::getInstance()->m_ServerTime;
    hub::SetLabel(txtTitle, BLSeason::Text("season_event_title", _config->EventName));
    hub::SetLabel(txtDates, BLSeason::Text("season_event_dates", ""));
    hub::SetLabel(txtRules, BLSeason::Text("season_event_rules", _config->Rule));
    engine::Handle<PopupEventController> self(this);
    // RequestDate runs its server-time hook before this callback, so the held time is read after
    // the hook has had its turn. The popup may have been destroyed or lost its record in the
    // meantime, hence the tests on self and _data.
    APIHelper::RequestDate([self](bool ok, int, auto reply) {
        if (!ok || !reply || reply->success <= 0 || !self || !self->_data) return;
        self->_today = GameDataManager::getInstance()->m_ServerTime;
        self->_data->previous_activate_day = self->_today.ToDbText();
        self->StoreEventDay();
        // A newer date can change which day is today, so the day cells are drawn again after
        // StoreEventDay has raised the stored day.
        for (auto& day : self->m_Days)
            if (day) day->SynchronizeDataBase();
    });
    // The builders run before ApplyTexts, because it works over the popup's objects and would miss
    // cells created later.
    BuildCheckIn();
    BuildShop();
    BuildSpin();
    StoreEventDay();
    hub::SetShown(alertShop, _data->event_item >= SeasonEventRules::kShopAlertItems);
    RefreshMoney();
    // The season's words replace the default season's over the popup, its cells included.
    BLSeason::ApplyTexts(GetGameObject());
    if (tabHolder) {
        tabHolder->OnTabSelected = [self](int page) {
            if (self) self->ShowPage(page);
        };
    }
    // The count rises only when Build has passed its checks, so an attempt that stops for lack of
    // a connection does not use up the first opening. With no stored value the count becomes 1 and
    // the rules page opens; the next time it is 2.
    const int opened = GamePlayerPrefs::GetInt(kOpenCountPref, 0) + 1;
    GamePlayerPrefs::SetInt(kOpenCountPref, opened);
    // The first opening ever explains the event; every later one starts on the check-in page.
    ShowPage(opened < 2 ? PageRules : PageCheckIn);
    _built = true;
}

// A waiting free spin lights the wheel's dot again on each showing, even if ActivateSpin had
// turned it off. The top bar is hidden here and brought back by TriggerClose, so closing by
// another path would have to restore it too.
void PopupEventController::Show() {
    SingletonPopup<PopupEventController>::Show();
    if (_data && _data->free_spin_exist > 0) hub::SetShown(alertSpin, true);
    if (UIHeader* header = UIHeader::GetIfExists()) header->Hide();
}

void PopupEventController::TriggerClose() {
    Hide();
    if (UIHeader* header = UIHeader::GetIfExists()) header->Show();
    if (SceneHome* home = SceneHome::GetInstance()) home->CheckEventStatus();
}

// Raises the stored event day to the day computed from _today and lights the check-in dot when
// that is a new day. With 3 stored and 5 computed, the dot lights and 5 is stored; a second call
// finds 5 on both sides and lights nothing. The stored day never goes down here.
void PopupEventController::StoreEventDay() {
    if (!_data || !_config) return;
    const int day = SeasonEventRules::EventDay(_today, _config->StartDate);
    if (_data->last_day_login < day) hub::SetShown(alertCheckIn, true);
    // A check-in of today's cell may have raised the stored day past the computed one.
    _data->last_day_login = std::max(_data->last_day_login, day);
}

void PopupEventController::ShowPage(int page) {
    if (tabHolder) tabHolder->SetTab(page);
    hub::SetShown(pageCheckIn, page == PageCheckIn);
    hub::SetShown(pageShop, page == PageShop);
    hub::SetShown(pageSpin, page == PageSpin);
    hub::SetShown(pageRules, page == PageRules);
    // StoreEventDay may light the check-in dot, so the dot is hidden after it: opening the page
    // counts as having seen it. The cells are drawn last, against the day just stored.
    if (page == PageCheckIn) {
        StoreEventDay();
        hub::SetShown(alertCheckIn, false);
        for (auto& day : m_Days)
            if (day) day->SynchronizeDataBase();
    }
}

void PopupEventController::RefreshMoney() {
    auto gameData = DBHelper::GetGameData();
    if (_data) hub::SetLabel(txtEventItem, std::to_string(_data->event_item));
    if (gameData) hub::SetLabel(txtRuby, std::to_string(gameData->ruby));
}

// Clears the old cells first, so building again does not double them. List 0 holds the days and
// list 1 the milestones; each day row gives one day cell and one point on the bar.
void PopupEventController::BuildCheckIn() {
    if (_GroupDailyLogin) MyUtils::RemoveAllChildrenObject(_GroupDailyLogin->GetTransform());
    if (_GroupCheckPoint) MyUtils::RemoveAllChildrenObject(_GroupCheckPoint->GetTransform());
    m_Days.clear();
    m_Points.clear();
    const auto milestones = DBHelper::GetListHalloweenReward(1);
    engine::Handle<PopupEventController> self(this);
    int position = 0;
    for (const auto& row : DBHelper::GetListHalloweenReward(0)) {
        if (!row) continue;
        // Counts every non-null row, even when its cell cannot be created, so the points keep
        // their place along the bar.
        ++position;
        if (auto* cell = NewCell<ItemEventLoginReward>(prefab_DayCell, _GroupDailyLogin.Get())) {
            cell->_row = row;
            cell->onTouch = [self](ItemEventLoginReward* c) {
                if (self) self->ClaimDay(c);
            };
            m_Days.emplace_back(cell);
        }
        // Milestones are matched by day number and the first match wins. A milestone whose day has
        // no row in the day list gets no point.
        auto milestone = std::find_if(milestones.begin(), milestones.end(),
                                      [&row](const auto& m) { return m && m->day == row->day; });
        if (auto* point = NewCell<LoginCheckPoint>(prefab_CheckPoint, _GroupCheckPoint.Get())) {
            point->onTouch = [self](LoginCheckPoint* p) {
                if (self) self->ClaimMilestone(p);
            };
            point->SetData(milestone != milestones.end() ? *milestone : nullptr, position);
            m_Points.emplace_back(point);
        }
    }
    // The points were drawn by SetData while the loop ran, whereas the day cells only received
    // their row, so they are drawn here.
    for (auto& day : m_Days)
        if (day) day->SynchronizeDataBase();
}

void PopupEventController::RefreshCheckPoints() {
    for (auto& point : m_Points)
        if (point) point->Refresh();
}

// The last step of each claim, purchase and spin. The caller must have changed the event record
// already, so that the change is in place when the save happens. Without game data or a bundle
// nothing is granted or saved.
void PopupEventController::Grant(const std::shared_ptr<OfferData>& bundle, LocationTrack location) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !bundle) return;
    auto reward = OfflineLogic::GetReward(bundle.get(), *gameData, LocationName(location));
    // The record and the reward's equipment are kept before the reveal, so closing the game there loses nothing,
    // and they go to the server with the grant: the next load of the player's data would otherwise bring back
    // the record as it was (the day unclaimed, the prize not won, the items not bought) and undo the grant.
    DBHelper::SaveGameData(gameData);
    if (reward && reward->equipments) DBHelper::AddNewItems<DBPlayerEquipmentItem>(reward->equipments.get());
    if (reward) TaskCreator::UpdateReward(*reward);
    // The reveal comes after the saves, and the money labels are refreshed even when no reward
    // came back.
    HomeLinks::Get().showReward(reward, nullptr);
    RefreshMoney();
}

void PopupEventController::ClaimDay(ItemEventLoginReward* cell) {
    if (!cell || !cell->_row || !_data) return;
    const DBSeasonEventReward& row = *cell->_row;
    const CheckInState state = SeasonEventRules::DayState(*_data, row);
    // Only today's day and a missed one can go on: today is free, a missed day costs ruby. With
    // too little ruby the purchase popup opens and the day stays unclaimed, so the player touches
    // the cell again after buying.
    if (state == CheckInState::Complete || state == CheckInState::Locked) return;
    auto gameData = DBHelper::GetGameData();
    if (!gameData) return;
    if (state == CheckInState::Missed) {
        if (gameData->ruby < SeasonEventRules::kMissedDayRuby) {
            if (PopupBuyRuby* popup = PopupBuyRuby::getInstance()) popup->Show(SeasonEventRules::kMissedDayRuby);
            return;
        }
        DBHelper::DecreaseRuby(*gameData, SeasonEventRules::kMissedDayRuby, "buy_dailylogin");
    }
    LogData log;
    log.Set("type", state == CheckInState::Missed ? "ruby" : "free");
    log.Set("day", row.day);
    // Days late: claiming day 3 while the stored event day is 5 logs 2. This is read before
    // RecordCheckIn, which may raise the stored day.
    log.Set("delay_day", _data->last_day_login - row.day);
    MVGameLog::LogEvent("event_check_in", &log);
    SeasonEventRules::RecordCheckIn(*_data, row);
    hub::SetShown(alertCheckIn, false);
    // The reward uses the row, while the cell and the whole bar are redrawn from the changed
    // record afterwards. All points are refreshed because one more check-in can move the label and
    // light another point.
    Grant(SeasonEventRules::Bundle(SeasonRewardSource::CheckIn, row.item_reward), check_in_event);
    cell->SynchronizeDataBase();
    RefreshCheckPoints();
}

void PopupEventController::ClaimMilestone(LoginCheckPoint* point) {
    if (!point || !point->_milestone || !_data) return;
    // The state is worked out again at touch time, so points that are locked, blocked or without a
    // milestone do nothing. The claim mark is then set under the reward's id, ahead of Grant and
    // its save.
    if (SeasonEventRules::Milestone(*_data, *point->_milestone) != MilestoneState::Claimable) return;
    (*_data->daily_login_check_point)[point->_milestone->reward_id] = 1;
    LogData log;
    log.Set("day", point->_milestone->day);
    MVGameLog::LogEvent("event_check_in_milestone", &log);
    Grant(SeasonEventRules::Bundle(SeasonRewardSource::Milestone, point->_milestone->item_reward), check_in_event);
    point->Refresh();
}

// Null rows and cells that could not be made are skipped. Each article receives its row before it
// is drawn, since drawing without one does nothing.
void PopupEventController::BuildShop() {
    if (_GroupShop) MyUtils::RemoveAllChildrenObject(_GroupShop->GetTransform());
    m_Articles.clear();
    engine::Handle<PopupEventController> self(this);
    for (const auto& item : DBHelper::GetList<DBSeasonShopItem>()) {
        auto* article = item ? NewCell<ShopEventItem>(prefab_ShopItem, _GroupShop.Get()) : nullptr;
        if (!article) continue;
        article->_item = item;
        article->onTouch = [self](ShopEventItem* a) {
            if (self) self->Buy(a);
        };
        article->SynchronizeDataBase();
        m_Articles.emplace_back(article);
    }
}

void PopupEventController::Buy(ShopEventItem* article) {
    if (!article || !article->_item || !_data) return;
    const DBSeasonShopItem& item = *article->_item;
    // A sold-out article is refused before the price is looked at, so the player is not told to
    // collect more items for something that cannot be bought.
    if (SeasonEventRules::ShopRemaining(*_data, item) <= 0) return;
    // The message names the shortfall: with 50 items and a price of 80 it asks for 30 more.
    // Nothing has been changed at this point.
    if (_data->event_item < item.price) {
        PopupMessage::Show("You need " + std::to_string(item.price - _data->event_item) + " more to buy this.",
                           "Not enough", "OK", nullptr);
        return;
    }
    // The balance is kept before the deduction because the tracking entry carries both sides: 50
    // before, a change of 30 and 20 after.
    const int before = _data->event_item;
    _data->event_item -= item.price;
    GameTracking::TrackAssetDecrease(DBHelper::GetGameData().get(), "event_item", LocationName(shop_event),
                                     {{"value_change", std::to_string(item.price)},
                                      {"value_after", std::to_string(_data->event_item)},
                                      {"value_before", std::to_string(before)}});
    // Purchases are counted under the numeric form of the item code. The count goes up before
    // Grant, and the article is redrawn afterwards so its remaining number and block image follow
    // the new count.
    int id = 0;
    engine::TryParseInt(item.item_code, id);
    (*_data->item_shop_check)[id] += 1;
    Grant(SeasonEventRules::Bundle(SeasonRewardSource::Shop, item.item_name, item.value), shop_event);
    article->SynchronizeDataBase();
    hub::SetShown(alertShop, _data->event_item >= SeasonEventRules::kShopAlertItems);
}

// Works in two passes: the cells are created and the item ids collected, then the daily reset runs
// on the record, and only then does SetItem draw the won marks. Drawing in the first pass would
// show marks from before the reset.
void PopupEventController::BuildSpin() {
    if (_GroupSpin) MyUtils::RemoveAllChildrenObject(_GroupSpin->GetTransform());
    m_Cells.clear();
    std::vector<int> ids;
    for (const auto& item : DBHelper::GetList<DBSeasonSpinItem>()) {
        if (!item || !item->data) continue;
        // The id is taken before the cell is made, so the reset covers an item even if its cell
        // could not be created.
        ids.push_back(item->data->id);
        if (auto* cell = NewCell<SpinEventItem>(prefab_SpinItem, _GroupSpin.Get())) {
            cell->_item = item;
            m_Cells.emplace_back(cell);
        }
    }
    if (SeasonEventRules::ResetDailySpin(*_data, SeasonEventRules::SpinDay(_today, _config->StartDate), ids))
        hub::SetShown(alertSpin, true);
    if (_data->free_spin_exist == 1) hub::SetShown(alertSpin, true);
    for (auto& cell : m_Cells)
        if (cell) cell->SetItem(cell->_item);
    // The button reads as free in two cases: a free spin is waiting, or the current price is zero
    // or lower. Otherwise it shows the ruby price.
    hub::SetLabel(txtSpinPrice, _data->free_spin_exist > 0 || _data->current_spin_price <= 0
                                    ? "Free"
                                    : std::to_string(_data->current_spin_price));
}

// The _spinning flag turns away presses while the highlight is running. The order below matters:
// open cells, then payment, then the record, then the draw, so a refused spin leaves ruby, spin
// count and price untouched.
void PopupEventController::ActivateSpin() {
    if (_spinning || !_data) return;
    hub::SetShown(alertSpin, false);
    // The candidates keep the order of m_Cells, because SpinRoutine uses the draw's result as an
    // index into m_Cells.
    std::vector<SeasonEventRules::WheelCell> cells;
    for (auto& cell : m_Cells)
        if (cell && cell->_item && cell->_item->data)
            cells.push_back({cell->_item->data->id, cell->_item->rate, cell->_item->data->drop_after});
    // A cell is open unless its id is marked 1. The lookup with [] adds a missing id with the
    // value 0, which counts as open, and a record without the map leaves all cells open.
    const bool anyOpen = std::any_of(cells.begin(), cells.end(), [this](const auto& c) {
        return !_data->item_spin_check || (*_data->item_spin_check)[c.id] != 1;
    });
    if (!anyOpen) {
        PopupMessage::Show("You have used up all of your spin chances, come back tomorrow for more.", "Out of spins!",
                           "OK", nullptr);
        return;
    }
    LogData log;
    log.Set("spin_type", _data->current_spin_price <= 0 ? "free" : "ruby");
    log.Set("spin_cout", _data->spin_time);
    MVGameLog::LogEvent("event_spin_click", &log);
    const int price = _data->current_spin_price;
    // Ruby is taken only when no free spin is waiting. A price of 0 goes through the same branch
    // and takes nothing; with 40 ruby and a price of 100 the purchase popup is asked for the
    // missing 60.
    if (_data->free_spin_exist <= 0 && price >= 0) {
        auto gameData = DBHelper::GetGameData();
        if (!gameData) return;
        if (gameData->ruby < price) {
            if (PopupBuyRuby* popup = PopupBuyRuby::getInstance()) popup->Show(static_cast<int>(price - gameData->ruby));
            return;
        }
        DBHelper::DecreaseRuby(*gameData, price, "buySpin");
        RefreshMoney();
    }
    // The click was logged with the old count and the spin itself is logged with the new one. The
    // next price is asked for after the increment, so the rule sees this spin as already made, and
    // the free spin is used up whether or not it was needed.
    _data->spin_time += 1;
    log.Set("spin_cout", _data->spin_time);
    MVGameLog::LogEvent("event_spin", &log);
    _data->current_spin_price = SeasonEventRules::NextSpinPrice(*_data);
    _data->free_spin_exist = 0;
    hub::SetLabel(txtSpinPrice, std::to_string(_data->current_spin_price));
    const int gift = SeasonEventRules::Draw(*_data, cells, [](int low, int high) { return RulesQueries::RandomInt(low, high); });
    if (gift < 0) return;
    // Set before the coroutine starts, so no second spin can begin between the two. SpinRoutine
    // clears it after its final pause.
    _spinning = true;
    StartCoroutine(SpinRoutine(gift));
}

// The highlight steps along the ring of cells that were unlocked when the spin started, from the first of
// them, slowing down from 0.3 s a step (x0.9, down to 0.1 s); once 4.5 s have passed (1 s with a single
// unlocked cell) it stops on the drawn cell and the gift follows 0.5 s later.
engine::Routine PopupEventController::SpinRoutine(int gift) {
    std::vector<size_t> ring;
    // Cells won earlier are left out of the ring. The drawn cell is kept whatever its mark says,
    // because the loop below can end only on it.
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        SpinEventItem* cell = m_Cells[i].Get();
        const bool won = cell && cell->_item && cell->_item->data && _data->item_spin_check &&
                         static_cast<size_t>(gift) != i && (*_data->item_spin_check)[cell->_item->data->id] == 1;
        if (cell && !won) ring.push_back(i);
    }
    if (ring.empty()) ring.push_back(static_cast<size_t>(gift));
    const float total = ring.size() == 1 ? 1.0f : 4.5f;
    float step = 0.3f, elapsed = 0;
    size_t position = 0;
    size_t at = ring[0];
    auto light = [this](size_t index) {
        for (size_t i = 0; i < m_Cells.size(); ++i)
            if (m_Cells[i]) hub::SetShown(m_Cells[i]->imgHighlight, i == index);
    };
    // Both conditions must be met to stop. The waits run 0.3, 0.27, 0.243 and so on, reaching the
    // 0.1 floor at the twelfth, so 4.5 s takes 36 waits. In a ring of 8 that leaves the highlight
    // at place 4 (36 % 8); a gift at place 6 needs two more steps.
    while (elapsed < total || at != static_cast<size_t>(gift)) {
        light(at);
        co_await engine::WaitForSeconds(step);
        elapsed += step;
        step = std::max(step * 0.9f, 0.1f);
        position = (position + 1) % ring.size();
        at = ring[position];
    }
    light(at);
    co_await engine::WaitForSeconds(0.5f);
    _spinning = false;
    SpinEventItem* cell = m_Cells[static_cast<size_t>(gift)].Get();
    if (!cell || !cell->_item) co_return;
    auto bundle = SeasonEventRules::Bundle(SeasonRewardSource::Wheel, cell->_item->item);
    // A prize that includes a spin gives the free spin back and cancels this spin's count: 3
    // became 4 at the start and returns to 3. This happens before Grant, like the other record
    // changes.
    if (bundle->spin > 0) {
        _data->free_spin_exist = 1;
        _data->spin_time -= 1;
        hub::SetShown(alertSpin, true);
    }
    Grant(bundle, spin_event);
    // The won mark appears only now, after the reveal was requested, so the highlight does not
    // give the result away early. The price label is written again because the prize may have
    // added a free spin.
    cell->Refresh();
    hub::SetLabel(txtSpinPrice, _data->free_spin_exist > 0 ? "Free" : std::to_string(_data->current_spin_price));
}

void PopupEventController::FreeCandy() {
    if (_data) _data->event_item += 500;
    RefreshMoney();
}

// Only the handles and templates are listed as fields. Rows, callbacks, positions and the cell
// lists are left out, since the builders set them at run time. A new widget member needs a line
// here as well as its declaration.
void RegisterSeasonEventComponents() {
    engine::RegisterComponent<ItemEventLoginReward>("ItemEventLoginReward")
        .Field("txtDay", &ItemEventLoginReward::txtDay)
        .Field("txtState", &ItemEventLoginReward::txtState)
        .Field("rewardHolder", &ItemEventLoginReward::rewardHolder)
        .Field("imgComplete", &ItemEventLoginReward::imgComplete)
        .Field("imgLock", &ItemEventLoginReward::imgLock)
        .Field("alert", &ItemEventLoginReward::alert);
    engine::RegisterComponent<LoginCheckPoint>("LoginCheckPoint")
        .Field("txtDay", &LoginCheckPoint::txtDay)
        .Field("imgPoint", &LoginCheckPoint::imgPoint)
        .Field("rewardHolder", &LoginCheckPoint::rewardHolder)
        .Field("imgComplete", &LoginCheckPoint::imgComplete)
        .Field("alert", &LoginCheckPoint::alert);
    engine::RegisterComponent<ShopEventItem>("ShopEventItem")
        .Field("txtPrice", &ShopEventItem::txtPrice)
        .Field("txtRemain", &ShopEventItem::txtRemain)
        .Field("rewardHolder", &ShopEventItem::rewardHolder)
        .Field("imgBlock", &ShopEventItem::imgBlock);
    engine::RegisterComponent<SpinEventItem>("SpinEventItem")
        .Field("rewardHolder", &SpinEventItem::rewardHolder)
        .Field("imgComplete", &SpinEventItem::imgComplete)
        .Field("imgHighlight", &SpinEventItem::imgHighlight);
    engine::RegisterComponent<PopupEventController>("PopupEventController")
        .Field("tabHolder", &PopupEventController::tabHolder)
        .Field("pageCheckIn", &PopupEventController::pageCheckIn)
        .Field("pageShop", &PopupEventController::pageShop)
        .Field("pageSpin", &PopupEventController::pageSpin)
        .Field("pageRules", &PopupEventController::pageRules)
        .Field("alertCheckIn", &PopupEventController::alertCheckIn)
        .Field("alertShop", &PopupEventController::alertShop)
        .Field("alertSpin", &PopupEventController::alertSpin)
        .Field("_GroupDailyLogin", &PopupEventController::_GroupDailyLogin)
        .Field("_GroupCheckPoint", &PopupEventController::_GroupCheckPoint)
        .Field("_GroupShop", &PopupEventController::_GroupShop)
        .Field("_GroupSpin", &PopupEventController::_GroupSpin)
        .Field("prefab_DayCell", &PopupEventController::prefab_DayCell)
        .Field("prefab_CheckPoint", &PopupEventController::prefab_CheckPoint)
        .Field("prefab_ShopItem", &PopupEventController::prefab_ShopItem)
        .Field("prefab_SpinItem", &PopupEventController::prefab_SpinItem)
        .Field("txtTitle", &PopupEventController::txtTitle)
        .Field("txtDates", &PopupEventController::txtDates)
        .Field("txtEventItem", &PopupEventController::txtEventItem)
        .Field("txtRuby", &PopupEventController::txtRuby)
        .Field("txtSpinPrice", &PopupEventController::txtSpinPrice)
        .Field("txtRules", &PopupEventController::txtRules);
}
