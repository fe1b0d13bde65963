/*
 * Fills the map's three tabs from DBHelper and turns a click on a world row into a saved choice.
 * Selecting a tab empties and rebuilds its list, so the rows show the data as it stands at that
 * moment. A row click passes through OnStartWorld, which applies the unlock rules, to DoStart or
 * DoStartEndless, which save the world id before the game data is pushed. Callbacks that can
 * outlive the call hold an engine::Handle to the scene and test it before touching the scene.
 */
#include "home/SceneWorld.h"

#include "app/CallFuncDelay.h"
#include "app/Constants.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "app/Toast.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/WorldUtils.h"
#include "home/WorldWidgets.h"
#include "home/ui_kit/TabWidgets.h"
#include "net/ErrorMgr.h"
#include "rules/RulesForwards.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"

using ExternalModules::DataServices::Error::ErrorMgr;

namespace {
// An unset holder is skipped, so LoadEndless and LoadTower need no check of their own; AddRow then
// refuses the null holder for each row.
void ClearChildren(const engine::Handle<engine::GameObject>& holder) {
    if (holder) MyUtils::RemoveAllChildrenObject(holder->GetTransform());
}
}  // namespace

void SceneWorld::Open() { SceneConfig::LoadScene(SceneConfig::SCENE_WORLD, true); }

void SceneWorld::Start() {
    MyScene::Start();
    engine::Handle<SceneWorld> self(this);
    if (UIHeader* header = UIHeader::getInstance()) {
        header->Show();
        header->ShowOnlyMoney();
        // The title goes on last: showing only the money hides the back panel, and the map's back button
        // is the way home.
        header->ShowTitle(HeaderTitleModel("WORLD MAP", [self] {
            if (self) self->OnClickBack();
        }));
    }
    if (buttonTabHolder) {
        // The handler is assigned before tab 0 is clicked, so it is already in place for that
        // first selection.
        buttonTabHolder->OnTabSelected = [self](int tab) {
            if (self) self->ClickTab(tab);
        };
        buttonTabHolder->OnClickTab(0);
    } else {
        // Without the tab widget the world list is still loaded directly.
        ClickTab(0);
    }
}

void SceneWorld::OnClickBack() { SceneHome::Open("world"); }

// Index 0 is worlds, 1 endless and 2 towers; another index matches no panel and loads nothing.
void SceneWorld::ClickTab(int tabIndex) {
    hub::SetShown(tabWorld, tabIndex == 0);
    hub::SetShown(tabEndless, tabIndex == 1);
    hub::SetShown(tabTower, tabIndex == 2);
    if (tabIndex == 0) LoadWorlds();
    if (tabIndex == 1) LoadEndless();
    if (tabIndex == 2) LoadTower();
}

// Returns null, after logging, when the template or the list is unset. Callers test the row before
// asking for its component, so a missing prefab costs rows instead of dereferencing null.
engine::GameObject* SceneWorld::AddRow(const std::shared_ptr<engine::ObjectTemplate>& source,
                                       engine::GameObject* holder) {
    if (!source || !holder) {
        engine::LogError("SceneWorld: a row template or its list is missing");
        return nullptr;
    }
    return engine::Instantiate(source, holder->GetTransform());
}

// Shared by the story and endless lists. The world must not be null, because its type and index
// are read here; both callers check that first.
void SceneWorld::AddWorldRow(const std::shared_ptr<DBWorldConfig>& world, engine::GameObject* holder) {
    engine::GameObject* row = AddRow(prefab_ItemWorldAct, holder);
    auto* item = row ? row->GetComponent<ItemWorldAct>() : nullptr;
    if (!item) return;
    item->SetWorld(world);
    engine::Handle<SceneWorld> self(this);
    item->enterWorldAction = [self](std::shared_ptr<DBWorldConfig> w) {
        if (self) self->OnStartWorld(std::move(w));
    };
    // The lock is only what the row displays. OnStartWorld asks the same questions again on the
    // click, so a change to the unlock rule has to be made in both places.
    bool playable = world->type == "endless" ? DBHelper::CanPlayEndless() : DBHelper::CanPlayWorld(world->index);
    item->ShowLock(!TEST_WORLD && !playable);
}

void SceneWorld::LoadWorlds() {
    ClearChildren(worldHolder);
    if (!worldHolder) return;
    engine::Handle<SceneWorld> self(this);
    for (const auto& world : DBHelper::GetListWorldStorys()) {
        // Story entries with an index below 1 get neither a row nor achievements.
        if (!world || world->index < 1) continue;
        AddWorldRow(world, worldHolder.Get());
        // Once everything is collected the world keeps its own row and only the achievement rows
        // are left out; test mode leaves them out as well.
        if (TEST_WORLD || WorldUtils::HasReceiveAllAchievement(*world)) continue;
        auto rows = DBHelper::GetListAchievementByType(WorldUtils::AchievementType(world->index));
        engine::LogInfo("List Achievement {}", rows.size());
        for (const auto& achievement : rows) {
            engine::GameObject* row = AddRow(prefab_WorldAchievement, worldHolder.Get());
            auto* widget = row ? row->GetComponent<WorldAchievement>() : nullptr;
            if (!widget) continue;
            widget->SetAchievement(world->index, achievement);
            widget->collectAction = [self](WorldAchievement* w) {
                if (self) self->ClickReceiveAchievement(w);
            };
        }
    }
}

void SceneWorld::LoadEndless() {
    ClearChildren(endlessHolder);
    for (const auto& world : DBHelper::GetListWorldEndless()) {
        if (world) AddWorldRow(world, endlessHolder.Get());
    }
}

void SceneWorld::LoadTower() {
    ClearChildren(towerHolder);
    for (const auto& tower : DBHelper::GetListTower()) {
        engine::GameObject* row = AddRow(prefab_ItemTower, towerHolder.Get());
        if (auto* item = row ? row->GetComponent<ItemTower>() : nullptr) item->SetTower(tower);
    }
}

// Endless worlds are judged by CanPlayEndless alone and never reach the index checks below.
void SceneWorld::OnStartWorld(std::shared_ptr<DBWorldConfig> world) {
    if (!world) return;
    if (world->type == "endless") {
        if (DBHelper::CanPlayEndless() || TEST_WORLD)
            DoStartEndless(world);
        else
            hub::ShowToast(LanguageUtils::GetLocalizeString("endless_not_unlock", "Finish all World to unlock Endless!"), 1);
        return;
    }
    // Availability is tested before the unlock rule, and TEST_WORLD does not bypass it. With a
    // maximum of 5, world 6 shows the coming-soon message even in test mode, while world 4 goes on
    // to the unlock check.
    if (GameUtils::GetMaxWorldAvail() < world->index) {
        hub::ShowComingSoon();
    } else if (DBHelper::CanPlayWorld(world->index) || TEST_WORLD) {
        DoStart(world);
    } else {
        hub::ShowToast(LanguageUtils::GetLocalizeString("world_not_unlock", "World is not unlocked!"), 1);
    }
}

void SceneWorld::DoStart(std::shared_ptr<DBWorldConfig> world) {
    UserData::SaveCurWorldID(world->index);
    // Test mode starts the story straight away, with no push and no return to home.
    if (TEST_WORLD) {
        GameDataManager::getInstance()->ClearMissionData();
        HomeLinks::Get().openStoryMode(false);
        return;
    }
    PopupLoading::Show("Loading");
    // A retry runs the whole method again, which saves the same id once more. The raw `this` is
    // used only after PushAndReturnHome has tested its handle.
    PushAndReturnHome([this, world] { DoStart(world); });
}

void SceneWorld::DoStartEndless(std::shared_ptr<DBWorldConfig> world) {
    UserData::GetBestWorld();
    UserData::SaveCurWorldID(world->index);
    GameDataManager* run = GameDataManager::getInstance();
    // Captures by value, so the lambda keeps its own reference to the world.
    auto setEndless = [run, world] {
        run->m_GameMode = GameMode::Endless;
        run->m_CurWorld = world->index;
        run->m_Endless_Level = UserData::GetEndlessLevel();
    };
    if (Constants::TEST_MAP) setEndless();
    if (TEST_WORLD) {
        // The clear comes before setEndless, so the mode, world and level are written after it.
        run->ClearMissionData();
        setEndless();
        UserData::SaveCurWorldID(world->index);
        HomeLinks::Get().openStoryMode(false);
        return;
    }
    PushAndReturnHome([this, world] { DoStartEndless(world); });
}

// The chosen world goes to the server with the game data, then home shows it; a failed push offers a
// retry that waits a second of real time.
void SceneWorld::PushAndReturnHome(std::function<void()> retry) {
    engine::Handle<SceneWorld> self(this);
    TaskCreator::AddTaskUpdateGameData("", 0, [self, retry](bool ok, int, auto reply) {
        // Hidden before the result is examined, so neither the home scene nor the error popup
        // opens with the loading popup still requested.
        PopupLoading::Hide();
        if (ok) {
            SceneHome::Open("SceneWorld");
            return;
        }
        ErrorMgr::ShowWithRetry(reply.get(), [self, retry] {
            PopupLoading::Show("Loading");
            CallFuncDelay::CallFunc(1, true, [self, retry] {
                // Tested again after the wait, since the scene may have been closed in the
                // meantime; the retry is then dropped.
                if (self) retry();
            });
        });
    });
}

void SceneWorld::ClickReceiveAchievement(WorldAchievement* widget) {
    if (!widget || !widget->Achievement()) return;
    PopupLoading::Show("Loading");
    engine::Handle<SceneWorld> self(this);
    RulesForwards::ReceiveAchievement(*widget->Achievement(), [self](auto answer) {
        PopupLoading::Hide();
        // No answer and an answer with success of 0 or less are both failures, and the list stays
        // as it was.
        if (!answer || answer->success <= 0) {
            ErrorMgr::ShowError(answer.get());
            return;
        }
        auto reward = DataServices::API::Response::BaseRewardData::FromV2(answer->data.get());
        HomeLinks::Get().showReward(reward, [self] {
            // Rebuilding waits for the reward callback and reloads the whole list, because
            // collecting one achievement can change which rows a world still has.
            if (self) self->LoadWorlds();
            // GetIfExists does not create a header, so none appears just to be refreshed.
            if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
            engine::LogInfo("Next action");
        });
    });
}
