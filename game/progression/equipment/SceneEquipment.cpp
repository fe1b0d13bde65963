/*
 * Runs the loadout screen and the smaller inventory screen: loads the player's heroes into cards,
 * keeps one selected and pushes that selection to the views and panels around it. Start connects
 * the panels and fills the list; LoadListHeroes chooses a hero and hands it to OnSelectHero, which
 * stores a copy in m_CurHeroSelect that the other handlers work from. Notifications from popups
 * and the shop lead back into the same loaders. The fuse and hero upgrade panels take the
 * inventory's place, and the back button first returns from them, then waits for queued slot
 * changes before leaving for Home.
 */
#include "progression/equipment/SceneEquipment.h"

#include <algorithm>
#include <exception>

#include "app/CallFuncDelay.h"
#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/HubUi.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "progression/EquipmentUtils.h"
#include "progression/HeroUtils.h"
#include "progression/equipment/EquipmentPopups.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "progression/equipment/PanelFuse.h"
#include "progression/equipment/PowerUpPopups.h"
#include "app/LanguageUtils.h"
#include "progression/heroes/HeroWidgets.h"
#include "progression/heroes/HeroPopups.h"
#include "progression/heroes/HeroSkeletonView.h"
#include "progression/heroes/PopupSkin.h"
#include "data/tables/HeroTables.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskConstant.h"
#include "rules/TaskCreator.h"
#include "rules/UpdateTaskMgr.h"
#include "engine/core/Time.h"
#include "run/GameDataManager.h"

using GameConstants::GameEvent;

namespace {
// OnEnable and OnDisable both walk this list, so the subscriptions stay paired. An observer
// registers with an event name and no handler, so a new entry also needs a method under that name
// in ENGINE_METHODS.
const char* const kObservedEvents[] = {GameEvent::EVENT_SHOP_CLOSE,         "OnChestClose",
                                       GameEvent::EVENT_BUY_MORE_GOLD,      GameEvent::EVENT_RELOAD_EQUIPMENT,
                                       GameEvent::EVENT_RELOAD_MATERIAL,    GameEvent::EVENT_RELOAD_EQUIPMENT_ID,
                                       GameEvent::EVENT_RELOAD_HERO,        GameEvent::EVENT_POPUP_DETAIL_CLOSE,
                                       GameEvent::SKIN_UPDATE};

void ShowHeaderTitle(const char* title, std::function<void()> back) {
    UIHeader* header = UIHeader::getInstance();
    if (!header) return;
    header->Show();
    header->ShowOnlyMoney();
    // The title goes on last: showing only the money hides the back panel.
    header->ShowTitle(HeaderTitleModel(title, std::move(back)));
}
}  // namespace

void SceneEquipment::Open() { SceneConfig::LoadScene(SceneConfig::SCENE_EQUIPMENT, true); }

void SceneEquipment::Awake() { _instance = this; }

void SceneEquipment::OnDestroy() {
    // If another instance has already put itself in _instance from its Awake, it must not be
    // cleared by the old one going.
    if (_instance.Get() == this) _instance.Reset();
    ClosePopups();
}

// The popups survive scene loads; none of them may stay open over the next screen.
void ClosePopups() {
    // The instance handles are read directly, so a popup that does not exist is skipped.
    if (PopupEquipmentDetail::instance) PopupEquipmentDetail::instance->GetGameObject()->SetActive(false);
    if (PopupEquipmentScrap::instance) PopupEquipmentScrap::instance->RemovePopup();
    if (PopupUpgradeEquipmentResult::instance) PopupUpgradeEquipmentResult::instance->Hide();
    if (PopupFusionResult::instance) PopupFusionResult::instance->Hide();
    if (PopupSkin::instance) PopupSkin::instance->SingletonPopup<PopupSkin>::RemovePopup();
    if (PopupUpgradeHeroResult::instance) PopupUpgradeHeroResult::instance->Hide();
    if (PopupUnlockHero2::instance) PopupUnlockHero2::instance->ClickOk();
    if (PopupLevelInfo::instance) PopupLevelInfo::instance->Hide();
}

void SceneEquipment::Start() {
    MyScene::Start();
    engine::Handle<SceneEquipment> self(this);
    auto back = [self] {
        if (self) self->OnClickBack();
    };
    // The header's back button answers Escape too (the keyboard focus presses it).
    ShowHeaderTitle("equipment", back);
    // The header and its back button are set up before this block, so a load that throws still
    // leaves the player a way out.
    try {
        DBHelper::ReloadHeroCache();
        if (auto* helper = GetGameObject()->GetComponent<EquipmentHelper>()) {
            // The helpers are handed over before LoadListHeroes, because selecting a hero already
            // calls LoadData on the worn slots.
            if (playerEquipmentUI) playerEquipmentUI->equipmentHelper = helper;
            if (panelListEquipments) panelListEquipments->equipmentHelper = helper;
        }
        LoadListHeroes(true, "");
        PopupPowerUp::CreatePool();
        _currentEquipmentPanel = EquipmentPanel::Equipment;
        UpdateButtonStates();
        if (panelListEquipments) panelListEquipments->UpdateUI();
        if (panelHeroUpgrade) {
            // Captures nothing: the static function finds the screen through _instance and does
            // nothing once it is gone.
            auto refresh = [](const std::string&) { UpdateListHeroUI(); };
            panelHeroUpgrade->m_OnHeroUpgrade = refresh;
            panelHeroUpgrade->m_OnHeroEvolve = refresh;
        }
    } catch (const std::exception& e) {
        engine::LogError("SceneEquipment: the screen stopped loading: {}", e.what());
    }
}

void SceneEquipment::OnEnable() {
    for (const char* event : kObservedEvents) NotificationCenter::DefaultCenter()->AddObserver(this, event);
}

void SceneEquipment::OnDisable() {
    for (const char* event : kObservedEvents) NotificationCenter::DefaultCenter()->RemoveObserver(this, event);
}

// Can be called from other screens; it does nothing when no loadout screen exists. The cache is
// refreshed first so that the cards are filled from current heroes.
void SceneEquipment::ReloadAll() {
    SceneEquipment* scene = _instance.Get();
    if (!scene) return;
    DBHelper::ReloadHeroCache();
    scene->LoadListHeroes(false, "");
    UpdateListHeroUI();
    scene->OnReloadEquipment();
    if (scene->panelListEquipments) scene->panelListEquipments->LoadMaterialList();
}

void SceneEquipment::UpdateListHeroUI() {
    SceneEquipment* scene = _instance.Get();
    if (!scene) return;
    // Repaints from the models the cards already hold; the heroes are not read again through
    // DBHelper here.
    for (const auto& card : scene->m_ListItemHeroes) {
        if (!card) continue;
        card->UpdateUI();
        card->CheckNotice();
    }
}

std::string SceneEquipment::SelectedUid() const { return m_CurHeroSelect ? m_CurHeroSelect->m_PlayerHeroUId : ""; }

// Reuses the existing cards in order and creates what is missing, then selects a hero: the one
// with the given id, or with the stored id if the given one is empty, else the best hero, else the
// first card's. When one is found it ends in OnSelectHero, so a reload also refreshes the views
// around the list.
void SceneEquipment::LoadListHeroes(bool firstTime, std::string selectedHeroId) {
    if (selectedHeroId.empty()) selectedHeroId = GamePlayerPrefs::GetCurHeroID();
    if (firstTime) {
        // The handles are dropped along with the objects they point at, and the empty list makes
        // the loop below build a new card for each hero.
        m_ListItemHeroes.clear();
        if (m_GridHeroesList) MyUtils::RemoveAllChildrenObject(m_GridHeroesList->GetTransform());
    }
    std::vector<std::shared_ptr<HeroModel>> heroes = DBHelper::GetAllPlayersHeroModels();
    engine::LogInfo("Hero count {}", heroes.size());
    engine::Handle<SceneEquipment> self(this);
    // The larger count covers both directions: with 5 heroes and 7 cards it is 7, and the cards at
    // 5 and 6 get a null hero and are hidden; with 7 heroes and 5 cards, the last two are created.
    const size_t count = std::max(heroes.size(), m_ListItemHeroes.size());
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<HeroModel> hero = i < heroes.size() ? heroes[i] : nullptr;
        if (i < m_ListItemHeroes.size()) {
            ItemHero* card = m_ListItemHeroes[i].Get();
            if (!card) continue;
            card->GetGameObject()->SetActive(hero != nullptr);
            if (hero) {
                card->m_HeroData = hero->Clone();
                card->UpdateUI();
                card->CheckNotice();
            }
            continue;
        }
        if (!hero || !m_PrefabItemHero || !m_GridHeroesList) continue;
        engine::GameObject* object = engine::Instantiate(m_PrefabItemHero, m_GridHeroesList->GetTransform());
        auto* card = object ? object->GetComponent<ItemHero>() : nullptr;
        if (!card) {
            engine::LogError("SceneEquipment: the hero card template has no ItemHero");
            if (object) engine::Destroy(object);
            // Further cards would come from the same template and fail the same way.
            break;
        }
        card->m_HeroData = hero;
        card->UpdateUI();
        card->CheckNotice();
        card->m_OnClickHeroAva = [self](std::shared_ptr<HeroModel> picked) {
            if (!self || !picked) return;
            // Tapping the selected hero again would replay its appearance. OnSelectHero has no
            // such test, so reloads can reselect the same hero.
            if (self->m_CurHeroSelect && self->m_CurHeroSelect->m_NameCode == picked->m_NameCode) return;
            self->OnSelectHero(picked);
        };
        m_ListItemHeroes.emplace_back(card);
    }
    std::shared_ptr<HeroModel> selected;
    for (const auto& card : m_ListItemHeroes) {
        // Hidden cards keep their old hero data, so without the active test a hero no longer in
        // the list could be picked.
        if (card && card->m_HeroData && card->GetGameObject()->activeSelf() &&
            !card->m_HeroData->m_PlayerHeroUId.empty() && card->m_HeroData->m_PlayerHeroUId == selectedHeroId) {
            selected = card->m_HeroData;
            break;
        }
    }
    if (!selected) selected = HeroUtils::FindCurrentBestHero().second;
    if (!selected && !m_ListItemHeroes.empty() && m_ListItemHeroes.front()) selected = m_ListItemHeroes.front()->m_HeroData;
    if (selected) OnSelectHero(selected);
}

void SceneEquipment::OnSelectHero(std::shared_ptr<HeroModel> hero) {
    if (!hero) return;
    engine::LogInfo("OnSelectHero {}", hero->m_NameCode);
    // Loaded before the copies are made, so both clones below are taken from a hero with its
    // equipment loaded.
    hero->LoadEquipments();
    m_CurHeroSelect = hero->Clone();
    // The selection and the game data's current hero are separate clones. The second changes for
    // an unlocked hero only, so viewing a locked one leaves the hero of the next run alone.
    if (hero->m_IsUnlock) GameDataManager::getInstance()->m_CurHero = hero->Clone();
    UpdateButtonStates();
    const engine::Color tint = hero->m_IsUnlock ? engine::Color::White() : engine::Color{0.45f, 0.45f, 0.5f, 1};
    if (heroView) heroView->SetTint(tint);
    // The standing hero appears and dances again, in the chosen skin of the selected hero.
    ReloadSkin();
    if (imgHero) imgHero->SetColor(tint);
    hub::SetShown(lbLocked, !hero->m_IsUnlock);
    for (const auto& card : m_ListItemHeroes)
        if (card) card->SetSelected(card->m_HeroData && card->m_HeroData->m_NameCode == hero->m_NameCode);
    if (panelHeroDetail) panelHeroDetail->SetHero(*m_CurHeroSelect);
    if (panelHeroUpgrade) panelHeroUpgrade->UpdateHero(m_CurHeroSelect);
    if (playerEquipmentUI) playerEquipmentUI->LoadData(*m_CurHeroSelect);
    // A locked hero cannot be played: the stored choice stays on the last hero the player can play.
    if (hero->m_IsUnlock) GamePlayerPrefs::SaveCurHeroID(hero->m_PlayerHeroUId);
    if (btnLevelUp) {
        bool notice = OfflineLogic::CheckLevelUpStatus(*hero).can_upgrade || OfflineLogic::CheckEvolveStatus(*hero).can_evolve;
        MyUtils::ShowNoticeOnObject(btnLevelUp.Get(), notice);
    }
}

void SceneEquipment::UpdateButtonStates() {
    const bool unlocked = m_CurHeroSelect && m_CurHeroSelect->m_IsUnlock;
    // Callers change _currentEquipmentPanel before calling, since the button belongs to the
    // inventory view and is hidden on the other two panels.
    hub::SetShown(btnOutfit, EquipmentUtils::CanShowOutFit() && unlocked &&
                                 _currentEquipmentPanel == EquipmentPanel::Equipment);
}

void SceneEquipment::ClickFuse() {
    _currentEquipmentPanel = EquipmentPanel::Fuse;
    hub::SetShown(btnLevelUp, false);
    hub::SetShown(btnOutfit, false);
    if (panelListEquipments) panelListEquipments->Hide();
    if (panelFuse) panelFuse->Open();
}

void SceneEquipment::ClickUpgrade() {
    _currentEquipmentPanel = EquipmentPanel::HeroUpgrade;
    if (panelListEquipments) panelListEquipments->Hide();
    if (panelHeroUpgrade) panelHeroUpgrade->Open(m_CurHeroSelect);
    hub::SetShown(btnLevelUp, false);
    hub::SetShown(btnOutfit, false);
}

void SceneEquipment::ClickSkins() {
    if (m_CurHeroSelect) PopupSkin::Open(m_CurHeroSelect->m_PlayerHeroUId);
}

void SceneEquipment::ClickLevelUpInfo() {
    if (PopupLevelInfo* popup = PopupLevelInfo::getInstance())
        popup->Show(LanguageUtils::GetLocalizeString("hero_level_info_title", "Hero Level"),
                    LanguageUtils::GetLocalizeString("hero_level_info_desc", "Level up, promote and evolve your heroes."));
}

void SceneEquipment::ReloadSkin() {
    if (!m_CurHeroSelect) return;
    auto skin = DBHelper::GetSkinByNameCode(DBHelper::GetUserSkin(m_CurHeroSelect->m_NameCode));
    hub::SetSprite(imgHero, skin ? m_CurHeroSelect->GetSpriteWithSkin(*skin) : m_CurHeroSelect->GetDefaultSprite());
    if (heroView) heroView->ShowHero(*m_CurHeroSelect, skin ? skin->name_code : std::string());
}

// Refreshes in place rather than through OnSelectHero, so the cards, the hero detail panels and
// the stored choice are left alone.
void SceneEquipment::OnSkinUpdate() {
    if (!m_CurHeroSelect) return;
    m_CurHeroSelect->LoadEquipments();
    ReloadSkin();
    if (playerEquipmentUI) playerEquipmentUI->LoadData(*m_CurHeroSelect);
}

void SceneEquipment::EnableSkin() {
    DBHelper::SetUserProperty("show_skin_button", "1");
    UpdateButtonStates();
}

void SceneEquipment::OnClickBack() { OnBackPress(); }

void SceneEquipment::OnBackPress() {
    // Back from a side panel stays on this screen; only a press on the inventory view goes on to
    // leave.
    if (_currentEquipmentPanel != EquipmentPanel::Equipment) {
        if (_currentEquipmentPanel == EquipmentPanel::Fuse && panelFuse) {
            panelFuse->Reset();
            panelFuse->Hide();
        }
        if (panelHeroUpgrade) panelHeroUpgrade->Hide();
        if (panelListEquipments) {
            panelListEquipments->Open();
            panelListEquipments->UpdateUI();
        }
        _currentEquipmentPanel = EquipmentPanel::Equipment;
        // On this screen the level-up button is the level-up info button: both come back.
        hub::SetShown(btnLevelUpInfo, true);
        hub::SetShown(btnLevelUp, true);
        UpdateButtonStates();
        return;
    }
    if (m_Leaving) return;
    // Later presses return above while the wait and the push are running, so the game data is
    // pushed once.
    m_Leaving = true;
    // Home reloads the player's data from the server, so what this screen changed must be there first: the
    // worn slots still queued for the server are waited for (a few seconds at most), and the game data is
    // pushed on a later frame, so what else the same press changes (a tutorial finishing on this button)
    // goes with it.
    PopupLoading::Show("Loading");
    // This is a deadline, not a duration: the same value is passed through every retry, so
    // checking again does not extend the wait.
    LeaveWhenSlotsSent(engine::Time::realtimeSinceStartup() + kSlotsWaitSeconds);
}

// Checks now and, while the slot task is queued, again about every 0.05 seconds: with a 5 second
// limit, roughly 100 checks at most.
void SceneEquipment::LeaveWhenSlotsSent(double giveUpAt) {
    const bool queued = UpdateTaskMgr::IsTaskExist(TaskConstant::TASK_UPDATE_PLAYER_EQUIPMENT, TaskConstant::TYPE_OVERRIDE);
    if (queued && engine::Time::realtimeSinceStartup() < giveUpAt) {
        engine::Handle<SceneEquipment> self(this);
        CallFuncDelay::CallFunc(0.05f, true, [self, giveUpAt] {
            if (self) self->LeaveWhenSlotsSent(giveUpAt);
        });
        return;
    }
    if (queued) engine::LogWarning("SceneEquipment: the worn slots are still queued for the server; leaving");
    TaskCreator::AddTaskUpdateGameData("equipment", 0, [](bool, int, auto) {
        PopupLoading::Hide();
        // Set before the load, so that Home can already read where the player came from.
        SceneHome::FROM_SCENE = "equipment";
        SceneConfig::LoadScene(SceneConfig::SCENE_HOME, true);
    });
}

void SceneEquipment::OnReloadEquipment() {
    if (playerEquipmentUI && m_CurHeroSelect) playerEquipmentUI->LoadData(*m_CurHeroSelect);
    if (panelListEquipments) panelListEquipments->LoadEquipmentList();
    // The parameter is a copy of the pointer, so the model stays alive while OnSelectHero replaces
    // m_CurHeroSelect. Going through it also reloads the equipment and the level-up mark.
    if (m_CurHeroSelect) OnSelectHero(m_CurHeroSelect);
}

void SceneEquipment::OnReloadMaterial() {
    if (panelListEquipments) panelListEquipments->LoadMaterialList();
}

void SceneEquipment::OnReloadEquipmentId(NotificationCenter::Notification& notification) {
    const std::string* uid = notification.Get<std::string>("uid");
    if (!uid) return;
    engine::LogInfo("Upgrade {}", *uid);
    // Refreshes the one changed item in both places it can appear, the inventory list and the worn
    // slots, instead of rebuilding everything.
    if (panelListEquipments) panelListEquipments->UpdateEquipmentItem(*uid);
    if (playerEquipmentUI) playerEquipmentUI->UpdateEquipmentItem(*uid);
}

void SceneEquipment::OnReloadHero(NotificationCenter::Notification& notification) {
    const std::string* uid = notification.Get<std::string>("hero_uid");
    // Must come before the list is loaded, which would otherwise work from the old cache. A
    // notification that names no hero keeps the current selection.
    DBHelper::ReloadHeroCache();
    LoadListHeroes(false, uid ? *uid : SelectedUid());
    if (panelListEquipments) panelListEquipments->LoadElementList();
}

void SceneEquipment::OnPopupDetailClose() {
    if (playerEquipmentUI && m_CurHeroSelect) playerEquipmentUI->LoadData(*m_CurHeroSelect);
    if (panelListEquipments) {
        panelListEquipments->LoadMaterialList();
        panelListEquipments->LoadEquipmentList();
    }
}

// --- SceneInventory ---------------------------------------------------------------------------------------

void SceneInventory::Start() {
    MyScene::Start();
    engine::Handle<SceneInventory> self(this);
    auto back = [self] {
        if (self) self->OnClickBack();
    };
    ShowHeaderTitle("inventory", back);
    if (panelListEquipments) {
        if (auto* helper = GetGameObject()->GetComponent<EquipmentHelper>()) panelListEquipments->equipmentHelper = helper;
        panelListEquipments->UpdateUI();
    }
}

void SceneInventory::OnEnable() {
    // This list and the one in OnDisable must match, or an observer would stay registered after
    // the screen is disabled.
    for (const char* event : {GameEvent::EVENT_RELOAD_EQUIPMENT, GameEvent::EVENT_RELOAD_MATERIAL,
                              GameEvent::EVENT_POPUP_DETAIL_CLOSE})
        NotificationCenter::DefaultCenter()->AddObserver(this, event);
}

void SceneInventory::OnDisable() {
    for (const char* event : {GameEvent::EVENT_RELOAD_EQUIPMENT, GameEvent::EVENT_RELOAD_MATERIAL,
                              GameEvent::EVENT_POPUP_DETAIL_CLOSE})
        NotificationCenter::DefaultCenter()->RemoveObserver(this, event);
}

// ENGINE_METHODS maps the material and popup-close names to this method too, so it refreshes the
// whole panel.
void SceneInventory::OnReloadEquipment() {
    if (panelListEquipments) panelListEquipments->UpdateUI();
}

// Unlike the loadout screen, this goes Home directly, with no wait for queued slots.
void SceneInventory::OnClickBack() { SceneHome::Open("inventory"); }

void SceneInventory::OnDestroy() { ClosePopups(); }
