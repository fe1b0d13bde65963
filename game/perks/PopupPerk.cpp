/*
 * Presents perk offers that stop the hero until a perk is taken or the offer is closed. Show
 * freezes the hero and calls the virtual UpdatePrice and LoadPerks, so the variants for run start,
 * level up, angel, advert and testing differ mainly in the draw they use and the buttons they
 * show. LoadPerks fills m_ListPerks and ends in UpdateUI, which turns the list into widgets. A
 * choice passes through DoApplyPerk to the run state, and Hide releases the hero again. The redraw
 * count kept here limits redraws and sets the ruby price.
 */
#include "perks/PopupPerk.h"

#include <cmath>

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SoundConfig.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "home/ui_kit/AnimHelpers.h"
#include "hero/HeroController.h"
#include "net/ErrorMgr.h"
#include "perks/ItemPerk.h"
#include "perks/PerkUtils.h"
#include "perks/UIApplyPerkInGame.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/SceneStoryMode.h"
#include "run_ui/GuideText.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"
#include "services/remote_config/MyFirebase.h"

namespace {
// Null when no run is in play; Show then refuses to open and FreezeHero does nothing.
HeroController* Hero() {
    InGameManager* manager = InGameManager::getInstance();
    return manager && manager->m_Hero ? manager->m_Hero.Get() : nullptr;
}

void PlayBuySound() {
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundBuy();
}

// Missing game data counts as level 0, which fails the level conditions at their default values.
int AccountLevel() {
    auto gameData = DBHelper::GetGameData();
    return gameData ? gameData->level : 0;
}

void CountRewardAdvert(const std::string& place) {
    auto gameData = DBHelper::GetGameData();
    GameTracking::TrackRewardAds(gameData.get(), place);
}

LogData CountReroll(int count) {
    LogData data;
    data.Set("count_reroll", LogValue(count));
    return data;
}
}  // namespace

// ---------------------------------------------------------------- the base offer

void PopupPerk::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int PopupPerk::RunWorld() {
    return GameDataManager::getInstance()->m_CurWorld;
}

// The room's own world decides the weights of a level-up draw; without a current room the run's
// world stands in.
int PopupPerk::RoomWorld() {
    const auto& room = GameDataManager::getInstance()->m_CurMission;
    return room ? room->m_WorldID : RunWorld();
}

void PopupPerk::LoadPrefabs() {
    if (!m_PrefabItemPerk) m_PrefabItemPerk = PerkUtils::ItemPerkTemplate();
}

// Show and Hide call this as a pair. Control and body type change together: a static body is not
// moved by forces, so a frozen hero is not pushed about during the offer.
void PopupPerk::FreezeHero(bool frozen) {
    HeroController* hero = Hero();
    if (!hero) return;
    if (frozen) {
        hero->StopControl();
    } else {
        hero->StartControl();
    }
    if (hero->m_RigidBody)
        hero->m_RigidBody->SetBodyType(frozen ? engine::BodyType::Static : engine::BodyType::Dynamic);
    // Freezing stops the hero's routines, among them a respawn under way (a fall into a chasm as the room's
    // last enemy dies): the hero comes back at its respawn point instead of staying in the pit.
    if (!frozen && hero->m_WaitRespawn) hero->DoRespawnEnd(false);
}

void PopupPerk::Show(std::function<void()> onShow, std::function<void()> onHide,
                     std::function<void(const PerkPtr&)> onSelectPerk) {
    if (GuideText* guide = GuideText::GetIfExists()) guide->ForceHideGuideText();
    UIApplyPerkInGame::ForceHide();
    // The guide text and the banner are hidden even when the offer cannot open. In that case the
    // callbacks are not stored and the hero is not frozen.
    if (!Hero() || !SceneStoryMode::GetInstance()) return;
    GetGameObject()->SetActive(true);
    m_OnShow = std::move(onShow);
    m_OnHide = std::move(onHide);
    m_OnSelectPerk = std::move(onSelectPerk);
    FreezeHero(true);
    // Info display and redraw count are reset before UpdatePrice and LoadPerks, which read them;
    // otherwise a new offer would start with the last one's price and open descriptions.
    isShowInfo = false;
    m_CountReRoll = 0;
    UpdatePrice();
    LoadPerks();
    InGameManager::IS_SHOWING_POPUP_PERK = true;
    for (AnimShowUI* anim : GetGameObject()->GetComponentsInChildren<AnimShowUI>(false)) anim->StartAnim(true);
}

// The selectable perks are refreshed after the perk has been added, so that the next draw already
// respects its stacking and exclusions.
void PopupPerk::OnSelectPerk(const PerkPtr& perk, float delay, float timeShow, bool hideOnSelect) {
    if (!perk) return;
    DoApplyPerk(perk, delay, timeShow, hideOnSelect);
    GameDataManager::getInstance()->RefreshListPerks();
    PlayBuySound();
    LogData data;
    data.Set("perk_namecode", LogValue(perk->m_NameCode));
    MVGameLog::LogEvent("select_perk", data);
}

// The shared step of a single choice and of claiming all. It leaves the refresh to the caller, so
// that claiming several perks needs one refresh instead of one per perk.
void PopupPerk::DoApplyPerk(const PerkPtr& perk, float delay, float timeShow, bool hideOnSelect) {
    GameDataManager::getInstance()->AddPerk(perk, false);
    if (m_OnSelectPerk) m_OnSelectPerk(perk);
    if (delay <= 0) {
        UIApplyPerkInGame::Show(perk, timeShow);
    } else {
        // The closure holds the perk and the duration but not the popup, so the banner can appear
        // after the offer has closed.
        engine::Engine::Instance().Schedule(delay, false, [perk, timeShow] { UIApplyPerkInGame::Show(perk, timeShow); });
    }
    if (hideOnSelect) Hide();
}

// The hide action runs while the hero is still frozen and the showing flag is still set; both are
// released after it.
void PopupPerk::Hide() {
    GetGameObject()->SetActive(false);
    if (m_OnHide) m_OnHide();
    FreezeHero(false);
    InGameManager::IS_SHOWING_POPUP_PERK = false;
}

// The base offer draws without weights; the variants replace this step.
void PopupPerk::LoadPerks() {
    m_ListPerks = GameDataManager::GetRandomPerkList(m_NumberPerk);
    UpdateUI(true);
}

// Takes no payment itself; the callers do that first. The count goes up before the price is
// updated, so the price shown is the one for the next step.
void PopupPerk::ReRoll() {
    ++m_CountReRoll;
    UpdatePrice();
    LoadPerks();
}

void PopupPerk::ClaimAllPerks() {
    // The loop works on a copy, because the actions it triggers may replace the offer's list.
    const PerkList claimed = m_ListPerks;
    for (size_t i = 0; i < claimed.size(); ++i) {
        // The offer closes (and its hide action runs) once, with the last perk.
        const bool last = i + 1 == claimed.size();
        // The first banner comes at once and the following ones are spaced by the step, so they do
        // not cover each other.
        DoApplyPerk(claimed[i], kClaimAllBannerStep * static_cast<float>(i), kClaimAllBannerSeconds, last);
    }
    // The claimed perks count against stacking, exclusions and requirements from now on.
    GameDataManager::getInstance()->RefreshListPerks();
    PlayBuySound();
}

// The variants set animSpin before they call this version, which hands it to the widgets.
void PopupPerk::UpdateUI(bool canClick) {
    canClickPerk = canClick;
    engine::Transform* panel = m_PanelPerks ? m_PanelPerks->GetTransform() : nullptr;
    std::vector<ItemPerk*> widgets = PerkUtils::ShowPerks(
        panel, m_ListPerks, canClick, [this](ItemPerk* item) { OnClickItemPerk(item); }, true, animSpin);
    m_ListItemPerks.assign(widgets.begin(), widgets.end());
    // The second panel lists the perks held at this moment, for display only.
    if (m_PanelAllPerks)
        PerkUtils::ShowPerks(m_PanelAllPerks->GetTransform(), GameDataManager::getInstance()->GetListActivePerks(),
                             false, nullptr, true, false);
    // Applied on every rebuild, so descriptions the player opened stay open after a redraw.
    ShowPerkInfo(isShowInfo);
    if (!widgets.empty()) {
        // The first widget reports the start and the last one the end, so a whole row gives one
        // event of each kind. They are set here because ShowPerks has just cleared them.
        widgets.front()->m_OnSpinStart = [this](ItemPerk* item) { OnSpinStart(item); };
        widgets.back()->m_OnSpinEnd = [this](ItemPerk* item) { OnSpinEnd(item); };
    }
}

// With the fallback formula the price is 5 for count 0, 15 for count 1 and 25 for count 2. A
// configured formula that throws is logged and replaced by the fallback.
int PopupPerk::RubyPriceForCount(int count) {
    const std::string fallback = "count*10+5";
    double price = 0;
    try {
        price = MyUtils::ParseConfigFunc("ruby_claim_all_perk", fallback, {"count"})->Evaluate({double(count)});
    } catch (const std::exception& e) {
        engine::LogError("Formula ruby_claim_all_perk unreadable ({}); using {}", e.what(), fallback);
        price = MyUtils::ParseFunc(fallback, std::vector<std::string>{"count"})->Evaluate({double(count)});
    }
    // Fractions are cut off: 12.9 becomes 12.
    return static_cast<int>(std::trunc(price));
}

// With the default limit of 3, redraws are allowed at counts 0, 1 and 2. The account level has to
// reach its own threshold as well.
bool PopupPerk::CanReRoll() const {
    return m_CountReRoll < MyFirebase::GetRemoteConfigInt(MyFirebase::MAX_RE_ROLL, 3) &&
           AccountLevel() >= MyFirebase::GetRemoteConfigInt(MyFirebase::LEVEL_RE_ROLL, 1);
}

// The base offer has nothing to claim for a price, so it hides all four buttons; a variant that
// sells something shows its own afterwards.
void PopupPerk::UpdatePrice() {
    for (const auto* button : {&btnClaimAdRight, &btnClaimRubyRight, &btnClaimAdLeft, &btnClaimRubyLeft})
        SetShown(*button, false);
}

// The buttons are hidden during the spin, so no other action can be started from them before the
// result is shown.
void PopupPerk::OnSpinStart(ItemPerk*) {
    SetShown(layoutBtn, false);
    SetShown(btnPerkDetail, false);
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSpinSlot();
}

void PopupPerk::OnSpinEnd(ItemPerk*) {
    SetShown(layoutBtn, true);
    SetShown(btnPerkDetail, true);
    // Gives the widgets back the clickability this offer was built with.
    for (auto& item : m_ListItemPerks)
        if (item) item->m_CanClick = canClickPerk;
}

void PopupPerk::ClickRerollRuby() {
    if (!CanReRoll()) return;
    // Logged before the payment is tried, so refused attempts are counted too.
    MVGameLog::LogEvent("reroll_ruby", CountReroll(m_CountReRoll));
    auto answer = OfflineLogic::DoRerollRuby(m_CountReRoll, ruby_require);
    // The redraw happens only on a reported success; a missing answer takes the error path like a
    // refusal.
    if (answer && answer->success == 1) {
        ReRoll();
    } else {
        ErrorMgr::ShowError(answer.get());
    }
}

void PopupPerk::ClickRerollAd() {
    if (!CanReRoll()) return;
    MVGameLog::LogEvent("reroll_ad", CountReroll(m_CountReRoll));
    const std::string place = "reroll_ad_" + m_PopupName;
    // The advert may end after this popup has been destroyed, so the callback tests a handle. The
    // place name is captured by value for the same reason.
    engine::Handle<PopupPerk> self(this);
    MVAdUtils::ShowAds(place, [self, place](bool completed) {
        // An advert that was not completed earns no redraw and is not counted.
        if (!completed || !self) return;
        self->ReRoll();
        CountRewardAdvert(place);
    }, nullptr);
}

void PopupPerk::ShowPerkInfo(bool isShow) {
    for (auto& item : m_ListItemPerks)
        if (item) item->ShowInfo(isShow);
}

void PopupPerk::ClickShowInfos() {
    isShowInfo = !isShowInfo;
    ShowPerkInfo(isShowInfo);
}

void PopupPerk::HideInfos() {
    isShowInfo = false;
    ShowPerkInfo(false);
}

// A click takes one perk, shows its banner without delay and closes the offer.
void PopupPerk::OnClickItemPerk(ItemPerk* item) {
    if (item && item->m_PerkData) OnSelectPerk(item->m_PerkData, 0, kBannerSeconds, true);
}

// The objects are switched off directly and not through Hide, so no hide action runs and the
// hero's control is not touched.
void PopupPerk::PrepareRunOffers() {
    for (PopupPerk* popup : std::initializer_list<PopupPerk*>{
             PopupPerkAd::getInstance(), PopupPerkLevelUp::getInstance(), PopupPerkAngel::getInstance()})
        if (popup) popup->GetGameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the start of a run

void PopupPerkStart::Show(std::function<void()> onShow, std::function<void()> onHide,
                          std::function<void(const PerkPtr&)> onSelectPerk) {
    PopupPerk::Show(std::move(onShow), std::move(onHide), std::move(onSelectPerk));
    // The name becomes part of the advert place when a redraw is paid for, which happens after
    // opening, so setting it here is early enough.
    m_PopupName = kName;
}

void PopupPerkStart::LoadPerks() {
    m_ListPerks.clear();
    // Uses the level-up pool with the run's world; the empty exclusion list leaves its valid perks
    // in place.
    m_ListPerks = GameDataManager::GetRandomPerkForLevelUp(RunWorld(), m_NumberPerk, {});
    UpdateUI(true);
}

void PopupPerkStart::UpdateUI(bool canClick) {
    animSpin = true;
    PopupPerk::UpdateUI(canClick);
}

// ---------------------------------------------------------------- the in-run level up

void PopupPerkLevelUp::Show(std::function<void()> onShow, std::function<void()> onHide,
                            std::function<void(const PerkPtr&)> onSelectPerk) {
    m_PopupName = kName;
    PopupPerk::Show(std::move(onShow), std::move(onHide), std::move(onSelectPerk));
}

// The first-time flag is cleared on the first load, so even a redraw of that same offer is an
// ordinary draw.
void PopupPerkLevelUp::LoadPerks() {
    m_ListPerks.clear();
    isFirstLevelUp = GamePlayerPrefs::GetFloat(kPrefFirstLevelUp, 1) > 0;
    GamePlayerPrefs::SetFloat(kPrefFirstLevelUp, 0);  // stored at once
    if (isFirstLevelUp) {
        // The very first level up of the installation offers the two multi-bullet perks.
        for (const char* code : {"PerkDoubleBarrel", "PerkMultiShot"}) {
            try {
                // A perk that cannot be loaded is left out, and the draw below fills its place.
                if (auto perk = GameDataManager::LoadPerkConfig(code)) m_ListPerks.push_back(perk);
            } catch (const std::exception& e) {
                engine::LogWarning("First level-up perk {} not loaded: {}", code, e.what());
            }
        }
    }
    const PerkList listed = m_ListPerks;
    // Draws what is still open: for an offer of 3 with 2 perks listed it asks for 1. The listed
    // perks are excluded so that they are not offered twice.
    for (const auto& perk : GameDataManager::GetRandomPerkForLevelUp(
             RoomWorld(), m_NumberPerk - static_cast<int>(listed.size()), listed))
        m_ListPerks.push_back(perk);
    UpdateUI(true);
}

void PopupPerkLevelUp::UpdateUI(bool canClick) {
    animSpin = true;
    PopupPerk::UpdateUI(canClick);
    if (m_LbMsg)
        m_LbMsg->SetText(fmt::format("You reached level {} in this run!", GameDataManager::getInstance()->m_Level));
}

// ---------------------------------------------------------------- the angel item

void PopupPerkAngel::Show(std::function<void()> onShow, std::function<void()> onHide,
                          std::function<void(const PerkPtr&)> onSelectPerk) {
    m_PopupName = kName;
    PopupPerk::Show(std::move(onShow), std::move(onHide), std::move(onSelectPerk));
}

void PopupPerkAngel::LoadPerks() {
    m_ListPerks.clear();
    m_ListPerks = GameDataManager::GetRandomPerkForAngel(RunWorld(), m_NumberPerk);
    UpdateUI(true);
}

void PopupPerkAngel::UpdateUI(bool canClick) {
    animSpin = false;
    PopupPerk::UpdateUI(canClick);
}

// The base version hides everything first. Below the required account level it stays that way;
// otherwise one of the two claim-all buttons appears, by default the advert one.
void PopupPerkAngel::UpdatePrice() {
    PopupPerk::UpdatePrice();
    if (AccountLevel() < DBHelper::GetConfigInt("claim_all_level", 4)) {
        SetShown(btnClaimAdRight, false);
        SetShown(btnClaimRubyRight, false);
        return;
    }
    const bool byRuby = MyFirebase::GetRemoteConfigInt(MyFirebase::CLAIM_ALL_PERK_RUBY, 0) > 0;
    SetShown(btnClaimRubyRight, byRuby);
    SetShown(btnClaimAdRight, !byRuby);
    // The price follows the redraw count, so with the fallback formula it rises from 5 to 15 after
    // one redraw. It is computed even when the advert button is shown.
    ruby_require = RubyPriceForCount(m_CountReRoll);
    if (txtRuby) txtRuby->SetText(std::to_string(ruby_require));
}

void PopupPerkAngel::ClickClaimAllRuby() {
    MVGameLog::LogEvent("claim_all_ruby", nullptr);
    // The redraw count goes along with the price shown; the perks are handed out only if the
    // answer reports success.
    auto answer = OfflineLogic::DoClaimAllPerksRuby(m_CountReRoll, ruby_require);
    if (answer && answer->success == 1) {
        ClaimAllPerks();
    } else {
        ErrorMgr::ShowError(answer.get());
    }
}

void PopupPerkAngel::ClickClaimAllAd() {
    MVGameLog::LogEvent("claim_all_ad", nullptr);
    // As with a redraw, the perks depend on a completed advert and on the popup still existing
    // when it ends.
    engine::Handle<PopupPerkAngel> self(this);
    MVAdUtils::ShowAds("perk_angel", [self](bool completed) {
        if (!completed || !self) return;
        self->ClaimAllPerks();
        CountRewardAdvert("perk_angel");
    }, nullptr);
}

// ---------------------------------------------------------------- the advert chest

void PopupPerkAd::Show(std::function<void()> onShow, std::function<void()> onHide,
                       std::function<void(const PerkPtr&)> onSelectPerk) {
    m_PopupName = kName;
    PopupPerk::Show(std::move(onShow), std::move(onHide), std::move(onSelectPerk));
    // The base version may have refused to open. Otherwise the offer begins with two choices,
    // watching the advert or closing.
    if (!IsShowing()) return;
    SetShown(m_BtnClaim, false);
    SetShown(m_BtnPerkDetail, false);
    SetShown(m_BtnWatchAd, true);
    SetShown(m_BtnClose, true);
}

// Runs once on opening and again after a completed advert, so the perk finally given comes from
// the later draw.
void PopupPerkAd::LoadPerks() {
    m_ListPerks.clear();
    m_ListPerks = GameDataManager::GetRandomPerkForAds(RunWorld(), m_NumberPerk);
    UpdateUI(true);
}

// The argument is ignored: the widget is not clickable here, and the perk is taken through
// DoCollectPerk.
void PopupPerkAd::UpdateUI(bool) {
    animSpin = false;
    PopupPerk::UpdateUI(false);
    if (!m_ListItemPerks.empty() && m_ListItemPerks.front()) {
        // The perk's identity is concealed until an advert has been watched; the widget is updated
        // after the flag changes.
        m_ListItemPerks.front()->m_UnknowPerk = true;
        m_ListItemPerks.front()->UpdateUI();
    }
}

void PopupPerkAd::OnSpinStart(ItemPerk* item) {
    PopupPerk::OnSpinStart(item);
    SetShown(m_BtnClaim, false);
    SetShown(m_BtnWatchAd, false);
}

void PopupPerkAd::OnSpinEnd(ItemPerk* item) {
    PopupPerk::OnSpinEnd(item);
    SetShown(m_BtnClaim, true);
    SetShown(m_BtnPerkDetail, true);
    PopupPerk::UpdatePrice();
    // Each finished spin counts as one use. With the default limit of 3, the advert button returns
    // after the first and second spin and stays hidden after the third.
    ++m_CountReRoll;
    SetShown(m_BtnWatchAd, m_CountReRoll < MyFirebase::GetRemoteConfigInt(MyFirebase::MAX_RE_ROLL, 3));
}

void PopupPerkAd::ClickWatchAd() {
    MVGameLog::LogEvent("perk_ad", nullptr);
    engine::Handle<PopupPerkAd> self(this);
    MVAdUtils::ShowAds("perk_ad", [self](bool completed) {
        if (!self) return;
        if (!completed) {
            // An unfinished advert changes nothing in the offer; just the loading popup is closed.
            if (PopupLoading* loading = PopupLoading::getInstance()) loading->HidePopup();
            return;
        }
        SetShown(self->m_BtnWatchAd, false);
        // The end of the spin does not bring the close button back, so after a watched advert the
        // offer ends with collecting the perk.
        SetShown(self->m_BtnClose, false);
        self->LoadPerks();
        if (!self->m_ListItemPerks.empty() && self->m_ListItemPerks.front()) {
            ItemPerk* first = self->m_ListItemPerks.front().Get();
            // Has to follow LoadPerks, whose UpdateUI has just marked the widget as unknown again.
            first->m_UnknowPerk = false;
            first->UpdateUI();
            first->AnimSpin();
        }
        CountRewardAdvert("perk_ad");
    }, nullptr);
}

void PopupPerkAd::DoCollectPerk() {
    // Takes the first perk of the list, the same one the spun widget shows.
    if (!m_ListPerks.empty()) OnSelectPerk(m_ListPerks.front(), 0, kBannerSeconds, true);
}

// ---------------------------------------------------------------- every eligible perk (development)

void PopupTestPerk::Show(std::function<void()> onShow, std::function<void()> onHide,
                         std::function<void(const PerkPtr&)> onSelectPerk) {
    m_PopupName = kName;
    // Pauses the game before the offer opens; Hide resumes it once the hero has been released.
    InGameManager::PauseGame();
    PopupPerk::Show(std::move(onShow), std::move(onHide), std::move(onSelectPerk));
}

void PopupTestPerk::Hide() {
    PopupPerk::Hide();
    InGameManager::ResumeGame(0);
}

// Offers everything eligible, judged from the full list, and sets the number of perks to match.
void PopupTestPerk::LoadPerks() {
    m_ListPerks = GameDataManager::GetAllPerkCanSelect();
    m_NumberPerk = static_cast<int>(m_ListPerks.size());
    UpdateUI(true);
}
