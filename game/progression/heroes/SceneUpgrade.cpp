/*
 * Runs the talent screen, from the grid of cells through a purchase to the result popup. The scene
 * builds one cell per talent, and UpdateStatus turns the current purchase status into a price, a
 * button or a refusal text. A tap on the button clears canClick and sends that status to
 * OfflineLogic; a good reply is stored first, then a coroutine flashes random cells, opens the
 * awarded one and, after a delay, refreshes the status and shows the popup. Callbacks that can run
 * late hold engine handles and test them, because the scene may be gone by then.
 */
#include "progression/heroes/SceneUpgrade.h"

#include <algorithm>

#include "app/CallFuncDelay.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/GameEvent.h"
#include "app/SceneConfig.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "home/HubUi.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "net/ErrorMgr.h"
#include "progression/equipment/EquipmentPopups.h"
#include "rules/OfflineLogic.h"
#include "rules/RulesQueries.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
// An upper limit, since no cell flashes twice: with 10 or more cells the roulette lasts 10 x 0.1 =
// 1 second, with 4 cells only 0.4.
constexpr int kRouletteRounds = 10;
constexpr float kRouletteStep = 0.1f;  // real seconds between flashes

void PlayBuySound() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundBuy();
}

// Either field can mark the stat as a percentage, so both are tested before a value is formatted.
bool IsPercent(const DBStat& stat) { return stat.op == "percent" || stat.type == "percent"; }
}  // namespace

// --- ItemUpgrade ------------------------------------------------------------------------------------------

void ItemUpgrade::SetUpgrade(std::shared_ptr<DBPlayerUpgrade> playerUpgrade) {
    _playerUpgrade = std::move(playerUpgrade);
    // A null row leaves the cell's widgets and name code as they were, but the cell now counts as
    // not owned because _playerUpgrade is already empty.
    if (!_playerUpgrade) return;
    _name_code = _playerUpgrade->upgrade_name;
    hub::SetShown(layoutLock, false);
    hub::SetShown(layoutOpen, true);
    hub::SetLabel(txtLevel, "LV " + std::to_string(_playerUpgrade->level));
    hub::SetLabel(txtUpgradeName, LanguageUtils::GetLocalizeShort(_name_code));
    // The icon is found by name: a talent called "X" needs a sprite "UpgradeX" under
    // Images/Kestrun/Upgrade.
    const std::string sprite = "Upgrade" + _name_code;
    hub::SetSprite(imgUpgradeIcon, GameUtils::LoadImage(sprite, "Images/Kestrun/Upgrade/" + sprite));
    isShowPopup = false;
}

// Keeps the name code even though nothing is owned, because DoOpenUpgrade later finds the cell to
// unlock by that code.
void ItemUpgrade::SetEmpty(const std::string& nameCode) {
    _playerUpgrade = nullptr;
    _name_code = nameCode;
    hub::SetShown(layoutLock, true);
    hub::SetShown(layoutOpen, false);
    isShowPopup = false;
}

void ItemUpgrade::ShowInfo(bool isShow) {
    hub::SetShown(popupInfo, isShow);
    // A locked cell has no level to look up, so its text is left alone.
    if (!isShow || !_playerUpgrade) return;
    auto row = DBHelper::GetUpgradeAt(_name_code, _playerUpgrade->level);
    // The name code stands in when the row has no description. The stat of the owned level is then
    // appended after " +".
    std::string desc = _playerUpgrade->GetDesc().value_or(_name_code);
    if (row && row->stat) {
        const bool percent = IsPercent(*row->stat);
        desc += " +" + FormatStatValue(row->stat->value, percent);
    }
    hub::SetLabel(txtInfo, desc);
}

void ItemUpgrade::TogglePopup() {
    isShowPopup = !isShowPopup;
    ShowInfo(isShowPopup);
}

// Hands the cell's row to the scene instead of opening the info box itself, so that the scene can
// close the other cells' boxes. A locked cell passes null.
void ItemUpgrade::OnClick() {
    if (clickUpgrade) clickUpgrade(_playerUpgrade);
}

// The animation name goes only to the log; "unlock" and "level_up" both play the same flash as the
// roulette.
void ItemUpgrade::ShowAnim(const std::string& animName) {
    engine::LogInfo("Talent cell {}: {}", _name_code, animName);
    DoAnimate();
}

void ItemUpgrade::DoAnimate() {
    if (!img_animate) return;
    img_animate->GetGameObject()->SetActive(true);
    img_animate->SetAlpha(0.8f);
    // The completion callback runs about a second later, when the image may have been destroyed
    // with its scene, so it tests a handle first. It also puts the alpha back to 0.8 while the
    // overlay is switched off.
    engine::Handle<engine::Image> flash = img_animate;
    engine::DOFade(*img_animate.Get(), 0.0f, 1.0f)->SetUpdate(true).OnComplete([flash] {
        if (!flash) return;
        flash->GetGameObject()->SetActive(false);
        flash->SetAlpha(0.8f);
    });
}

// --- SceneUpgrade -----------------------------------------------------------------------------------------

void SceneUpgrade::Open() { SceneConfig::LoadScene(SceneConfig::SCENE_UPGRADE, true); }

void SceneUpgrade::Start() {
    MyScene::Start();
    engine::Handle<SceneUpgrade> self(this);
    // The header holds this callback, so it goes through a handle and does nothing once the scene
    // is destroyed.
    auto back = [self] {
        if (self) self->OnClickBack();
    };
    if (UIHeader* header = UIHeader::getInstance()) {
        header->Show();
        header->ShowOnlyMoney();
        header->ShowTitle(HeaderTitleModel("talent", back));
    }
    LoadUpgrades();
    UpdateStatus();
}

// Gold can change while the scene is open, so the shop closing and a gold purchase are both
// observed; OnShopClose and OnBuyMoreGold rerun UpdateStatus. OnDisable has to remove the same two
// events.
void SceneUpgrade::OnEnable() {
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_SHOP_CLOSE);
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_BUY_MORE_GOLD);
}

void SceneUpgrade::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_SHOP_CLOSE);
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_BUY_MORE_GOLD);
}

void SceneUpgrade::OnClickBack() { SceneHome::Open("upgrade"); }

void SceneUpgrade::OnDestroy() {
    // The result popup survives scene loads; it belongs to this screen only.
    if (PopupUpgradeTalent::instance) PopupUpgradeTalent::instance->Hide();
}

// Rebuilds the grid from nothing. The old cells and their handles are dropped before the template
// check, so a failed load leaves an empty list and no handles to removed cells.
void SceneUpgrade::LoadUpgrades() {
    if (listUpgradeHolder) MyUtils::RemoveAllChildrenObject(listUpgradeHolder->GetTransform());
    listItemUpgrade.clear();
    if (!prefab_ItemUpgrade || !listUpgradeHolder) {
        engine::LogError("SceneUpgrade: the talent cell template or its list is missing");
        return;
    }
    engine::Handle<SceneUpgrade> self(this);
    for (const auto& talent : DBHelper::GetUniqueUpgrades()) {
        engine::GameObject* object = engine::Instantiate(prefab_ItemUpgrade, listUpgradeHolder->GetTransform());
        auto* cell = object ? object->GetComponent<ItemUpgrade>() : nullptr;
        // An instance without the ItemUpgrade component is destroyed and skipped, so
        // listItemUpgrade can be shorter than the talent list. Code that indexes it must use its
        // own size.
        if (!cell) {
            if (object) engine::Destroy(object);
            continue;
        }
        object->SetName("ItemUpgrade" + talent->upgrade_name);
        if (auto owned = DBHelper::GetPlayerUpgrade(talent->upgrade_name)) {
            cell->SetUpgrade(owned);
        } else {
            cell->SetEmpty(talent->upgrade_name);
        }
        cell->ShowInfo(false);
        cell->clickUpgrade = [self](std::shared_ptr<DBPlayerUpgrade> row) {
            if (self) self->ClickUpgradeItem(row);
        };
        listItemUpgrade.emplace_back(cell);
    }
}

// Takes a fresh status and redraws everything that depends on it. The refusal text and the button
// are both hidden first, so each case only shows what it needs. It also sets canClick again, which
// is how the button comes back to life after a successful purchase.
void SceneUpgrade::UpdateStatus() {
    _upgradeStatus = OfflineLogic::CheckUpgradeStatus();
    hub::SetLabel(txtGoldRequire, AbbrevationUtils::AbbreviateNumber(_upgradeStatus.price));
    hub::SetShown(uiNotEnoughLevel, false);
    hub::SetShown(btnUpgrade, false);
    auto setSprite = [this](bool green) {
        if (!btnUpgrade) return;
        if (auto* image = btnUpgrade->GetComponent<engine::Image>())
            hub::SetSprite(engine::Handle<engine::Image>(image), GameUtils::LoadButtonGreen(green));
    };
    switch (_upgradeStatus.error_code) {
        case 3000:
            hub::SetShown(btnUpgrade, true);
            setSprite(true);
            break;
        case 3001: {
            hub::SetShown(uiNotEnoughLevel, true);
            auto gameData = DBHelper::GetGameData();
            const int level = gameData ? gameData->level : 0;
            // The level asked for is one above the current one: at level 7 the text reads "Reach
            // level 8 to upgrade.", and without game data it asks for level 1.
            hub::SetLabel(txtNotEnoughLevel, hub::FormatOne("Reach level {0} to upgrade.", std::to_string(level + 1)));
            break;
        }
        case 3002:
            hub::SetShown(uiNotEnoughLevel, true);
            hub::SetLabel(txtNotEnoughLevel, "You reached max level");
            break;
        // Other codes keep the button visible, and can_upgrade alone decides whether it gets the
        // green sprite.
        default:
            hub::SetShown(btnUpgrade, true);
            setSprite(_upgradeStatus.can_upgrade);
            break;
    }
    if (btnUpgrade) MyUtils::ShowNoticeOnObject(btnUpgrade.Get(), _upgradeStatus.can_upgrade);
    canClick = true;
    hub::SetLabel(txtCount, hub::FormatOne(LanguageUtils::GetLocalizeString("upgrade_count", "Upgrade {0} times"),
                                           std::to_string(UserData::GetUpgradeNumber())));
}

// Lets at most one info box stay open: the clicked cell toggles, so a second tap closes it, and
// the others are forced shut. A null row, sent by a locked cell, matches nothing and closes them
// all.
void SceneUpgrade::ClickUpgradeItem(const std::shared_ptr<DBPlayerUpgrade>& playerUpgrade) {
    for (const auto& cell : listItemUpgrade) {
        if (!cell) continue;
        const bool clicked = playerUpgrade && cell->_playerUpgrade && cell->GetNameCode() == playerUpgrade->upgrade_name;
        if (clicked) {
            cell->TogglePopup();
        } else {
            cell->isShowPopup = false;
            cell->ShowInfo(false);
        }
    }
}

void SceneUpgrade::ClickUpgrade() {
    if (!canClick) return;
    // Cleared before the request goes out, so a second tap during the wait is ignored. A failed
    // reply sets it again in the callback, a good one through UpdateStatus after the roulette.
    canClick = false;
    DoUpgrade();
}

void SceneUpgrade::DoUpgrade() {
    engine::Handle<SceneUpgrade> self(this);
    // Copied because UpdateStatus can replace _upgradeStatus while the request is pending; the
    // callback must use the number that belongs to this purchase.
    const UpgradeStatus status = _upgradeStatus;
    OfflineLogic::DoUpgrade(status, [self, status](bool ok, int code,
                                                   std::shared_ptr<OfflineLogic::UpgradeResponse> reply) {
        if (!self) return;
        // Success needs the whole chain down to talent_data. A reply object that exists carries
        // its own error to show; without one only the numeric code is left.
        if (!ok || !reply || !reply->data || !reply->data->talent_data) {
            if (reply) {
                ErrorMgr::ShowError(reply.get());
            } else {
                ErrorMgr::ShowErrorCode(code);
            }
            self->canClick = true;
            return;
        }
        // A separate copy of the reply's row, so the player id can be filled in before it is
        // stored. The same object later goes to the cell and the popup.
        auto row = std::make_shared<DBPlayerUpgrade>(*reply->data->talent_data);
        row->playerUid = DBHelper::GetPlayerId();
        if (UIHeader* header = UIHeader::getInstance()) header->Hide();
        hub::SetShown(self->btnUpgrade, false);
        DBHelper::AddNewItem(row);
        if (auto gameData = DBHelper::GetGameData()) {
            // The balance is taken from the reply, not worked out by subtracting the price here.
            gameData->gold = reply->data->gold;
            UserData::SetUpgradeNumber(status.number);
            DBHelper::SaveGameData(gameData);
        }
        MVGameLog::SetFirebaseUserProperty(UserProperty::TALENT_UPGRADED, std::to_string(UserData::GetUpgradeNumber() + 1));
        MVGameLog::LogEvent(MVGameLogCode::talent_upgrade, LogData{});
        self->StartCoroutine(self->RouletteThenOpen(row));
    });
}

// Takes the row by value because the coroutine suspends between flashes, and a reference to the
// caller's pointer could dangle by the time it resumes.
engine::Routine SceneUpgrade::RouletteThenOpen(std::shared_ptr<DBPlayerUpgrade> awarded) {
    std::vector<size_t> flashed;
    const size_t count = listItemUpgrade.size();
    // The size test does two jobs: with no cells the body never runs, so no random index is drawn
    // from an empty range, and otherwise it ensures an unused index remains, so the redraw loop
    // below can finish.
    for (int round = 0; round < kRouletteRounds && flashed.size() < count; ++round) {
        size_t pick = 0;
        do {
            pick = static_cast<size_t>(RulesQueries::RandomInt(0, static_cast<int>(count) - 1));
        } while (std::find(flashed.begin(), flashed.end(), pick) != flashed.end());
        flashed.push_back(pick);
        if (listItemUpgrade[pick]) listItemUpgrade[pick]->DoAnimate();
        co_await engine::WaitForSecondsRealtime{kRouletteStep};
    }
    PlayBuySound();
    DoOpenUpgrade(awarded);
    engine::Handle<SceneUpgrade> self(this);
    // The delay lets the opened cell's flash be seen before the popup covers it. The header,
    // hidden when the reply arrived, returns here with the new balance.
    CallFuncDelay::CallFunc(1, true, [self, awarded] {
        if (!self) return;
        self->UpdateStatus();
        if (UIHeader* header = UIHeader::getInstance()) {
            header->Show();
            header->UpdateUI();
        }
        if (PopupUpgradeTalent* popup = PopupUpgradeTalent::getInstance()) popup->Show(awarded);
    });
}

void SceneUpgrade::DoOpenUpgrade(const std::shared_ptr<DBPlayerUpgrade>& playerUpgrade) {
    for (const auto& cell : listItemUpgrade) {
        if (!cell || cell->GetNameCode() != playerUpgrade->upgrade_name) continue;
        cell->SetUpgrade(playerUpgrade);
        // Level 1 means the talent was just gained; a higher level means an owned one grew.
        cell->ShowAnim(playerUpgrade->level == 1 ? "unlock" : "level_up");
    }
    PlayBuySound();
}

// --- PopupUpgradeTalent -----------------------------------------------------------------------------------

void PopupUpgradeTalent::Show(std::shared_ptr<DBPlayerUpgrade> playerUpgrade) {
    GetGameObject()->SetActive(true);
    m_UpgradeConfig = std::move(playerUpgrade);
    UpdateUI();
    // The hint starts hidden and appears from the delayed call, which tests a handle because the
    // popup can be closed before then.
    hub::SetShown(m_LbTapToContinue, false);
    engine::Handle<PopupUpgradeTalent> self(this);
    CallFuncDelay::CallFunc(1, true, [self] {
        if (self) hub::SetShown(self->m_LbTapToContinue, true);
    });
}

void PopupUpgradeTalent::UpdateUI() {
    if (!m_UpgradeConfig) return;
    if (m_ItemUpgrade) m_ItemUpgrade->SetUpgrade(m_UpgradeConfig);
    const std::string& name = m_UpgradeConfig->upgrade_name;
    m_CurUpgrade = DBHelper::GetUpgradeAt(name, m_UpgradeConfig->level);
    hub::SetLabel(m_LbName, LanguageUtils::GetLocalizeShort(name));
    // The name label must be filled first: its text is the fallback when no "_desc" string exists.
    hub::SetLabel(m_LbDesc, LanguageUtils::GetLocalizeString(name + "_desc", m_LbName ? m_LbName->GetText() : name));
    const bool hasStat = m_CurUpgrade && m_CurUpgrade->stat;
    hub::SetShown(m_LbStat, hasStat);
    hub::SetShown(m_LbStatChange, false);
    if (!hasStat) return;
    const bool percent = IsPercent(*m_CurUpgrade->stat);
    hub::SetLabel(m_LbStat, FormatStatValue(m_CurUpgrade->stat->value, percent));
    // The gain is this level's value minus the previous one's: 12 at level 3 after 9 at level 2
    // shows "+3". If the lower level has no row or stat, the change stays 0 and its label hidden.
    m_PrevUpgrade = DBHelper::GetUpgradeAt(name, std::max(m_UpgradeConfig->level - 1, 0));
    float change = 0;
    if (m_PrevUpgrade && m_PrevUpgrade->stat) change = m_CurUpgrade->stat->value - m_PrevUpgrade->stat->value;
    hub::SetShown(m_LbStatChange, change > 0);
    hub::SetLabel(m_LbStatChange, "+" + FormatStatValue(change, percent));
}

void PopupUpgradeTalent::Hide() { RemovePopup(); }
