// What a story-mode run shows and counts beside its fight, and what it records: the season-event
// counter, the hero card and the star panel; the hero's hits for the no-hit records, the
// first world's tutorial start, the room and skin analytics and the battle-pass tasks of a won run.
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "engine/ui/StateAnimator.h"
#include "engine/ui/Text.h"
#include "progression/heroes/HeroWidgets.h"
#include "run_ui/HudQuestWidgets.h"
#include "data/tables/HeroTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "liveops/BattlePassTaskNameCode.h"
#include "rules/GameTracking.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunLogInfo.h"
#include "run/SceneStoryMode.h"
#include "services/MVGameLog.h"
#include "tutorial/InGameTutorialController.h"
#include "weapons/DamModel.h"
#include "weapons/WeaponModel.h"

// Runs after each map load, so the hero last subscribed is remembered and compared. When
// ChangeHeroForRoom builds a new hero the comparison fails and that hero gets its own listener.
void SceneStoryMode::InitQuestInGameCounter() {
    HeroController* hero = m_Hero.Get();
    if (!hero || m_HitCounterHero == hero) return;
    // One subscription per hero: a map load keeps the same hero.
    m_HitCounterHero = hero;
    hero->m_OnHitted.AddListener([this](const DamModel& damage) { OnHeroHitted(damage); });
}

// Keeps two hit counts: one for the room, reset on a room change, and one for the run, which
// ClearWorldTasks later reports.
void SceneStoryMode::OnHeroHitted(const DamModel&) {
    GameDataManager* run = GameDataManager::getInstance();
    m_RoomHeroHittedCount += 1;
    if (run->m_KilledEnemiesNoDamTotal < m_CacheKilledEnemiesNoDamTotal) {
        run->m_KilledEnemiesNoDamTotal = m_CacheKilledEnemiesNoDamTotal;
        m_CacheKilledEnemiesNoDamTotal = 0;
    }
    HeroController* hero = m_Hero.Get();
    // The flag falls when a hit finds the hero under half of the maximum and is not raised again
    // here, so later healing does not win it back. With a maximum of 100, 50 keeps it and 49 loses
    // it.
    if (hero && hero->m_HeroData && hero->m_HeroDataCurrent &&
        hero->m_HeroDataCurrent->m_HP < hero->m_HeroData->m_HP / 2)
        run->m_HP50P = false;
    run->m_HeroHittedCount += 1;
}

// Applies in world 0 while the tutorial is unfinished. The tutorial is hidden and given the
// current hero first, so the hold-the-device page opens from a known state.
void SceneStoryMode::CheckShowInGameTut() {
    if (!m_CurMission || m_CurMission->m_WorldID != 0 || UserData::GetIsFinishTut()) return;
    IS_ON_TUTORIAL = true;
    InGameTutorialController* tutorial = InGameTutorialController::getInstance();
    if (tutorial) {
        tutorial->Hide();
        tutorial->SetHero(m_Hero.Get());
    }
    ShowTutTrigger(true);
    // The first tutorial room opens on the hold-the-device page; its tap starts the Move step.
    if (tutorial && m_CurMission->m_LevelBucket == LevelBucket::TUT1) tutorial->ShowTut_HoldDevice();
}

// Shows or hides the triggers by scale, 1 or 0, and leaves the object itself active. A map without
// such an object is left as it is.
void SceneStoryMode::ShowTutTrigger(bool isShow) {
    engine::GameObject* trigger = engine::GameObject::Find("TutTriggers");
    if (!trigger) return;
    const float scale = isShow ? 1.f : 0.f;
    trigger->GetTransform()->SetLocalScale({scale, scale, scale});
}

// Measured from m_TimeStartRoom, which StartMission sets, so the value has meaning only after the
// room has started.
float SceneStoryMode::GetTimeRoom() const {
    return engine::Time::time() - GameDataManager::getInstance()->m_TimeStartRoom;
}

void SceneStoryMode::LogRoomClear() {
    // The time is read once so that the tracking and the log carry the same figure.
    const float time = GetTimeRoom();
    GameTracking::TrackingRunTime(DBHelper::GetGameData().get(), time);
    // The reset runs before HeroLogOf, so the log describes the hero as the reset leaves it.
    if (m_Hero) m_Hero->ClearRoomReset();
    MVGameLog::LogRoomClear(RoomLogOf(m_CurMission.get()), HeroLogOf(m_Hero.Get()), time);
}

// The hero's skin is logged by the name found in the data, the weapon's by the value GetUserSkin
// returns. Either text may stay empty, when no skin is found or the hero has no weapon.
void SceneStoryMode::LogStartSkin() {
    HeroController* hero = m_Hero.Get();
    if (!hero || !hero->m_HeroData || !m_CurMission) return;
    std::string heroSkinName;
    if (auto skin = DBHelper::GetSkinByNameCode(DBHelper::GetUserSkin(hero->m_HeroData->m_NameCode)))
        heroSkinName = skin->skin_name;
    const std::string weaponSkin =
        hero->m_HeroData->m_Weapon ? DBHelper::GetUserSkin(hero->m_HeroData->m_Weapon->m_NameCode) : "";
    MVGameLog::LogPlaySkin(heroSkinName, weaponSkin, m_CurMission->m_WorldID, m_CurMission->m_RoomNumber);
}

// Builds the task list from its arguments alone, without reading the run. A story win in world 2
// with the health flag kept and 3 hits gives the world 2 health task with 1 and the world 2 hits
// task with 3.
std::vector<TaskModel> SceneStoryMode::ClearWorldTasks(GameMode mode, int world, bool hpAbove50, int hits,
                                                       EventWorldType eventType) {
    using Code = BattlePassTaskNameCode;
    std::vector<TaskModel> tasks;
    if (mode == GameMode::StoryMode) {
        if (hpAbove50 && world == 2) tasks.emplace_back(Code::ClearWorldHPAbove50PWorld2, 1);
        if (hpAbove50 && world == 3) tasks.emplace_back(Code::ClearWorldHPAbove50PWorld3, 1);
        static const char* const kMaxHits[] = {Code::ClearWorldMaxHitsWorld1, Code::ClearWorldMaxHitsWorld2,
                                              Code::ClearWorldMaxHitsWorld3, Code::ClearWorldMaxHitsWorld4};
        // The table starts at world 1, hence the minus one; the range check keeps world 0 and
        // worlds above 4 from reading outside it. The task carries the hit count itself, not a 1
        // for done.
        if (world >= 1 && world <= 4) tasks.emplace_back(kMaxHits[world - 1], hits);
    } else if (mode == GameMode::Event) {
        tasks.emplace_back(Code::PlayEvent, 1);
        tasks.emplace_back(Code::ClearWorldAnyEvent, 1);
        // An event win gives the two general tasks above and one more for a dungeon type listed
        // here; other types add nothing.
        switch (eventType) {
            case EventWorldType::Toxic: tasks.emplace_back(Code::ClearWorldEventToxicDungeon, 1); break;
            case EventWorldType::Fire: tasks.emplace_back(Code::ClearWorldEventFireDungeon, 1); break;
            case EventWorldType::Ice: tasks.emplace_back(Code::ClearWorldEventIceDungeon, 1); break;
            case EventWorldType::Iron: tasks.emplace_back(Code::ClearWorldEventIronDungeon, 1); break;
            default: break;
        }
    }
    return tasks;
}

// Reads the run's world, health flag and hit count as they stand, so it must run before anything
// resets them for another run.
void SceneStoryMode::RecordAchievementClearWorld() {
    GameDataManager* run = GameDataManager::getInstance();
    AchievementUtils::RecordAchievement(
        ClearWorldTasks(run->m_GameMode, run->m_CurWorld, run->m_HP50P, run->m_HeroHittedCount, run->m_EventWorldType));
}

// ---------------------------------------------------------------- HUD: event counter, hero card, stars

void SceneStoryMode::UpdateEventItemCounter() {
    if (!m_LayoutEventItemCollected) return;
    const bool eventOn = GameDataManager::CheckSeasonEventAvailable();
    // The whole counter is switched with the event, so it disappears when no season is on and the
    // text is then left alone.
    m_LayoutEventItemCollected->SetActive(eventOn);
    if (!eventOn || !m_LbEventItemCollected) return;
    const GameDataManager* run = GameDataManager::getInstance();
    // A run without a reward record yet shows 0.
    const int items = run->m_GameReward ? run->m_GameReward->event_item : 0;
    m_LbEventItemCollected->SetText(std::to_string(items));
}

void SceneStoryMode::ShowHeroCard() {
    HeroController* hero = m_Hero.Get();
    if (!hero || !hero->m_HeroData) return;
    // The card gets a clone, so what it does with the data does not reach the hero in play.
    if (ItemHero* card = m_ItemHero.Get()) card->SetHeroData(hero->m_HeroData->Clone(), false);
    if (UIHeroClass* badge = m_UIHeroClass.Get())
        badge->UpdateClass(hero->m_HeroData->m_HeroClass, engine::Color{1, 1, 1, 1});
}

// Toggles on the flag rather than on the animator's state, so a click during an animation turns
// the panel round at once.
void SceneStoryMode::OnClickStarPanel() {
    if (m_IsShowStarPanel)
        HideStartPanel();
    else
        ShowStarPanel();
}

void SceneStoryMode::ShowStarPanel() {
    if (engine::StateAnimator* anim = m_AnimStarPanel.Get()) anim->Play("anim_show");
    // The flag changes even when no animator is bound, which keeps the toggle in step.
    m_IsShowStarPanel = true;
}

void SceneStoryMode::HideStartPanel() {
    if (engine::StateAnimator* anim = m_AnimStarPanel.Get()) anim->Play("anim_hide");
    m_IsShowStarPanel = false;
}
