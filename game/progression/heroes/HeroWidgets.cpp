/*
 * Fills the hero cards and detail panels, and runs level-up, unlock and evolve from the upgrade
 * panel. Each redraw of a tab asks OfflineLogic for a fresh status and sets buttons, prices and
 * notices from it. Each click checks the status again, blocks further clicks, sends the request
 * and waits for the reply. On success the panel goes through OnSuccess, which reloads the hero
 * cache, swaps in the fresh model, tells the rest of the game and redraws. Replies may come after
 * the panel is gone, so they test a handle before they touch it.
 */
#include "progression/heroes/HeroWidgets.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/SmallWidgets.h"
#include "net/ErrorMgr.h"
#include "perks/ItemPerk.h"
#include "liveops/AchievementUtils.h"
#include "progression/HeroUtils.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentStat.h"
#include "progression/equipment/SceneEquipment.h"
#include "home/ui_kit/TabWidgets.h"
#include "home/ui_kit/TextFormat.h"
#include "progression/heroes/HeroPopups.h"
#include "rules/OfflineLogic.h"
#include "services/MVGameLog.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
// A code without a text gives an empty string.
std::string CodeText(int code) { return ErrorMgr::getErrorCodeString(code).value_or(""); }

void ToastCode(int code) { hub::ShowToast(CodeText(code), 1); }

// Changes only the picture. The button can still be pressed when it looks disabled, which is why
// the click methods check the status and explain a refusal.
void SetButtonGreen(const engine::Handle<engine::GameObject>& button, bool enabled) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>())
        hub::SetSprite(engine::Handle<engine::Image>(image), GameUtils::LoadButtonGreen(enabled));
}
}  // namespace

// --- ItemHero ---------------------------------------------------------------------------------------------

void ItemHero::SetHeroData(std::shared_ptr<HeroModel> hero, bool isMine) {
    // The flag must be set before the model, because setting the model redraws the card and
    // UpdateUI reads the flag.
    m_IsMine = isMine;
    SetHeroData(std::move(hero));
}

void ItemHero::SetHeroData(std::shared_ptr<HeroModel> hero) {
    m_HeroData = std::move(hero);
    UpdateUI();
}

// Draws the card from the model and clears the notice mark first, even when there is no hero. A
// caller that wants the mark must call CheckNotice after setting the hero.
void ItemHero::UpdateUI() {
    MyUtils::ShowNoticeOnObject(GetGameObject(), false);
    if (!m_HeroData) return;
    // A hero that is not the player's is drawn as unlocked. This writes to the shared model, so a
    // caller that needs the flag unchanged should pass a clone.
    if (!m_IsMine) m_HeroData->m_IsUnlock = true;
    // An exception while filling is logged here, so one bad card keeps what was drawn so far and
    // does not stop the screen that holds it.
    try {
        const bool unlocked = m_HeroData->m_IsUnlock;
        hub::SetSprite(avatarHeroImg, m_HeroData->GetDefaultSprite());
        if (avaBg) avaBg->SetColor(GameUtils::GetColorOfQuality(m_HeroData->GetRarity()));
        hub::SetSprite(heroClassImg, GameUtils::LoadElementImg(m_HeroData->m_ElementType));
        hub::SetShown(heroClassImg, unlocked);
        hub::SetShown(m_ImgLock, !unlocked);
        hub::SetLabel(txtName, MyUtils::ToUpper(m_HeroData->GetName()));
        hub::SetShown(levelHolder, unlocked);
        hub::SetShown(shardFillBar, !unlocked);
        if (unlocked) {
            hub::SetLabel(txtLevel, std::to_string(m_HeroData->m_Level));
        } else {
            // The shard count is read anew on each redraw and stored in the model; without hero
            // data the bar gets a need of 0.
            m_HeroData->m_HeroShard = DBHelper::GetHeroShard(m_HeroData->m_NameCode);
            int need = m_HeroData->m_Data ? m_HeroData->m_Data->unlock_shard : 0;
            if (shardFillBar) shardFillBar->SetValue(m_HeroData->m_HeroShard, need);
        }
        SHOW_STAR = unlocked;
        GetGameObject()->SetName("ItemHero" + m_HeroData->m_NameCode);
    } catch (const std::exception& e) {
        engine::LogWarning("ItemHero: the card stopped filling: {}", e.what());
    }
}

void ItemHero::CheckNotice() {
    if (!m_HeroData) return;
    MyUtils::ShowNoticeOnObject(GetGameObject(), HeroUpgradeRules::ShouldShowNotice(*m_HeroData));
}

void ItemHero::SetSelected(bool isSelect) { hub::SetShown(m_ImgSelected, isSelect); }

void ItemHero::OnClickHeroAva() {
    if (m_OnClickHeroAva) m_OnClickHeroAva(m_HeroData);
}

// --- PanelHeroDetails -------------------------------------------------------------------------------------

void PanelHeroDetails::SetHero(const HeroModel& hero) {
    // The stats are worked out on a clone, so the hero passed in stays as it is. Level, name and
    // element come straight from that hero and are shown even when no stats come back.
    auto stats = hero.Clone()->CalcStats();
    const int cap = DBHelper::GetConfigInt("hero_max_level", HeroUpgradeRules::kDefaultMaxLevel);
    hub::SetSprite(imgElement, GameUtils::LoadElementImg(hero.m_ElementType));
    hub::SetLabel(txtLevel, "<size=15>Level </size>" + std::to_string(hero.m_Level) + "/" + std::to_string(cap));
    hub::SetLabel(txtHeroName, MyUtils::ToUpper(hero.GetName()));
    if (!stats) return;
    // Rounded down to whole numbers: 1234.9 is shown as 1234.
    hub::SetLabel(txtDmg, std::to_string(static_cast<int64_t>(std::floor(stats->m_DmgShow))));
    hub::SetLabel(txtHp, std::to_string(static_cast<int64_t>(std::floor(stats->m_HP))));
}

// --- ItemPromoInfo, ItemStarInfo --------------------------------------------------------------------------

void ItemPromoInfo::SetPromo(const DBHeroPromo& promo, bool isLock) {
    auto stat = DBHelper::GetEquipmentStatFromDB(promo.stat);
    hub::SetLabel(txtName, stat ? stat->GetStatString() : std::string());
    // The stored level counts from zero, so a promotion stored as 9 reads "Level 10".
    hub::SetLabel(txtLevel, "Level " + std::to_string(promo.level + 1));
    hub::SetShown(allHero, promo.all_hero > 0);
    hub::SetShown(imgLock, isLock);
}

// Row number index shows that many lit stars: index 3 lights cells 0, 1 and 2. The lock is
// separate, so a locked row still shows its stars.
void ItemStarInfo::SetData(int index, bool isUnlock) {
    hub::SetShown(iconLock, !isUnlock);
    if (!star) return;
    engine::Transform* row = star->GetTransform();
    for (int i = 0; i < row->ChildCount(); ++i)
        if (engine::Transform* on = row->GetChild(i)->Find("On")) on->GetGameObject()->SetActive(i < index);
}

// --- PanelHeroUpgrade -------------------------------------------------------------------------------------

void PanelHeroUpgrade::Open(std::shared_ptr<HeroModel> hero) {
    GetGameObject()->SetActive(true);
    isShow = true;
    _heroModel = std::move(hero);
    engine::Handle<PanelHeroUpgrade> self(this);
    if (tabHolder) {
        // The callback is set before the first tab is chosen, and it tests the handle because
        // tabHolder may call it after the panel is gone.
        tabHolder->OnTabSelected = [self](int index) {
            if (self) self->OnTabClick(index);
        };
        tabHolder->SetTab(0);
    }
    // Called directly as well, so the first tab is filled even when there is no tabHolder.
    OnTabClick(0);
    UpdateUIPassivePerk();
    CheckNotice();
}

// Swaps the hero while keeping the player's current tab. It does nothing while the panel is
// hidden; Open sets the hero for the next show.
void PanelHeroUpgrade::UpdateHero(std::shared_ptr<HeroModel> hero) {
    if (!isShow) return;
    _heroModel = std::move(hero);
    OnTabClick(currentTab);
    UpdateUIPassivePerk();
    CheckNotice();
}

void PanelHeroUpgrade::UpdateUIPassivePerk() {
    if (!m_ItemPerkPassive) return;
    // The tests run from left to right, so each pointer is known to be set before the next test
    // follows it. Only the first perk of the list is shown.
    const bool has = _heroModel && _heroModel->m_ListHeroPerks && !_heroModel->m_ListHeroPerks->empty() &&
                     _heroModel->m_ListHeroPerks->front();
    hub::SetShown(m_ItemPerkPassive, has);
    if (!has) return;
    m_ItemPerkPassive->SetPerk(_heroModel->m_ListHeroPerks->front(), true, 0, 1);
    // A press tells what the perk does; another hides it again.
    m_ItemPerkPassive->ShowInfo(false);
    // The callback works only on the cell it receives and reads the open state from the info
    // holder, so nothing has to be remembered here. A cell without a holder is asked to show its
    // info.
    m_ItemPerkPassive->m_OnClickPerk = [](ItemPerk* cell) {
        cell->ShowInfo(!(cell->m_PerkInfoHolder && cell->m_PerkInfoHolder->activeSelf()));
    };
}

void PanelHeroUpgrade::Hide() {
    GetGameObject()->SetActive(false);
    // From here on UpdateHero ignores new heroes until Open runs again.
    isShow = false;
}

void PanelHeroUpgrade::OnTabClick(int index) {
    // Stored before the hero test, so a later UpdateHero or UpdateHeroStatus redraws the tab the
    // player picked, even if there was no hero at the time.
    currentTab = index;
    hub::SetShown(heroUpgradeInfo, index == 0);
    hub::SetShown(heroEvolveInfo, index == 1);
    if (!_heroModel) return;
    if (index == 0) {
        // A starting picture only: ShowLevelUp, called below, may replace it with the medal.
        hub::SetSprite(imgElement, GameUtils::LoadElementImg(_heroModel->m_ElementType));
        LoadStatHero(*_heroModel);
        ShowLevelUp();
    } else if (index == 1) {
        UpdateStars();
        ShowEvolve();
    }
}

// Both tabs are checked whichever one is open, so the player sees that the other tab has something
// to do.
void PanelHeroUpgrade::CheckNotice() {
    if (!_heroModel) return;
    if (m_TabLevelUp)
        MyUtils::ShowNoticeOnObject(m_TabLevelUp->GetGameObject(), OfflineLogic::CheckLevelUpStatus(*_heroModel).can_upgrade);
    if (m_TabEvolve)
        MyUtils::ShowNoticeOnObject(m_TabEvolve->GetGameObject(), OfflineLogic::CheckEvolveStatus(*_heroModel).can_evolve);
}

void PanelHeroUpgrade::LoadStatHero(const HeroModel& hero) {
    if (!listUpgradeStatHolder) return;
    engine::Transform* holder = listUpgradeStatHolder->GetTransform();
    // The rows are rebuilt from nothing on each call; without this, a redraw would add a second
    // set below the first.
    MyUtils::RemoveAllChildrenObject(holder);
    if (!prefabItemPromoInfo) return;
    for (const auto& promo : DBHelper::GetListHeroPromos(hero.m_NameCode)) {
        if (!promo) continue;
        engine::GameObject* object = engine::Instantiate(prefabItemPromoInfo, holder);
        auto* row = object ? object->GetComponent<ItemPromoInfo>() : nullptr;
        // A template without the row component would fail for each promotion, so the stray object
        // is destroyed and the loop ends.
        if (!row) {
            engine::LogError("PanelHeroUpgrade: the promotion row template has no ItemPromoInfo");
            if (object) engine::Destroy(object);
            return;
        }
        // Uses the same plus one as the label in SetPromo: a promotion stored as 9 stays locked at
        // hero level 9 and opens at 10.
        row->SetPromo(*promo, hero.m_Level < promo->level + 1);
    }
}

void PanelHeroUpgrade::UpdateStars() {
    if (!listStarHolder || !_heroModel) return;
    engine::Transform* holder = listStarHolder->GetTransform();
    MyUtils::RemoveAllChildrenObject(holder);
    if (!prefab_StarInfo) return;
    const std::string pattern = LanguageUtils::GetLocalizeString("evolve_star_info", "DMG {0}  HP {1}");
    // Stars count from one, and i is both the number of lit stars and the evolve level the row
    // stands for. At evolve 2, rows 1 and 2 are open and the later ones locked.
    for (int i = 1; i <= kStarRows; ++i) {
        engine::GameObject* object = engine::Instantiate(prefab_StarInfo, holder);
        auto* row = object ? object->GetComponent<ItemStarInfo>() : nullptr;
        if (!row) {
            engine::LogError("PanelHeroUpgrade: the star row template has no ItemStarInfo");
            if (object) engine::Destroy(object);
            return;
        }
        object->SetName("Star" + std::to_string(i));
        row->SetData(i, i <= _heroModel->m_Evolve);
        // What the hero's base damage and health are once it stands at that star.
        auto dmg = _heroModel->StarBaseDmg(i);
        auto hp = _heroModel->StarBaseHp(i);
        // Both values are needed for the text; if either is missing the label is emptied. With 100
        // and 900 the fallback pattern gives "DMG 100  HP 900".
        hub::SetLabel(row->txtInfo, dmg && hp ? TextFormat::Indexed(pattern, {std::to_string(*dmg), std::to_string(*hp)})
                                              : std::string());
    }
}

// Redraws the current tab and the notices for the hero already held. OnSuccess uses it after
// swapping the model, and unlike UpdateHero it does not ask whether the panel is shown.
void PanelHeroUpgrade::UpdateHeroStatus() {
    if (!_heroModel) return;
    OnTabClick(currentTab);
    CheckNotice();
}

// Draws one of three states from a fresh status: still locked, ready to level, or at the top
// level. Visibility is set for all three first, so nothing stays on from the state drawn before.
// The caller must make sure there is a hero.
void PanelHeroUpgrade::ShowLevelUp() {
    _heroLevelUpStatus = OfflineLogic::CheckLevelUpStatus(*_heroModel);
    const HeroLevelUpStatus& status = _heroLevelUpStatus;
    // The status names the step that comes next: Unlock means the hero is still locked.
    const bool locked = status.hero_status == HeroStatus::Unlock;
    const bool max = status.hero_status == HeroStatus::MaxLevel;
    hub::SetShown(btnUnlock, locked);
    hub::SetShown(unlockShards, locked);
    hub::SetShown(btnUpgrade, status.hero_status == HeroStatus::LevelUp);
    hub::SetShown(txtMaxLevel, max);
    hub::SetShown(levelBar, !locked && !max);
    hub::SetShown(imgElement, !locked && !max);
    hub::SetShown(goldRow, !locked && !max);
    hub::SetShown(txtRainbowElement, !locked && !max && status.element_rainbow_need > 0);
    if (locked) {
        hub::SetLabel(txtLevels, LanguageUtils::GetLocalizeString("unlock", "Unlock"));
        hub::SetLabel(txtUnlockShards, MyUtils::FormatPriceColor(std::to_string(status.current_shard) + "/" +
                                                                   std::to_string(status.shard_require),
                                                               status.can_upgrade));
        SetButtonGreen(btnUnlock, status.can_upgrade);
        MyUtils::ShowNoticeOnObject(btnUnlock.Get(), status.can_upgrade);
        // A locked hero has no level or gold cost to show, so the rest is skipped.
        return;
    }
    // At level 7 this reads "LV 7 > 8"; at the top level only the current level is shown.
    hub::SetLabel(txtLevels, max ? "LV " + std::to_string(_heroModel->m_Level)
                                 : "LV " + std::to_string(_heroModel->m_Level) + " > " +
                                       std::to_string(_heroModel->m_Level + 1));
    if (max) return;
    HeroLevelUpProgress progress = HeroUpgradeRules::LevelUpProgress(status, *_heroModel);
    // The bar counts either medals or elements, and the picture beside it must match what is
    // counted.
    hub::SetSprite(imgElement, progress.kind == HeroLevelUpProgress::Kind::Medal
                                   ? GameUtils::LoadImage("medal", "Images/Kestrun/Element/medal")
                                   : GameUtils::LoadElementImg(_heroModel->m_ElementType));
    if (levelBar) levelBar->SetValue(progress.current, progress.required);
    hub::SetLabel(txtRainbowElement,
                  TextFormat::Indexed(LanguageUtils::GetLocalizeString("hero_rainbow_element_require",
                                                                       "(Using {0} Rainbow Element)"),
                                      {std::to_string(status.element_rainbow_need)}));
    const int64_t gold = HeroUpgradeRules::Gold(DBHelper::GetGameData().get());
    // The price is shortened only for display; whether it can be paid is decided on the full
    // amounts.
    hub::SetLabel(txtGoldRequire, MyUtils::FormatPriceColor(AbbrevationUtils::AbbreviateNumber(status.gold_require),
                                                            gold >= status.gold_require));
    SetButtonGreen(btnUpgrade, status.can_upgrade);
    MyUtils::ShowNoticeOnObject(btnUpgrade.Get(), status.can_upgrade);
}

void PanelHeroUpgrade::ShowEvolve() {
    _heroEvolveStatus = OfflineLogic::CheckEvolveStatus(*_heroModel);
    const HeroEvolveStatus& status = _heroEvolveStatus;
    std::string info;
    // The lock comes first: a locked hero gets text 37 even when the status also carries code 39.
    if (status.isLock) {
        info = CodeText(37);
    } else if (status.error_code == 39) {
        info = CodeText(39);
    } else {
        info = "Next star: stronger base damage and health.";
    }
    hub::SetLabel(txtEvolveInfo, info);
    hub::SetShown(iconLock, status.isLock);
    // The colour answers only whether there are enough shards, while the button below follows
    // can_evolve. The two can therefore differ.
    hub::SetLabel(txtEvolveShards, MyUtils::FormatPriceColor(std::to_string(status.current_shard) + "/" +
                                                               std::to_string(status.need_shard),
                                                           status.current_shard >= status.need_shard));
    hub::SetShown(btnEvolve, !status.isLock);
    SetButtonGreen(btnEvolve, status.can_evolve);
    MyUtils::ShowNoticeOnObject(btnEvolve.Get(), status.can_evolve);
}

void PanelHeroUpgrade::ClickLevelUp() {
    if (!canClickLevelUp || !_heroModel) return;
    // Checked again at the press, because gold, shards or elements may have changed since the tab
    // was drawn.
    _heroLevelUpStatus = OfflineLogic::CheckLevelUpStatus(*_heroModel);
    if (_heroLevelUpStatus.hero_status != HeroStatus::LevelUp) return;
    if (!_heroLevelUpStatus.can_upgrade) {
        ToastCode(_heroLevelUpStatus.error_code);
        return;
    }
    // Stays false until the reply, so a second press cannot send a second request. ClickUnlock
    // shares this flag; ClickEvolve has its own.
    canClickLevelUp = false;
    PopupLoading::Show("Loading");
    engine::Handle<PanelHeroUpgrade> self(this);
    const std::string uid = _heroModel->m_PlayerHeroUId;
    // The result popup compares old and new stats, and OnSuccess replaces the model, so the old
    // state is copied before the request.
    std::shared_ptr<HeroModel> before = _heroModel->Clone();
    // Read before the request, because a redraw of the level tab writes a new status over this
    // one.
    const bool promotion = _heroLevelUpStatus.medal_require > 0;
    OfflineLogic::LevelUp(_heroLevelUpStatus, *_heroModel,
                          [self, uid, before, promotion](std::shared_ptr<OfflineLogic::LevelUpHeroResponse> reply) {
                              // The loading popup is not part of this panel, so it is hidden
                              // before the handle test; otherwise it would stay up when the panel
                              // is gone.
                              PopupLoading::Hide();
                              if (!self) return;
                              // Clicks are allowed again before the reply is judged, so a failed
                              // request can be tried once more.
                              self->canClickLevelUp = true;
                              if (!reply || reply->success != 1) {
                                  ErrorMgr::ShowError(reply.get());
                                  return;
                              }
                              if (promotion) AchievementUtils::RecordAchievement("CharacterPromote", 1);
                              // Must come before the result popup, which reads the new level and
                              // stats from the model this call swaps in.
                              self->OnSuccess(uid, false);
                              if (self->_heroModel)
                                  if (PopupUpgradeHeroResult* result = PopupUpgradeHeroResult::getInstance())
                                      result->Show(*self->_heroModel, *before);
                          });
}

void PanelHeroUpgrade::ClickUnlock() {
    if (!canClickLevelUp || !_heroModel) return;
    _heroLevelUpStatus = OfflineLogic::CheckLevelUpStatus(*_heroModel);
    if (_heroLevelUpStatus.hero_status != HeroStatus::Unlock) return;
    if (!_heroLevelUpStatus.can_upgrade) {
        // Too few shards gets a message box the player has to close; other refusals show as a
        // short toast.
        if (_heroLevelUpStatus.error_code == 35) {
            PopupMessage::Show(CodeText(35), "Not Enough Shard", "OK", nullptr);
        } else {
            ToastCode(_heroLevelUpStatus.error_code);
        }
        return;
    }
    canClickLevelUp = false;
    PopupLoading::Show("Loading");
    engine::Handle<PanelHeroUpgrade> self(this);
    // The name code is kept to find the player's row once the unlock has gone through; that row
    // then gives the uid for the refresh and the popup.
    const std::string name = _heroModel->m_NameCode;
    OfflineLogic::UnlockHero(_heroLevelUpStatus, *_heroModel,
                             [self, name](std::shared_ptr<OfflineLogic::UnlockHeroResponse> reply) {
                                 PopupLoading::Hide();
                                 if (!self) return;
                                 self->canClickLevelUp = true;
                                 if (!reply || reply->success != 1) {
                                     ErrorMgr::ShowError(reply.get());
                                     return;
                                 }
                                 auto row = DBHelper::GetDBPlayerHeroByNameCode(name);
                                 self->OnSuccess(row ? row->uid : std::string(), false);
                                 SceneEquipment::ReloadAll();
                                 // Without a row there is no hero to put on the stand, so the
                                 // popup is skipped; the panel and the equipment scene have been
                                 // refreshed by then.
                                 if (!row) return;
                                 // The new hero's power is what the squad gains.
                                 auto fresh = DBHelper::GetHeroFromPlayerHeroId(row->uid);
                                 const float gain = fresh ? HeroUtils::CalcCurrentPower(*fresh) : 0;
                                 if (PopupUnlockHero2* popup = PopupUnlockHero2::getInstance())
                                     popup->ShowAsync(PopupUnlockType::UnlockHero, {row}, gain, HeroUtils::TotalPower().first);
                             });
}

void PanelHeroUpgrade::ClickEvolve() {
    if (!canClickEvolve || !_heroModel) return;
    _heroEvolveStatus = OfflineLogic::CheckEvolveStatus(*_heroModel);
    if (!_heroEvolveStatus.can_evolve) {
        ToastCode(_heroEvolveStatus.error_code);
        return;
    }
    canClickEvolve = false;
    PopupLoading::Show("Loading");
    engine::Handle<PanelHeroUpgrade> self(this);
    const std::string uid = _heroModel->m_PlayerHeroUId;
    // The shard cost and the power are taken before the request: the status may be redrawn before
    // the reply, and the gain needs the old power to compare with.
    const int shards = _heroEvolveStatus.need_shard;
    const float powerBefore = HeroUtils::CalcCurrentPower(*_heroModel);
    OfflineLogic::Evolve(_heroEvolveStatus, *_heroModel, [self, uid, shards, powerBefore](std::shared_ptr<DataServices::API::Response::BaseResponse> reply) {
        PopupLoading::Hide();
        if (!self) return;
        self->canClickEvolve = true;
        if (!reply || reply->success != 1) {
            ErrorMgr::ShowError(reply.get());
            return;
        }
        // The cache must be reloaded before the hero is read back, or the gain would be worked out
        // from the old star. OnSuccess reloads it again for its own refresh.
        DBHelper::ReloadHeroCache();
        float gain = 0;
        if (auto fresh = DBHelper::GetHeroFromPlayerHeroId(uid)) {
            // A gain below zero is raised to zero, and the popup opens the power-up display only
            // above zero. From 1500 to 1720 the gain is 220.
            gain = std::max(0.0f, HeroUtils::CalcCurrentPower(*fresh) - powerBefore);
            HeroLogInfo info;
            info.nameCode = fresh->m_NameCode;
            info.level = fresh->m_Level;
            info.evolve = fresh->m_Evolve;
            info.element = fresh->m_ElementType;
            MVGameLog::LogEvolveHero(info, shards);
        }
        // No next action is passed, so pressing the button just closes this popup. The rest of the
        // refresh does not wait for it.
        if (auto row = DBHelper::GetDBPlayerHeroById(uid))
            if (PopupUnlockHero2* popup = PopupUnlockHero2::getInstance())
                popup->Show(PopupUnlockType::EvolveHero, nullptr, row, gain, HeroUtils::TotalPower().first);
        self->OnSuccess(uid, true);
    });
}

// The shared end of the three actions, where order matters: the cache is reloaded first so that
// the model, the listeners of the event and the header read new data. The panel's own callback
// comes last, when the redraw is done.
void PanelHeroUpgrade::OnSuccess(const std::string& heroUid, bool evolved) {
    DBHelper::ReloadHeroCache();
    // If the hero cannot be found, the panel keeps the model it had and still redraws.
    if (auto fresh = DBHelper::GetHeroFromPlayerHeroId(heroUid)) _heroModel = fresh;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::EVENT_RELOAD_HERO,
                                                          {{"hero_uid", std::any(heroUid)}});
    if (UIHeader* header = UIHeader::getInstance()) header->UpdateUI();
    UpdateHeroStatus();
    // A reference, so the stored callback is called without being copied. Unlocking passes evolved
    // as false and so reports through the same callback as a level-up.
    auto& action = evolved ? m_OnHeroEvolve : m_OnHeroUpgrade;
    if (action) action(heroUid);
}
