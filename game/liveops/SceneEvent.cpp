/*
 * Draws the event dungeons and the hero row, starts and recharges events, claims their room
 * achievements and refunds an interrupted run. The scene loads the player's data first; the answer
 * then starts the event list, which asks for the date before it builds its cells, and fills the
 * hero row. A cell keeps its event and the chosen difficulty and hands both back through
 * callbacks, so starting and recharging happen in the scene and not in the cell. Answers may come
 * after a scene or cell is gone, so the callbacks that touch one hold an engine handle and test it
 * first. Successful claims, recharges and refunds post UPDATE_MONEY.
 */
#include "liveops/SceneEvent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBGameData.h"
#include "economy/GachaManager.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/SmallWidgets.h"
#include "data/ItemRewardData.h"
#include "data/DataEvents.h"
#include "engine/core/Transform.h"
#include "hero/HeroModelQueries.h"
#include "data/OfferData.h"
#include "liveops/AchievementUtils.h"
#include "net/APIHelper.h"
#include "net/ErrorMgr.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/RunModel.h"
#include "services/remote_config/MyFirebase.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
// Error codes of the rules layer that get a toast of their own in Play and Recharge; other codes
// go to ErrorMgr.
constexpr int kNoAttemptLeft = 1600;
constexpr int kNoRechargeLeft = 1602;
constexpr float kToastSeconds = 1.5f;

std::string Localized(const std::string& code, const std::string& fallback) {
    return LanguageUtils::GetLocalizeString(code, fallback);
}

// What an event achievement grants: the content of the box its reward code names, else the code read as
// a reward string.
std::shared_ptr<OfferData> RewardOf(const DBAchievement& achievement) {
    // The item count is tested too, so a box that is found but empty does not hide a code that can
    // be read as a reward string.
    auto box = GachaManager::GetMaxRewardGachaBox(achievement.gachabox);
    if (box && box->CountItems() > 0) return box;
    return GachaManager::GetBPOffer(achievement.gachabox);
}

// The flying counter of a reward line; None for kinds and element ids that have none.
CountType CounterOf(const ItemRewardData& line) {
    switch (static_cast<RewardType>(line.type)) {
        case RewardType::gold: return CountType::Gold;
        case RewardType::exp: return CountType::EXP;
        case RewardType::ruby: return CountType::Ruby;
        case RewardType::stamina: return CountType::Stamina;
        case RewardType::medal: return CountType::Medal;
        case RewardType::bp_token: return CountType::BattlePassToken;
        // Elements share one reward type, so the item id picks the counter. Ids 0 to 3 and 1000
        // have one; an id such as 4 gives None, and DoAnimReward then starts no animation.
        case RewardType::element:
            switch (line.itemId) {
                case 0: return CountType::Element0;
                case 1: return CountType::Element1;
                case 2: return CountType::Element2;
                case 3: return CountType::Element3;
                case 1000: return CountType::Element1000;
                default: return CountType::None;
            }
        default: return CountType::None;
    }
}

// Stamina of type 1 is compared with the cost; with another type any cost passes. Missing game
// data or a missing stamina record counts as unable to pay. With type 1 and a value of 5, a cost
// of 5 passes and 6 does not. The answer colours the price in the cell and does not block
// ClickPlay.
bool CanPayStamina(int cost) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !gameData->stamina) return false;
    return gameData->stamina->type != 1 || gameData->stamina->value >= cost;
}
}  // namespace

// --- one achievement row -------------------------------------------------------------------------------

void EventAchievement::SetAchievement(std::shared_ptr<DBAchievement> achievement) {
    // A null achievement is stored as well, so DoAnimReward later finds nothing to animate; the
    // labels then stay as they are.
    _achievement = std::move(achievement);
    if (!_achievement) return;
    hub::SetLabel(txtTitle, Localized("room", "Room") + " " + std::to_string(_achievement->value));
    if (itemReward) {
        // The row shows the first line of what the achievement grants.
        auto lines = OfferData::GetListItemRewardData(RewardOf(*_achievement).get());
        // Cut down only when there is more than one line: resize(1) on an empty list would add a
        // blank reward.
        if (lines.size() > 1) lines.resize(1);
        OfferMgr::Show(lines, itemReward->GetTransform(), false, nullptr);
    }
    // The mark is read by achievement id whenever a row is built, so a row made anew after a
    // change of difficulty shows the stored state.
    hub::SetShown(imgCheck, AchievementUtils::GetAchievementComplete(_achievement->achieveId));
}

// Run by ClaimReached after a successful claim. The mark is set before the early returns, so a row
// whose reward has no flying counter still shows as claimed.
void EventAchievement::DoAnimReward() {
    hub::SetShown(imgCheck, true);
    if (!_achievement || !itemReward) return;
    const auto lines = OfferData::GetListItemRewardData(RewardOf(*_achievement).get());
    if (lines.empty()) return;
    // The first line alone flies, the same one the row displays.
    const CountType counter = CounterOf(lines.front());
    if (counter == CountType::None) return;
    if (CountFXManager* fx = CountFXManager::getInstance())
        fx->StartCountFX(itemReward->GetComponent<engine::RectTransform>(), counter, lines.front().count);
}

// --- one event cell ------------------------------------------------------------------------------------

void ItemEvent::OnEnable() { NotificationCenter::DefaultCenter()->AddObserver(this, "OnUpdateStamina"); }

// Undoes the registration made in OnEnable; the name has to be the same in both, or the cell would
// stay registered while disabled.
void ItemEvent::OnDisable() { NotificationCenter::DefaultCenter()->RemoveObserver(this, "OnUpdateStamina"); }

// Fills the cell in an order that matters: the daily reset is checked before ShowDailyCap reads
// the attempts, and the difficulty is settled before ShowDifficulty draws what depends on it.
void ItemEvent::SetEvent(std::shared_ptr<DBEvent> event) {
    // The day's key goes to the server with the reset: the next player-data load replaces the device's
    // game data with the server's, and without the key there it would reset the day's attempts again.
    if (EventUtils::CheckResetEvent()) TaskCreator::PushGameData("", 0, {}, false, false);
    _dbEvent = std::move(event);
    if (!_dbEvent) return;
    const DBEvent& e = *_dbEvent;
    hub::SetLabel(txtName, Localized(e.name_code, e.name_code));
    hub::SetLabel(txtDesc, Localized(e.name_code + "_desc", ""));
    ShowElement();
    OnUpdateStamina();
    ShowTime(EventUtils::GetEventAvailable(e));
    // Holds the stored difficulty between 0 and difficult - 1: with 3 difficulties a stored 5
    // becomes 2. The inner max keeps the upper bound at 0 when the event states 0 difficulties,
    // because std::clamp needs a lower bound that is not above the upper one.
    _eventDifficult = std::clamp(EventUtils::GetEventDiff(e), 0, std::max(e.difficult - 1, 0));
    ShowDifficulty();
}

// Needs _dbEvent, which SetEvent has checked. An event without data, or whose v_effect is not
// positive, hides the whole layout and leaves its texts untouched.
void ItemEvent::ShowElement() {
    const DBEVentData* data = _dbEvent->data.get();
    const bool bonus = data && data->v_effect > 0;
    hub::SetShown(layoutEnemyVulnerability, bonus);
    if (!bonus) return;
    std::string text = Localized("event_hero_type", "Hero Element: {0}\nAttack: {1}");
    const std::string element = MyUtils::ToUpper(Localized("element_" + std::to_string(data->enemy_v), ""));
    text = hub::FormatOne(text, element);
    // FormatOne takes a single argument, so the percentage is put in by hand. A translation
    // without {1} is shown without the percentage.
    const size_t at = text.find("{1}");
    if (at != std::string::npos) text.replace(at, 3, DoubleValueRound::percentValue(data->v_effect));
    hub::SetLabel(txtHeroType, text);
    // Without its icon the element line keeps only its text, not a blank square.
    auto icon = GameUtils::LoadElementIcon(data->enemy_v);
    if (icon) hub::SetSprite(imgElementType, icon);
    if (imgElementType) imgElementType->GetGameObject()->SetActive(icon != nullptr);
}

// Runs from SetEvent and again on each stamina notification, which keeps the price's colour in
// step with the player's stamina. The cell listens from OnEnable on, possibly before it has an
// event, hence the null test.
void ItemEvent::OnUpdateStamina() {
    if (!_dbEvent || !txtStamina) return;
    txtStamina->SetText(std::to_string(_dbEvent->stamina));
    txtStamina->SetColor(MyUtils::GetPriceColor(CanPayStamina(_dbEvent->stamina)));
}

// Counts down to the end of a running window, or to the start of one that is not running. The
// minutes are cut to a whole number and held at 0: 90.7 minutes give 90, and a moment already past
// gives 0. The text is drawn once per SetEvent and does not tick by itself.
void ItemEvent::ShowTime(const EventWindow& window) {
    const engine::DateTime now = EventUtils::ServerNow();
    const double minutes = ((window.running ? window.end : window.start) - now).TotalMinutes();
    const std::string left = MyUtils::FormatTimeDayOrHour(std::max(0, static_cast<int>(minutes)));
    hub::SetLabel(txtTimeStart, hub::FormatOne(window.running ? Localized("end_in", "Ends in {0}")
                                                              : Localized("start_in", "Starts in {0}"),
                                               left));
    hub::SetShown(uiBottom, window.running);
    hub::SetShown(bottomLock, !window.running);
    hub::SetShown(bgLock, !window.running);
    // Hidden in both states, since ShowDailyCap offers the recharge elsewhere.
    hub::SetShown(uiBottomRecharge, false);
    if (window.running) ShowDailyCap();
}

void ItemEvent::ShowDailyCap() {
    // GetAttemp counts the attempts used. A cap of 3 with 2 used leaves 1; 4 used would give -1
    // and is held at 0, which the tests for exactly 0 below rely on.
    const int left = std::max(_dbEvent->daily_cap - EventUtils::GetAttemp(*_dbEvent), 0);
    hub::SetLabel(txtDailyCap, hub::FormatOne(Localized("event_daily_cap", "Attempts left today: {0}"),
                                              std::to_string(left)));
    hub::SetShown(layoutBtnPlay, left > 0);
    hub::SetShown(layoutMaxTry, left == 0);
    // With no attempt left the recharge is offered inside the max-tries layout, priced in ruby.
    if (left == 0) hub::SetLabel(txtRechargePrice, std::to_string(_dbEvent->recharge_price));
}

// Redraws what depends on the difficulty: its name, the possible rewards and the achievement rows.
// SetEvent and ClickDifficult call it, both with _dbEvent set and the new difficulty already in
// _eventDifficult.
void ItemEvent::ShowDifficulty() {
    hub::SetLabel(txtDifficult, EventUtils::GetDifficultString(_eventDifficult));
    if (pRewardHolder) {
        auto bundle = EventUtils::GetEventPossibleReward(*_dbEvent, _eventDifficult);
        OfferMgr::Show(bundle.get(), pRewardHolder->GetTransform(), true, nullptr);
    }
    if (!achievementHolder) return;
    // The row objects and the list of handles are emptied together, so listEventAchievements holds
    // rows of the difficulty on show and ClaimReached does not walk older ones.
    MyUtils::RemoveAllChildrenObject(achievementHolder->GetTransform());
    listEventAchievements.clear();
    for (const auto& achievement : EventUtils::GetEventAchievements(*_dbEvent, _eventDifficult)) {
        if (!prefab_EventAchievement) break;
        engine::GameObject* row = engine::Instantiate(prefab_EventAchievement, achievementHolder->GetTransform());
        auto* item = row ? row->GetComponent<EventAchievement>() : nullptr;
        if (!item) continue;
        item->SetAchievement(achievement);
        listEventAchievements.emplace_back(item);
    }
}

void ItemEvent::ClickDifficult() {
    if (!_dbEvent) return;
    _eventDifficult = EventUtils::NextDifficulty(*_dbEvent, _eventDifficult);
    // Stored before the redraw, because SetEvent reads the difficulty back through GetEventDiff
    // when the list is rebuilt, for instance after a recharge.
    EventUtils::SetEventDiff(*_dbEvent, _eventDifficult);
    ShowDifficulty();
}

// Passes the event and difficulty to the scene. Neither stamina nor attempts are checked here:
// StartEvent decides, and Play shows its error code.
void ItemEvent::ClickPlay() {
    if (ClickPlayAction && _dbEvent) ClickPlayAction(_dbEvent, _eventDifficult);
}

void ItemEvent::ClickRecharge() {
    if (ClickActionRecharge && _dbEvent) ClickActionRecharge(_dbEvent);
}

void ItemEvent::CheckAchievements() {
    engine::Handle<ItemEvent> self(this);
    // The lambda captures nothing and takes the handle as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would stay in the temporary closure, which is gone
    // when the routine resumes. The handle is tested after the wait because the cell may have been
    // removed in that half second.
    StartCoroutine([](engine::Handle<ItemEvent> cell) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5f);
        if (cell) cell->ClaimReached();
    }(self));
}

void ItemEvent::ClaimReached() {
    if (!_dbEvent) return;
    auto reached = EventUtils::CheckEventAchievementSuccess(*_dbEvent);
    if (reached.empty()) return;
    // The callback keeps its own copy of this list, so the claimed achievements are still at hand
    // when the answer arrives.
    std::vector<std::shared_ptr<DBAchievement>> list(reached.begin(), reached.end());
    engine::Handle<ItemEvent> self(this);
    OfflineLogic::GetEventAchievement(list, [self, list](auto response) {
        if (!response || response->success != 1 || !self) return;
        // The claim covers every difficulty, but rows exist for the one on show, so achievements
        // of the others are granted without an animation. Rows are matched by pointer: this relies
        // on EventUtils giving out the same DBAchievement objects here and in ShowDifficulty.
        for (auto& row : self->listEventAchievements)
            if (row && std::find(list.begin(), list.end(), row->_achievement) != list.end()) row->DoAnimReward();
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::UPDATE_MONEY);
    });
}

// --- the hero row --------------------------------------------------------------------------------------

void EventHeroCell::SetHero(std::shared_ptr<HeroModel> hero) {
    _hero = std::move(hero);
    if (!_hero) return;
    // A hero without a display name is shown by its name code.
    hub::SetLabel(txtName, _hero->GetName().empty() ? _hero->m_NameCode : _hero->GetName());
    // A locked hero gets an empty level text, which also clears the level left in a reused cell.
    hub::SetLabel(txtLevel, _hero->m_IsUnlock ? "Lv " + std::to_string(_hero->m_Level) : "");
    hub::SetSprite(imgAvatar, GameUtils::LoadHeroAva(GameUtils::HeroClassName(_hero->m_HeroClass), _hero->m_NameCode));
    hub::SetShown(locked, !_hero->m_IsUnlock);
}

void EventHeroCell::ShowSelected(bool on) { hub::SetShown(selected, on); }

void EventHeroCell::ClickHero() {
    if (onClick) onClick(this);
}

// Fills existing cells in order, creates those that are lacking, hides the surplus and then
// settles the selection. It draws the selection without saving it; SelectHero is what stores a
// choice.
void SceneEvent::LoadHeroes(const std::string& selectedId) {
    if (!m_GridHeroesList || !m_PrefabItemHero) return;
    std::string chosen = selectedId;
    if (chosen.empty())
        if (auto current = DBHelper::GetCurrentHero()) chosen = current->m_PlayerHeroUId;
    const auto heroes = DBHelper::GetAllPlayersHeroModels();
    engine::Handle<SceneEvent> self(this);
    int fresh = 0;
    for (size_t i = 0; i < heroes.size(); ++i) {
        EventHeroCell* cell = i < m_ListItemHeroes.size() ? m_ListItemHeroes[i].Get() : nullptr;
        if (!cell) {
            engine::GameObject* object = engine::Instantiate(m_PrefabItemHero, m_GridHeroesList->GetTransform());
            cell = object ? object->GetComponent<EventHeroCell>() : nullptr;
            if (!cell) {
                engine::LogError("SceneEvent: the hero cell template lacks its component");
                return;
            }
            m_ListItemHeroes.emplace_back(cell);
            // New cells come in one after another.
            if (auto* show = object->GetComponent<AnimShowUI>()) show->m_DelayAnim = 0.1f * static_cast<float>(fresh);
            // Created cells alone are counted, so on a first load the third cell waits 0.2 s,
            // while reused cells get no new delay.
            ++fresh;
        }
        cell->GetGameObject()->SetActive(true);
        cell->onClick = [self](EventHeroCell* c) {
            if (self) self->SelectHero(c);
        };
        cell->SetHero(heroes[i]);
    }
    // With 10 cells from before and 7 heroes now, cells 7 to 9 are hidden and not destroyed, ready
    // for a later load.
    for (size_t i = heroes.size(); i < m_ListItemHeroes.size(); ++i)
        if (m_ListItemHeroes[i]) m_ListItemHeroes[i]->GetGameObject()->SetActive(false);
    // The selection is searched in steps, each taken only if the one before found nothing. The
    // loops stop at heroes.size(), because hidden cells beyond it still hold the hero of an
    // earlier load.
    EventHeroCell* pick = nullptr;
    for (size_t i = 0; i < heroes.size() && i < m_ListItemHeroes.size(); ++i) {
        EventHeroCell* cell = m_ListItemHeroes[i].Get();
        if (!cell || !cell->_hero) continue;
        if (!chosen.empty() && cell->_hero->m_PlayerHeroUId == chosen) pick = cell;
    }
    for (size_t i = 0; !pick && i < heroes.size() && i < m_ListItemHeroes.size(); ++i)
        if (m_ListItemHeroes[i] && m_ListItemHeroes[i]->_hero && m_ListItemHeroes[i]->_hero->m_IsUnlock)
            pick = m_ListItemHeroes[i].Get();
    // With no unlocked hero at all, the first cell gets the frame although it is locked.
    if (!pick && !m_ListItemHeroes.empty() && !heroes.empty()) pick = m_ListItemHeroes.front().Get();
    for (size_t i = 0; i < heroes.size() && i < m_ListItemHeroes.size(); ++i)
        if (m_ListItemHeroes[i]) m_ListItemHeroes[i]->ShowSelected(m_ListItemHeroes[i].Get() == pick);
}

void SceneEvent::SelectHero(EventHeroCell* cell) {
    if (!cell || !cell->_hero) return;
    // A locked hero changes neither the saved choice nor the frame.
    if (!cell->_hero->m_IsUnlock) {
        hub::ShowToast(Localized("hero_lock", "Unlock this hero first"), kToastSeconds);
        return;
    }
    // The first call fetches the handler and the second runs it with the hero's id. The frames are
    // moved after that.
    DataEvents::SaveChosenHeroId()(cell->_hero->m_PlayerHeroUId);
    for (auto& other : m_ListItemHeroes)
        if (other) other->ShowSelected(other.Get() == cell);
}

// --- the scene -----------------------------------------------------------------------------------------

void SceneEvent::Open(const std::string& nameCode) {
    // Static, so the name outlives the change of scene. It has to be set before the load, as
    // ShowEvents looks it up once the new scene has its cells.
    CurrentEventNameCode = nameCode;
    SceneConfig::LoadScene(SceneConfig::SCENE_EVENT, true);
}

void SceneEvent::ClickBack() { SceneHome::Open("event"); }

void SceneEvent::Start() {
    MyScene::Start();
    engine::Handle<SceneEvent> self(this);
    if (UIHeader* header = UIHeader::getInstance()) {
        header->Show();
        header->ShowOnlyMoney();
        header->ShowTitle(HeaderTitleModel(Localized("event", "EVENTS"), [self] {
            if (self) self->ClickBack();
        }));
    }
    // Clears what the holder starts with, so the list is empty while the data loads.
    if (eventHolder) MyUtils::RemoveAllChildrenObject(eventHolder->GetTransform());
    PopupLoading::Show("Loading");
    // The events and heroes are read from the player's data, so both wait for this answer. The
    // loading popup is hidden before the test, so a failed answer does not leave it standing.
    APIHelper::LoadPlayerData([self](bool ok, int, auto) {
        PopupLoading::Hide();
        if (!ok || !self) return;
        self->LoadEvents();
        self->LoadHeroes();
        self->_internetHelper.Init(MyFirebase::GetRemoteConfigInt("EVENT_REQUIRE_INTERNET", 1), nullptr);
    });
}

// Runs on arrival, after a recharge and on a retry. Each successful run rebuilds the whole list.
void SceneEvent::LoadEvents() {
    PopupLoading::Show("Loading");
    engine::Handle<SceneEvent> self(this);
    APIHelper::RequestDate([self](bool ok, int, auto reply) {
        PopupLoading::Hide();
        if (!self) return;
        if (ok && reply && reply->success > 0) {
            self->ShowEvents();
            return;
        }
        ErrorMgr::ShowWithRetry(
            reply.get(),
            [self] {
                // The retry finds the method by its text name one second later, so the string has
                // to match the entry in ENGINE_METHODS.
                if (self) self->Invoke("LoadEvents", 1.0f);
            },
            [] { SceneHome::Open("event"); });
    });
}

// Builds the list from scratch, so handles to earlier cells must not be kept; dictItemEvent is
// emptied and refilled along with the objects.
void SceneEvent::ShowEvents() {
    if (!eventHolder || !prefab_ItemEvent) {
        engine::LogError("SceneEvent: the event list or its cell template is missing");
        return;
    }
    MyUtils::RemoveAllChildrenObject(eventHolder->GetTransform());
    dictItemEvent.clear();
    auto events = DBHelper::GetListEvents();
    // A copy is sorted, which leaves the order of the stored events alone. The stable sort keeps
    // events that CompareEvent ranks equal in their stored order.
    std::vector<std::shared_ptr<DBEvent>> sorted(events.begin(), events.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a && b && EventUtils::CompareEvent(*a, *b); });
    engine::Handle<SceneEvent> self(this);
    for (const auto& event : sorted) {
        if (!event) continue;
        engine::GameObject* cell = engine::Instantiate(prefab_ItemEvent, eventHolder->GetTransform());
        auto* item = cell ? cell->GetComponent<ItemEvent>() : nullptr;
        if (!item) continue;
        item->ClickPlayAction = [self](auto e, int difficulty) {
            if (self) self->Play(std::move(e), difficulty);
        };
        item->ClickActionRecharge = [self](auto e) {
            if (self) self->Recharge(std::move(e));
        };
        item->SetEvent(event);
        dictItemEvent[event->name_code] = item;
    }
    // The event named on arrival is the one checked for reached achievements; an empty name checks
    // none. The name is not cleared, so a rebuild after a recharge checks it again.
    auto arrived = dictItemEvent.find(CurrentEventNameCode);
    if (!CurrentEventNameCode.empty() && arrived != dictItemEvent.end() && arrived->second)
        arrived->second->CheckAchievements();
    // SetEvent may have reset the day's attempts while the cells were built, so the game data is
    // saved after the loop, once for all of them.
    DBHelper::PersitGameData();
}

void SceneEvent::Play(std::shared_ptr<DBEvent> event, int difficulty) {
    PopupLoading::Show("Loading");
    // The callback shares ownership of the event until the answer comes. It holds no scene handle
    // because it uses nothing of the scene.
    OfflineLogic::StartEvent(*event, difficulty, [event, difficulty](auto response) {
        PopupLoading::Hide();
        if (response && response->success == 1) {
            GameDataManager* run = GameDataManager::getInstance();
            // The run manager is switched to this event before openStoryMode, so the run starts
            // with the event and difficulty in place.
            run->IS_PLAY_SAVED_MISSION = false;
            run->SetupEventMode(event, static_cast<EventDifficult>(difficulty));
            HomeLinks::Get().openStoryMode(false);
            return;
        }
        // No response at all becomes code 0 and goes to ErrorMgr like the other codes without a
        // toast.
        const int code = response ? response->error_code : 0;
        if (code == kNoAttemptLeft)
            hub::ShowToast(Localized("no_attempt_left", "No attempt left today"), kToastSeconds);
        else
            ErrorMgr::ShowErrorCode(code);
    });
}

// RechargeEvent returns its answer directly, so there is no callback here. On success the list is
// rebuilt, which reads the attempts and the recharge price again.
void SceneEvent::Recharge(std::shared_ptr<DBEvent> event) {
    auto response = OfflineLogic::RechargeEvent(*event);
    if (response && response->success == 1) {
        LoadEvents();
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::UPDATE_MONEY);
        return;
    }
    if (response && response->error_code == kNoRechargeLeft)
        hub::ShowToast(Localized("no_recharge_left", "No recharge left today"), kToastSeconds);
    else
        ErrorMgr::ShowError(response.get());
}

// --- the refund ----------------------------------------------------------------------------------------

PopupRefundEvent* PopupRefundEvent::getInstance() {
    return SingletonPopup<PopupRefundEvent>::getInstance(kTemplatePath, "PopupRefundEvent");
}

// Figures of 0 or less are skipped. A null event still gives back rubies and revives, but no
// stamina, and the result is then 0.
int PopupRefundEvent::Refund(int reviveRuby, int reviveCount, const DBEvent* event) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) return 0;
    if (reviveRuby > 0) DBHelper::IncreaseRuby(*gameData, reviveRuby, "refund_event");
    if (reviveCount > 0) gameData->revive += reviveCount;
    int given = 0;
    if (event && gameData->stamina && gameData->stamina->type == 1) {
        const int before = gameData->stamina->value;
        // Tops up to the maximum without lowering a value already above it. With 18 held, 5 to
        // return and a maximum of 20, the value becomes 20 and 2 is reported. With 25 held the
        // limit is 25, so nothing changes and 0 is reported; without the inner max the player
        // would lose 5.
        gameData->stamina->value = std::min(before + event->stamina, std::max(before, GameUtils::GetMaxStamina()));
        given = gameData->stamina->value - before;
    }
    DBHelper::SaveGameData(gameData);
    return given;
}

void PopupRefundEvent::ClickOK() {
    GameDataManager* run = GameDataManager::getInstance();
    run->IS_PLAY_SAVED_MISSION = false;
    std::shared_ptr<DBEvent> event;
    if (run->m_CurRunModel) {
        // The last argument turns exceptions off: unreadable text gives a discarded value, which
        // is not an object. The refund then goes on without an event. is_object is tested again
        // below before the iterator is used.
        const auto save = nlohmann::ordered_json::parse(run->m_CurRunModel->client_data, nullptr, false);
        const auto code = save.is_object() ? save.find("event_name_code") : save.end();
        if (save.is_object() && code != save.end() && code->is_string())
            event = DBHelper::GetEventByNameCode(code->get<std::string>());
    }
    // The event may still be null here, also when its name code is not found; Refund allows for
    // that.
    Refund(run->m_ReviveRuby, run->m_ReviveCount, event.get());
    // The refund is the player's once the server holds it: the next load of the player's data would undo
    // a refund kept only on the device.
    TaskCreator::PushGameData("refund_event", 0, nullptr, false, false);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::UPDATE_MONEY);
    RemovePopup();
}
