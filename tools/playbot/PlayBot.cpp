#include "PlayBot.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "app/GamePlayerPrefs.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayerHero.h"
#include "data/tables/WorldTables.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieController.h"
#include "enemies_e/E_BulletController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MainDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hero/BtnSkill.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "home/SceneHome.h"
#include "home/SceneWorld.h"
#include "rules/UpdateTaskMgr.h"
#include "rules/UserData.h"
#include "liveops/SceneEvent.h"
#include "data/tables/EventTables.h"
#include "progression/equipment/SceneEquipment.h"
#include "data/tables/DBTutorial.h"
#include "home/tutorial/PopupTutorialMask.h"
#include "home/tutorial/TutorialMgr.h"
#include "home/WorldWidgets.h"
#include "level/ChasingHazards.h"
#include "level/SpawnRecords.h"
#include "level/TrapDPS.h"
#include "level/ZoneTriggers.h"
#include "perks/ItemPerk.h"
#include "perks/PopupPerk.h"
#include "rules/RulesQueries.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/MissionStoryModeController.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PopupSettingInGame.h"
#include "run_ui/UIMissionComplete.h"
#include "services/ads/MVAdUtils.h"
#include "services/device/Notifications.h"
#include "tutorial/InGameTutorialController.h"

namespace {
using engine::KeyCode;

constexpr int kSettleFrames = 30;          // a scene's first frames: popups and the header arrive
constexpr int kEventClaimFrames = 180;     // the event screen's arrival claim, with its reward effects
constexpr int kClickRetryFrames = 90;      // a click that changed nothing is tried again after this
constexpr float kShootDistance = 7;        // the hero stops and shoots inside this horizontal distance
constexpr float kTooClose = 3.5f;          // and backs off inside this one
constexpr float kPlatformStep = 1.8f;      // a target this much higher is on a platform: jump
constexpr float kStuckMove = 0.02f;        // less than this per frame while walking counts as stuck
constexpr int kStuckFrames = 40;
constexpr float kGapLookAhead = 1.2f;      // a walking hero jumps when the floor ends this far ahead

constexpr int kLookFrames = 6;             // the nearest enemy is looked for again this often
constexpr int kShotLookFrames = 2;         // and incoming shots this often
constexpr float kDodgeDistance = 4.5f;     // an enemy shot this close and flying at the hero is jumped over

// True when an enemy shot at `at`, flying along `heading`, comes at the hero standing at `me`.
bool ComesAtHero(engine::Vec3 at, engine::Vec3 heading, engine::Vec3 me) {
    const float dx = me.x - at.x, dy = me.y + 0.9f - at.y;
    if (dx * dx + dy * dy > kDodgeDistance * kDodgeDistance) return false;
    return heading.x * dx + heading.y * dy > 0;
}

// True when a shot of an enemy is about to hit the hero: a player jumps it.
bool ShotIncoming(const SceneStoryMode& scene, engine::Vec3 me) {
    for (const auto& shot : scene.m_ListEnemyBullet)
        if (shot && shot->IS_ALIVE && ComesAtHero(shot->GetTransform()->GetPosition(), shot->m_MoveDirect, me)) return true;
    engine::Transform* parent = InGameManager::GetEnemyBulletParent();
    if (!parent) return false;
    for (ZombieBulletController* shot : parent->GetGameObject()->GetComponentsInChildren<ZombieBulletController>())
        if (shot->IS_ALIVE && ComesAtHero(shot->GetTransform()->GetPosition(), shot->m_MoveDirect, me)) return true;
    return false;
}

constexpr int kVaultFrames = 45;           // a jump over a cornering enemy is held this long
constexpr double kStallSeconds = 8;        // no kill for this long while enemies live: walk up to them
constexpr float kCloseInDistance = 1.5f;
constexpr float kContactDistance = 0.8f;    // a losing hero walks this close to its enemy
constexpr float kTrapMargin = 0.6f;        // a hero this close to a damage trap's area is in it
constexpr float kFireWallFlee = 9;         // a running fire wall this close behind is run from

// True when standing at `me` would hurt: inside a damage trap's area.
bool InTrap(engine::Vec3 me) {
    for (TrapDPS* trap : engine::FindObjectsOfType<TrapDPS>()) {
        engine::Collider2D* area = trap->m_Collider.Get();
        if (!area || !area->enabled()) continue;
        const engine::Rect box = area->bounds();
        if (me.x > box.x - kTrapMargin && me.x < box.x + box.w + kTrapMargin && me.y > box.y - 2 && me.y < box.y + box.h)
            return true;
    }
    return false;
}

// True when a running fire wall is close behind the hero (left of it).
bool FireWallBehind(engine::Vec3 me) {
    for (FireWall* wall : engine::FindObjectsOfType<FireWall>()) {
        if (!wall->IS_ACTIVE) continue;
        const float behind = me.x - wall->GetTransform()->GetPosition().x;
        if (behind > -1 && behind < kFireWallFlee) return true;
    }
    return false;
}

// True when nothing the hero can stand on lies just below (x, feetY).
bool NoFloorAt(float x, float feetY) {
    static const engine::LayerMask floors = engine::LayerMask::GetMask({"Ground", "Platform"});
    return !engine::Physics2D::Raycast({x, feetY + 0.5f}, {0, -1}, 1.5f, floors);
}

// Buttons of the shared popups that end them: the first active one found is pressed.
const char* const kPopupButtons[] = {"BtnMiddle", "BtnOk", "BtnClose", "BtnClaim", "BtnContinue", "BtnCollect"};

engine::Rect ScreenRectOf(engine::GameObject* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetScreenRect() : engine::Rect{};
}

std::optional<int> ParseInt(const std::string& text) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return std::nullopt;
    return static_cast<int>(value);
}
}  // namespace

std::optional<PlayBotOptions> TakePlayBotOptions(std::vector<std::string>& args, std::string& error) {
    PlayBotOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--lose") {
            options.lose = true;
        } else if (arg == "--pause-resume") {
            options.pauseResume = true;
        } else if (arg == "--abandon") {
            options.abandon = true;
        } else if (arg == "--missions" || arg == "--seed" || arg == "--kill-after-rooms" || arg == "--world" ||
                   arg == "--screenshot-room") {
            auto text = value();
            if (!text) return std::nullopt;
            auto number = ParseInt(*text);
            const int least = arg == "--missions" || arg == "--world" || arg == "--screenshot-room" ? 1 : 0;
            const bool badWorld = arg == "--world" && number && *number > 8 && *number != UserData::ENDLESS_WORLD;
            if (!number || *number < least || badWorld) {
                error = arg + (arg == "--world" ? " takes a world from 1 to 8 or 1000, not '" : " takes a whole number, not '") +
                        *text + "'";
                return std::nullopt;
            }
            if (arg == "--missions") options.missions = *number;
            else if (arg == "--world") options.world = *number;
            else if (arg == "--kill-after-rooms") options.killAfterRooms = *number;
            else if (arg == "--screenshot-room") options.screenshotRoom = *number;
            else options.seed = static_cast<uint32_t>(*number);
        } else if (arg == "--screenshot") {
            auto text = value();
            if (!text) return std::nullopt;
            options.screenshotFile = *text;
        } else if (arg == "--tutorial-screenshot") {
            auto text = value();
            if (!text) return std::nullopt;
            options.tutorialScreenshotFile = *text;
        } else if (arg == "--hero") {
            auto text = value();
            if (!text) return std::nullopt;
            options.hero = *text;
        } else if (arg == "--event") {
            auto text = value();
            if (!text) return std::nullopt;
            options.event = *text;
        } else if (arg == "--pick-hero") {
            auto text = value();
            if (!text) return std::nullopt;
            options.pickHero = *text;
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    return options;
}

double PlayBot::SpeedOverRealtime() const {
    return m_RunWallSeconds > 0 ? m_RunGameSeconds / m_RunWallSeconds : 0;
}

// ---- Input ----

void PlayBot::ApplyInput() {
    engine::Input& input = engine::Input::Instance();
    // Swapped with the kept list of the last frame, so that neither list grows anew each frame.
    m_Applying.swap(m_Queue);
    m_Queue.clear();
    for (const Press& press : m_Applying) {
        switch (press.action) {
            case Action::KeyDown: input.InjectKeyDown(press.key); break;
            case Action::KeyUp: input.InjectKeyUp(press.key); break;
            case Action::MouseDown: input.InjectMouseDown(0, press.at); break;
            case Action::MouseUp: input.InjectMouseUp(0, press.at); break;
            case Action::MouseMove: input.InjectMouseMove(press.at); break;
            case Action::Wheel: input.InjectWheel(press.at); break;
            case Action::None: break;
        }
    }
}

void PlayBot::KeySet::insert(KeyCode key) {
    KeyCode* at = std::lower_bound(m_Keys.data(), m_Keys.data() + m_Size, key);
    if ((at != end() && *at == key) || m_Size == m_Keys.size()) return;
    std::copy_backward(at, m_Keys.data() + m_Size, m_Keys.data() + m_Size + 1);
    *at = key;
    ++m_Size;
}

size_t PlayBot::KeySet::count(KeyCode key) const {
    return std::binary_search(begin(), end(), key) ? 1 : 0;
}

void PlayBot::HoldKeys(const KeySet& keys) {
    for (KeyCode key : m_Held)
        if (!keys.count(key)) m_Queue.push_back({Action::KeyUp, key, {}});
    for (KeyCode key : keys)
        if (!m_Held.count(key)) m_Queue.push_back({Action::KeyDown, key, {}});
    m_Held = keys;
}

void PlayBot::Click(engine::Vec2 at) {
    // Down in one frame, up in the next, as a finger would.
    m_Queue.push_back({Action::MouseDown, {}, at});
    m_PendingUp = at;
    m_FramesSinceClick = 0;
}

bool PlayBot::ClickObject(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    const engine::Rect rect = ScreenRectOf(object);
    if (rect.w <= 0 || rect.h <= 0) return false;
    Click(rect.Center());
    return true;
}

// ---- The frame ----

std::optional<int> PlayBot::AfterFrame() {
    if (!m_InputInstalled) {
        m_InputInstalled = true;
        // After the game's own input step, which begins the frame's input.
        engine::Engine::Instance().AddPhaseHandler(engine::Phase::Input, [this](float, float) { ApplyInput(); }, 0);
    }
    if (m_PendingUp) {
        m_Queue.push_back({Action::MouseUp, {}, *m_PendingUp});
        m_PendingUp.reset();
    }
    const std::string scene = engine::SceneManager::Instance().GetActiveScene().name;
    if (scene != m_Scene) OnScene(scene);
    ++m_FramesInScene;
    ++m_FramesSinceClick;
    if (m_SceneKind == SceneKind::Splash) AnswerResume();
    if (FollowTutorial()) return std::nullopt;
    switch (m_SceneKind) {
        case SceneKind::Home:
            PlayHome();
            break;
        case SceneKind::Run:
            PlayRun();
            break;
        case SceneKind::Loadout:
            PlayLoadout();
            break;
        case SceneKind::WorldMap:
            PlayWorldMap();
            break;
        case SceneKind::Events:
            PlayEvents();
            break;
        case SceneKind::Splash:
        case SceneKind::Other:
            break;
    }
    if (m_RunsDone >= m_Options.missions && !m_WaitHome && !SendingQueuedUpdates()) return m_Failures == 0 ? 0 : 1;
    return std::nullopt;
}

// What the runs queued for the server (a run's endless score, a game-data push) goes out before the player
// leaves, as it would while a player stays on Home; a queue that cannot drain holds the exit ten seconds at most.
bool PlayBot::SendingQueuedUpdates() {
    constexpr int kMostFramesWaited = 600;
    if (m_ExitWaitFrames >= kMostFramesWaited) return false;
    const bool pending = engine::HttpClient::PendingCount() > 0 || !UpdateTaskMgr::GetPendingTask(0).empty();
    if (pending) ++m_ExitWaitFrames;
    return pending;
}

PlayBot::SceneKind PlayBot::KindOf(const std::string& scene) {
    static const std::pair<const char*, SceneKind> kKinds[] = {
        {"SplashScreen", SceneKind::Splash}, {"Home", SceneKind::Home},
        {"StoryMode", SceneKind::Run},       {"SceneEquipment", SceneKind::Loadout},
        {"SceneWorld", SceneKind::WorldMap}, {"SceneEvent", SceneKind::Events},
    };
    for (const auto& [name, kind] : kKinds)
        if (scene == name) return kind;
    return SceneKind::Other;
}

void PlayBot::OnScene(const std::string& name) {
    const bool fromRun = m_Scene == "StoryMode";
    const bool fromWorldMap = m_Scene == "SceneWorld";
    m_Scene = name;
    m_SceneKind = KindOf(name);
    m_FramesInScene = 0;
    m_FramesSinceClick = kClickRetryFrames;
    HoldKeys({});
    if (name == "Home" && fromWorldMap && m_Options.world > 0 && !m_WorldPicked &&
        UserData::GetCurWorldID() == m_Options.world) {
        m_WorldPicked = true;
        std::printf("world picked on the world map: %d\n", m_Options.world);
        std::fflush(stdout);
    }
    if (name == "Home" && m_WaitHome) {
        m_WaitHome = false;
        std::printf("home reached\n");
        std::fflush(stdout);
    }
    if (name != "StoryMode") return;
    GameDataManager* run = GameDataManager::getInstance();
    // Winning the tutorial opens the play scene again for world 1 without an end screen.
    if (fromRun && m_RunOpen && m_RunWorld == 0 && run->m_CurWorld != 0) FinishRun(true, "tutorial won");
    m_RunOpen = true;
    m_RunWorld = run->m_CurWorld;
    m_LastRoomClear = false;
    m_EndScreenSeen = false;
    m_LastGameTime = -1;
    m_PauseStep = PauseStep::None;
    m_PauseRoom = -1;
    std::printf("run start: world %d, %zu rooms, %zu perks held\n", m_RunWorld, run->m_ListRooms.size(),
                run->m_ListPerks.size());
    if (const auto& hero = run->m_CurHero) {
        std::string skills;
        if (hero->m_ListSkill)
            for (const HeroSkill& skill : *hero->m_ListSkill)
                skills += (skills.empty() ? "" : ", ") + HeroSkill::NameCodeText(skill.m_NameCode);
        std::printf("run hero: %s, skills: %s\n", hero->m_NameCode.c_str(), skills.empty() ? "none" : skills.c_str());
    }
    std::fflush(stdout);
}

void PlayBot::FinishRun(bool won, const std::string& how) {
    m_RunOpen = false;
    ++m_RunsDone;
    const bool wanted = m_Options.abandon ? how == "abandoned" : (m_Options.lose ? !won : won);
    if (!wanted) ++m_Failures;
    std::printf("run end: %s (world %d)%s\n", how.c_str(), m_RunWorld, wanted ? "" : " - not what was asked");
    std::printf("run state hash: %016llx\n", static_cast<unsigned long long>(RunStateHash()));
    std::fflush(stdout);
}

namespace {

// FNV-1a over the bytes of each value folded in.
struct StateHasher {
    uint64_t hash = 1469598103934665603ull;
    template <typename T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    }
};

}  // namespace

// Where a run ended, folded into one number: the clock, every seeded random source's position, the
// hero's state, the kills and the coins. Two runs of one command from fresh folders print the same hash
// exactly when the game repeated itself frame for frame.
uint64_t PlayBot::RunStateHash() {
    StateHasher hasher;
    hasher.Add(engine::Time::frameCount());
    hasher.Add(engine::Time::GameTimeExact());
    std::mt19937 shared = engine::SharedRandom(), game = GameUtils::Random(), rules = RulesQueries::Random();
    hasher.Add(shared());
    hasher.Add(game());
    hasher.Add(rules());
    InGameManager* manager = InGameManager::instance.Get();
    if (HeroController* hero = manager ? manager->m_Hero.Get() : nullptr) {
        const engine::Vec3 at = hero->GetTransform()->GetPosition();
        hasher.Add(at.x);
        hasher.Add(at.y);
        if (hero->m_HeroDataCurrent) hasher.Add(hero->m_HeroDataCurrent->m_HP);
    }
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) {
        hasher.Add(scene->m_KilledEnemies);
        hasher.Add(scene->m_TotalEnemies);
        if (scene->m_LbCoinCollected) hasher.Add(scene->m_LbCoinCollected->GetText());
    }
    GameDataManager* run = GameDataManager::getInstance();
    hasher.Add(run->m_CurWorld);
    hasher.Add(run->m_ListPerks.size());
    return hasher.hash;
}

// ---- Boot ----

// A run left unfinished is offered again at boot; a player takes it up.
void PlayBot::AnswerResume() {
    if (m_FramesSinceClick < kClickRetryFrames) return;
    engine::GameObject* confirm = engine::GameObject::Find("PopupMessage/Panel/BtnRight");
    if (!confirm || !confirm->activeInHierarchy()) return;
    std::printf("resuming the unfinished run\n");
    std::fflush(stdout);
    ClickObject("PopupMessage/Panel/BtnRight");
}

// ---- Home ----

void PlayBot::PlayHome() {
    if (m_PauseStep == PauseStep::Leaving) {
        m_PauseStep = PauseStep::Done;
        FinishRun(false, "abandoned");
        std::printf("home reached\n");
    }
    if (m_RunsDone >= m_Options.missions) return;
    if (m_FramesInScene < kSettleFrames || engine::HttpClient::PendingCount() > 0) return;
    SceneHome* home = SceneHome::GetInstance();
    if (!home || !home->itemWorld || !home->itemWorld->GetGameObject()->activeSelf()) return;
    if (m_FramesSinceClick < kClickRetryFrames) return;
    // A popup of the hub's chain is in the way: close it first.
    if (HandlePopups()) return;
    if (!ChooseHero()) return;
    if (!m_Options.pickHero.empty() && !m_HeroPicked) {
        ClickObject("HomeCanvas/SafeArea/Left/BtnLoadOut");
        return;
    }
    if (m_Options.world > 0 && !m_WorldPicked) {
        // The world card on Home opens the world map.
        const engine::Rect rect = ScreenRectOf(home->itemWorld->GetGameObject());
        if (rect.w > 0 && rect.h > 0) Click(rect.Center());
        return;
    }
    if (!m_Options.event.empty()) {
        if (!ClickObject("HomeCanvas/SafeArea/Right/BtnEvent")) {
            std::printf("event %s cannot be played: Home shows no EVENTS button\n", m_Options.event.c_str());
            std::fflush(stdout);
            ++m_Failures;
            m_RunsDone = m_Options.missions;
        }
        return;
    }
    ClickObject("HomeCanvas/SafeArea/Center/BtnPlay");
}

void PlayBot::PlayEvents() {
    if (m_FramesInScene < kSettleFrames || engine::HttpClient::PendingCount() > 0) return;
    if (m_FramesSinceClick < kClickRetryFrames) return;
    if (HandlePopups()) return;
    if (m_Options.event.empty() || m_RunsDone >= m_Options.missions) {
        // Back from a run, the screen claims the dungeon's reached achievements half a second in: watch
        // that before leaving.
        if (m_FramesInScene < kEventClaimFrames) return;
        ClickObject("UIHeader/SafeArea/Root/PanelBack/BtnBack");
        return;
    }
    const auto stop = [this](const char* why) {
        std::printf("event %s cannot be played: %s\n", m_Options.event.c_str(), why);
        std::fflush(stdout);
        ++m_Failures;
        m_RunsDone = m_Options.missions;
    };
    ItemEvent* cell = nullptr;
    for (ItemEvent* item : engine::FindObjectsOfType<ItemEvent>())
        if (item->_dbEvent && item->_dbEvent->name_code == m_Options.event) cell = item;
    engine::GameObject* viewport = engine::GameObject::Find("EventCanvas/SafeArea/List/Viewport");
    if (!cell || !viewport) {
        if (m_FramesInScene > kSettleFrames * 20) stop("the event screen has no cell for it");
        return;
    }
    if (!cell->layoutBtnPlay || !cell->layoutBtnPlay->activeInHierarchy()) return stop("its play button is not shown");
    const engine::Rect view = ScreenRectOf(viewport);
    const engine::Rect at = ScreenRectOf(cell->layoutBtnPlay.Get());
    if (at.w <= 0 || at.h <= 0) return;
    if (at.y >= view.y && at.y + at.h <= view.y + view.h) {
        if (++m_EventPresses > 3) return stop("pressing its play button does not start it");
        std::printf("pressing play on the event %s\n", m_Options.event.c_str());
        std::fflush(stdout);
        Click(at.Center());
        return;
    }
    if (++m_WheelTurns > 200) return stop("the list does not scroll to it");
    const engine::Vec2 middle = view.Center();
    m_Queue.push_back({Action::MouseMove, {}, middle});
    m_Queue.push_back({Action::Wheel, {}, {0, at.Center().y > middle.y ? -1.0f : 1.0f}});
    m_FramesSinceClick = kClickRetryFrames - 6;
}

void PlayBot::PlayWorldMap() {
    if (m_FramesInScene < kSettleFrames || engine::HttpClient::PendingCount() > 0) return;
    if (m_FramesSinceClick < kClickRetryFrames) return;
    if (m_Options.world <= 0 || m_WorldPicked) {
        ClickObject("UIHeader/SafeArea/Root/PanelBack/BtnBack");
        return;
    }
    // The endless tower's card stands on its own tab: press the tab first, as a player would.
    const bool endless = m_Options.world == UserData::ENDLESS_WORLD;
    if (endless && !m_EndlessTabPressed) {
        if (ClickObject("WorldCanvas/SafeArea/Tabs/TabEndless")) m_EndlessTabPressed = true;
        return;
    }
    const char* type = endless ? "endless" : "story";
    ItemWorldAct* card = nullptr;
    for (ItemWorldAct* item : engine::FindObjectsOfType<ItemWorldAct>())
        if (item->worldConfig && item->worldConfig->type == type && item->worldConfig->index == m_Options.world &&
            item->GetGameObject()->activeInHierarchy())
            card = item;
    engine::GameObject* viewport = engine::GameObject::Find(endless ? "WorldCanvas/SafeArea/Pages/TabEndless/Viewport"
                                                                    : "WorldCanvas/SafeArea/Pages/TabWorld/Viewport");
    const auto stop = [this](const char* why) {
        std::printf("world %d cannot be picked on the world map: %s\n", m_Options.world, why);
        std::fflush(stdout);
        ++m_Failures;
        m_RunsDone = m_Options.missions;
    };
    if (!card || !viewport) return stop("it has no card");
    if (card->img_lock && card->img_lock->GetGameObject()->activeInHierarchy()) return stop("it is locked");
    const engine::Rect view = ScreenRectOf(viewport);
    const engine::Rect at = ScreenRectOf(card->GetGameObject());
    if (at.w <= 0 || at.h <= 0) return;
    const float top = std::max(at.y, view.y), bottom = std::min(at.y + at.h, view.y + view.h);
    const float left = std::max(at.x, view.x), right = std::min(at.x + at.w, view.x + view.w);
    if (bottom - top >= at.h * 0.6f && right - left >= at.w * 0.6f) {
        // A world that is not released answers with a toast and the map stays.
        if (++m_WorldPresses > 3) return stop("pressing its card does not start it");
        std::printf("pressing the card of world %d on the world map\n", m_Options.world);
        std::fflush(stdout);
        Click({(left + right) * 0.5f, (top + bottom) * 0.5f});
        return;
    }
    // The card lies outside the list's view: turn the wheel over the list toward it, as a player would
    // (toward the user shows what lies below, or to the right in a list that scrolls sideways).
    if (++m_WheelTurns > 200) return stop("the list does not scroll to it");
    const engine::Vec2 spot = at.Center(), middle = view.Center();
    const bool after = (spot.y - middle.y) / std::max(view.h, 1.0f) + (spot.x - middle.x) / std::max(view.w, 1.0f) > 0;
    m_Queue.push_back({Action::MouseMove, {}, middle});
    m_Queue.push_back({Action::Wheel, {}, {0, after ? -1.0f : 1.0f}});
    m_FramesSinceClick = kClickRetryFrames - 6;
}

void PlayBot::PlayLoadout() {
    if (m_FramesInScene < kSettleFrames || engine::HttpClient::PendingCount() > 0) return;
    if (m_FramesSinceClick < kClickRetryFrames) return;
    SceneEquipment* loadout = SceneEquipment::_instance.Get();
    if (!loadout) return;
    if (ClickObject("PopupUnlockHero2/Panel/BtnOk")) return;
    const std::string& name = m_Options.pickHero;
    const auto& picked = loadout->m_CurHeroSelect;
    if (m_HeroPicked || name.empty()) {
        ClickObject("UIHeader/SafeArea/Root/PanelBack/BtnBack");
        return;
    }
    if (!picked || picked->m_NameCode != name) {
        if (!ClickObject("EquipmentCanvas/SafeArea/HeroList/Grid/ItemHero" + name)) {
            std::printf("hero %s has no card on the loadout screen\n", name.c_str());
            ++m_Failures;
            m_RunsDone = m_Options.missions;
        }
        return;
    }
    if (!picked->m_IsUnlock) {
        if (ClickObject("EquipmentCanvas/SafeArea/HeroUpgrade/LevelUp/BtnUnlock")) return;
        if (ClickObject("EquipmentCanvas/SafeArea/Stage/BtnLevelUp")) return;
        std::printf("hero %s cannot be unlocked on the loadout screen\n", name.c_str());
        ++m_Failures;
        m_RunsDone = m_Options.missions;
        return;
    }
    m_HeroPicked = true;
    std::printf("hero picked on the loadout screen: %s\n", name.c_str());
    std::fflush(stdout);
    ClickObject("UIHeader/SafeArea/Root/PanelBack/BtnBack");
}

bool PlayBot::ChooseHero() {
    if (m_Options.hero.empty() || m_HeroChosen) return true;
    std::shared_ptr<DBPlayerHero> owned = DBHelper::GetDBPlayerHeroByNameCode(m_Options.hero);
    if (!owned) {
        std::printf("hero %s is not unlocked for this account\n", m_Options.hero.c_str());
        ++m_Failures;
        m_RunsDone = m_Options.missions;
        return false;
    }
    GamePlayerPrefs::SaveCurHeroID(owned->uid);
    m_HeroChosen = true;
    std::printf("hero chosen: %s\n", m_Options.hero.c_str());
    return true;
}

bool PlayBot::FollowTutorial() {
    PopupTutorialMask* mask = PopupTutorialMask::GetIfExists();
    if (!mask || !mask->GetGameObject()->activeInHierarchy() || !mask->_action) return false;
    // In a run only a zone's tutorial waits for the player (the run is paused until its continue button is
    // pressed); the tutorial run's own hints show alongside play and are left to it.
    const bool waitsForContinue = mask->_action->action == TutorialMgr::ACTION_SPEAK && mask->_action->data &&
                                  mask->_action->data->btn_con > 0;
    if (m_SceneKind == SceneKind::Run && !waitsForContinue) return false;
    if (m_FramesSinceClick < kClickRetryFrames || engine::HttpClient::PendingCount() > 0) return true;
    const bool click = mask->_action->action == TutorialMgr::ACTION_CLICK;
    engine::GameObject* press = click ? (mask->btnMask ? mask->btnMask->GetGameObject() : nullptr)
                                      : (mask->btnContinue ? mask->btnContinue->GetGameObject() : nullptr);
    if (!press || !press->activeInHierarchy()) return true;
    const engine::Rect rect = ScreenRectOf(press);
    if (rect.w <= 0 || rect.h <= 0) return true;
    std::printf("tutorial step: %s %s\n", mask->_action->action.c_str(), mask->_action->target_name.c_str());
    std::fflush(stdout);
    Click(rect.Center());
    return true;
}

bool PlayBot::HandlePopups() {
    const std::vector<engine::Button*> buttons = engine::FindObjectsOfType<engine::Button>();
    for (const char* name : kPopupButtons) {
        for (engine::Button* button : buttons) {
            engine::GameObject* object = button->GetGameObject();
            if (object->GetName() != name || !object->activeInHierarchy()) continue;
            const engine::Rect rect = ScreenRectOf(object);
            if (rect.w <= 0 || rect.h <= 0) continue;
            std::printf("closing a popup with %s\n", name);
            Click(rect.Center());
            return true;
        }
    }
    return false;
}

// ---- A run ----

void PlayBot::PlayRun() {
    const double now = engine::Time::unscaledTime();
    const auto wall = std::chrono::steady_clock::now();
    if (m_LastGameTime >= 0 && m_RunOpen) {
        m_RunGameSeconds += now - m_LastGameTime;
        m_RunWallSeconds += std::chrono::duration<double>(wall - m_LastWall).count();
    }
    m_LastGameTime = now;
    m_LastWall = wall;
    TrackDeath();
    if (HandleEndScreen()) return;
    if (HandleTutorialPage()) return;
    if (HandlePerkOffer()) return;
    TrackRoom();
    if (HandlePause()) return;
    TryScreenshot();
    TryTutorialScreenshot();
    // To lose, the hero walks into every fight and stays in it; a room it clears anyway is left through
    // its door, so the run goes on to a fight it cannot win.
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    const bool roomClear = scene && scene->m_MissionController && scene->m_MissionController->IS_CLEAR;
    if (m_Options.lose && !roomClear) {
        WalkIntoTheFight();
        return;
    }
    SteerHero();
}

// Up to the nearest enemy, and on into the room while none is in sight; no jumps, no dodging.
void PlayBot::WalkIntoTheFight() {
    InGameManager* manager = InGameManager::instance.Get();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    if (!hero || !hero->IS_ALIVE || !hero->m_CanControl) {
        HoldKeys({});
        return;
    }
    const engine::Vec3 me = hero->GetTransform()->GetPosition();
    if (++m_FramesSinceLook >= kLookFrames || !m_Target) {
        m_FramesSinceLook = 0;
        m_Target = NearestEnemy(me);
    }
    ZombieController* enemy = m_Target.Get();
    if (!enemy || !enemy->IS_ALIVE) {
        HoldKeys({KeyCode::D});
        return;
    }
    const float dx = enemy->GetTransform()->GetPosition().x - me.x;
    if (std::fabs(dx) < kContactDistance) HoldKeys({});
    else HoldKeys({dx > 0 ? KeyCode::D : KeyCode::A});
}

bool PlayBot::HandleEndScreen() {
    UIMissionComplete* screen = UIMissionComplete::instance.Get();
    if (!screen || !screen->GetGameObject()->activeInHierarchy()) return false;
    HoldKeys({});
    if (!m_EndScreenSeen) {
        m_EndScreenSeen = true;
        m_FramesSinceClick = 0;
        FinishRun(screen->_isWin, screen->_isWin ? "won" : "lost");
        m_WaitHome = true;
    }
    // Read the screen a moment, then continue.
    if (m_FramesSinceClick >= kSettleFrames && screen->btnContinue && screen->canClickReward)
        Click(ScreenRectOf(screen->btnContinue.Get()).Center());
    return true;
}

// A perk offer pauses the run: take the first perk shown, as a player would after reading them.
bool PlayBot::HandlePerkOffer() {
    if (!InGameManager::IS_SHOWING_POPUP_PERK) {
        m_PerkOfferFrames = 0;
        return false;
    }
    PopupPerk* offer = nullptr;
    for (PopupPerk* popup : engine::FindObjectsOfType<PopupPerk>())
        if (popup->GetGameObject()->activeInHierarchy()) offer = popup;
    if (!offer) {
        m_PerkOfferFrames = 0;
        return false;
    }
    HoldKeys({});
    if (++m_PerkOfferFrames < kSettleFrames || m_FramesSinceClick < kClickRetryFrames) return true;
    for (const auto& item : offer->m_ListItemPerks) {
        if (!item || !item->GetGameObject()->activeInHierarchy() || !item->m_CanClick) continue;
        const engine::Rect rect = ScreenRectOf(item->GetGameObject());
        if (rect.w <= 0 || rect.h <= 0) continue;
        std::printf("taking a perk\n");
        std::fflush(stdout);
        Click(rect.Center());
        return true;
    }
    return true;
}

bool PlayBot::HandleTutorialPage() {
    InGameTutorialController* tutorial = InGameTutorialController::GetIfExists();
    if (!tutorial || !tutorial->IsHoldDeviceShown()) return false;
    HoldKeys({});
    engine::Text* label = tutorial->m_LbTapToContinue.Get();
    if (!label || !label->GetGameObject()->activeInHierarchy() || m_FramesSinceClick < kSettleFrames) return true;
    if (!m_Options.tutorialScreenshotFile.empty() && engine::MainRenderDevice()) {
        std::filesystem::path page = m_Options.tutorialScreenshotFile;
        page.replace_filename(page.stem().string() + "_page" + page.extension().string());
        WriteScreenshot(page.string());
    }
    const engine::Rect rect = ScreenRectOf(tutorial->m_Tut_HoldDevice.Get());
    if (rect.w <= 0 || rect.h <= 0) return true;
    std::printf("tapping the hold-the-device page\n");
    std::fflush(stdout);
    Click(rect.Center());
    return true;
}

bool PlayBot::HandlePause() {
    if ((!m_Options.pauseResume && !m_Options.abandon) || m_PauseStep == PauseStep::Done) return false;
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    PopupSettingInGame* popup = PopupSettingInGame::GetIfExists();
    const bool popupShown = popup && popup->GetGameObject()->activeInHierarchy();
    ++m_PauseFrames;
    switch (m_PauseStep) {
        case PauseStep::None: {
            const bool midRoom = scene && scene->m_KilledEnemies > 0 && !scene->IS_ENDED_GAME &&
                                 GameDataManager::getInstance()->m_CurRoomIndex != m_PauseRoom &&
                                 !(scene->m_MissionController && scene->m_MissionController->IS_CLEAR);
            if (!midRoom || InGameManager::IS_PAUSE || InGameManager::IS_SHOWING_POPUP_PERK) return false;
            HoldKeys({});
            if (!ClickObject("StoryMode/HUD/InGame/BtnPause")) return false;
            m_PauseStep = PauseStep::Pausing;
            m_PauseFrames = 0;
            return true;
        }
        case PauseStep::Pausing:
            if (!popupShown || !InGameManager::IS_PAUSE) {
                // A press that did not open the popup is tried again.
                if (m_PauseFrames >= kClickRetryFrames) m_PauseStep = PauseStep::None;
                return true;
            }
            std::printf("paused mid-room at %.2f s: time scale %.2f\n", engine::Time::time(), engine::Time::timeScale());
            m_PauseStep = PauseStep::Paused;
            m_PauseFrames = 0;
            return true;
        case PauseStep::Paused:
            if (m_PauseFrames < kSettleFrames) return true;
            if (m_Options.abandon && ClickObject("PopupSettingInGame/Panel/BtnExitBattle")) {
                m_PauseStep = PauseStep::Confirming;
            } else if (m_Options.abandon) {
                // The first run of world 1 offers no exit: resume and try again in the next room.
                std::printf("no exit offered in this room\n");
                if (ClickObject("PopupSettingInGame/Panel/BtnResume")) m_PauseStep = PauseStep::Resuming;
            } else if (ClickObject("PopupSettingInGame/Panel/BtnResume")) {
                m_PauseStep = PauseStep::Resuming;
            }
            m_PauseFrames = 0;
            return true;
        case PauseStep::Resuming:
            if (popupShown || InGameManager::IS_PAUSE) return true;
            std::printf("resumed at %.2f s: time scale %.2f\n", engine::Time::time(), engine::Time::timeScale());
            m_PauseStep = m_Options.abandon ? PauseStep::None : PauseStep::Done;
            m_PauseRoom = GameDataManager::getInstance()->m_CurRoomIndex;
            return false;
        case PauseStep::Confirming:
            if (m_PauseFrames < kSettleFrames / 2) return true;
            if (ClickObject("PopupMessage/Panel/BtnLeft")) {
                std::printf("abandoning the run\n");
                m_PauseStep = PauseStep::Leaving;
            }
            return true;
        case PauseStep::Leaving:
            HandlePopups();  // a retry popup, should the push or the cancel fail
            return true;
        case PauseStep::Done: break;
    }
    return false;
}

void PlayBot::TrackDeath() {
    InGameManager* manager = InGameManager::instance.Get();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    const bool dead = hero && !hero->IS_ALIVE && hero->m_HeroDataCurrent && hero->m_HeroDataCurrent->m_HP <= 0;
    if (dead && !m_HeroDead) {
        m_DeathTime = engine::Time::time();
        std::printf("hero died at %.2f s\n", m_DeathTime);
    }
    m_HeroDead = dead;
    const bool lost = scene && scene->IS_ENDED_GAME && scene->m_EndGameType == EndGameType::MissionFail;
    if (lost && !m_LossSeen) std::printf("run lost at %.2f s, %.2f s after the death\n", engine::Time::time(),
                                         engine::Time::time() - m_DeathTime);
    m_LossSeen = lost;
}

void PlayBot::TrackRoom() {
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    GameDataManager* run = GameDataManager::getInstance();
    if (!scene) return;
    const bool clear = scene->m_MissionController && scene->m_MissionController->IS_CLEAR;
    if (clear && !m_LastRoomClear) {
        std::printf("room cleared: world %d room %d (%d/%d kills) at %.1f s, %zu perks held\n", run->m_CurWorld,
                    scene->m_CurMission ? scene->m_CurMission->m_RoomNumber : 0, scene->m_KilledEnemies,
                    scene->m_TotalEnemies, engine::Time::time(), run->m_ListPerks.size());
        std::fflush(stdout);
        if (m_Options.killAfterRooms > 0 && ++m_RoomsCleared >= m_Options.killAfterRooms) {
            std::printf("killing the game\n");
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
    }
    m_LastRoomClear = clear;
}

void PlayBot::TryScreenshot() {
    if (m_ScreenshotDone || m_Options.screenshotFile.empty()) return;
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    GameDataManager* run = GameDataManager::getInstance();
    // Not in the tutorial run, whose last rooms are world 1's.
    if (!scene || run->m_CurWorld < 1 || m_RunWorld < 1 || scene->m_TotalEnemies <= 0) return;
    // The room's place in the run (the rooms of a bucket are drawn in turn, so a map's own number may differ).
    if (m_Options.screenshotRoom > 0 && run->m_CurRoomIndex + 1 != m_Options.screenshotRoom) return;
    // A boss room ends with its boss, often before half its enemies fall: there the frame is taken a few
    // seconds into the boss's fight instead.
    bool bossFighting = false;
    if (m_Options.screenshotRoom > 0) {
        for (ZombieController* enemy : engine::FindObjectsOfType<ZombieController>()) {
            if (!enemy->IsBoss() || !enemy->IS_ALIVE || !enemy->IS_APPEAR_FINISH || enemy->IsDie()) continue;
            if (m_BossSeenAt < 0) m_BossSeenAt = engine::Time::time();
            bossFighting = engine::Time::time() - m_BossSeenAt >= kBossScreenshotDelay;
        }
    }
    // A room whose map places a boss waits for that boss's fight.
    bool bossRoom = false;
    if (m_Options.screenshotRoom > 0 && scene->m_MissionController && scene->m_MissionController->m_RoomModel)
        for (const auto& zone : scene->m_MissionController->m_RoomModel->m_ListZoneData)
            for (const auto& wave : zone ? zone->m_ListWaveData : decltype(zone->m_ListWaveData){})
                for (const auto& subwave : wave ? wave->m_ListSubwaveData : decltype(wave->m_ListSubwaveData){})
                    for (const auto& group : subwave ? subwave->m_ListGroupData : decltype(subwave->m_ListGroupData){})
                        bossRoom = bossRoom || (group && group->IsBoss());
    if (bossRoom ? !bossFighting : scene->m_KilledEnemies * 2 < scene->m_TotalEnemies) return;
    // Mid-fight only: not the loading between rooms, when the last room's counts still stand.
    InGameManager* manager = InGameManager::instance.Get();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    const bool cleared = scene->m_MissionController && scene->m_MissionController->IS_CLEAR;
    if (cleared || !hero || !hero->m_CanControl || (!bossFighting && scene->m_KilledEnemies >= scene->m_TotalEnemies)) return;
    if (!engine::MainRenderDevice()) return;
    m_ScreenshotDone = true;
    WriteScreenshot(m_Options.screenshotFile);
}

// A second after the hand guide of a tutorial step appears: its entry has played and it points at the
// control, the step's text above.
void PlayBot::TryTutorialScreenshot() {
    if (m_TutorialScreenshotDone || m_Options.tutorialScreenshotFile.empty()) return;
    InGameTutorialController* tutorial = InGameTutorialController::GetIfExists();
    m_GuideFrames = tutorial && tutorial->IsGuideShown() ? m_GuideFrames + 1 : 0;
    if (m_GuideFrames < 60 || !engine::MainRenderDevice()) return;
    m_TutorialScreenshotDone = true;
    WriteScreenshot(m_Options.tutorialScreenshotFile);
}

bool PlayBot::WriteScreenshot(const std::string& file) {
    engine::RenderDevice* device = engine::MainRenderDevice();
    const bool ok = device && engine::CaptureFrameToPng(*device, file);
    std::printf("screenshot %s: %s\n", ok ? "written" : "NOT written", file.c_str());
    if (!ok) ++m_Failures;
    return ok;
}

bool PlayBot::Stalled(const SceneStoryMode& scene) {
    const double now = engine::Time::time();
    if (scene.m_KilledEnemies != m_KillsSeen || now < m_LastKillTime) {
        m_KillsSeen = scene.m_KilledEnemies;
        m_LastKillTime = now;
    }
    return now - m_LastKillTime > kStallSeconds;
}

ZombieController* PlayBot::NearestEnemy(engine::Vec3 me) {
    ZombieController* nearest = nullptr;
    float best = 1e9f;
    for (ZombieController* enemy : engine::FindObjectsOfType<ZombieController>()) {
        if (!enemy->IS_ALIVE) continue;
        const engine::Vec3 at = enemy->GetTransform()->GetPosition();
        const float d = std::fabs(at.x - me.x) + std::fabs(at.y - me.y) * 0.5f;
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

void PlayBot::UseReadySkills(HeroController& hero, bool inFight, KeySet& keys) {
    // Down prepares the skill and up, the frame after, fires it, as a tap of the button would.
    static constexpr KeyCode kSkillKeys[2] = {KeyCode::E, KeyCode::R};
    constexpr int kSkillWaitFrames = 60;
    HeroControlEventHandler* input = hero.m_HeroControlEventHandler.Get();
    for (size_t i = 0; i < 2; ++i) {
        if (m_SkillWaitFrames[i] > 0) {
            --m_SkillWaitFrames[i];
            continue;
        }
        BtnSkill* button = input && i < input->m_BtnSkills.size() ? input->m_BtnSkills[i].Get() : nullptr;
        if (!inFight || !button || !button->GetGameObject()->activeInHierarchy() || !button->CanActive()) continue;
        keys.insert(kSkillKeys[i]);
        m_SkillWaitFrames[i] = kSkillWaitFrames;
        ++m_SkillsUsed;
        std::printf("skill %zu used (%s)\n", i + 1,
                    button->m_SkillData ? HeroSkill::NameCodeText(button->m_SkillData->m_NameCode).c_str() : "?");
    }
}

void PlayBot::SteerHero() {
    InGameManager* manager = InGameManager::instance.Get();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    if (!hero || !scene || !hero->IS_ALIVE || !hero->m_CanControl) {
        HoldKeys({});
        return;
    }
    const engine::Vec3 me = hero->GetTransform()->GetPosition();
    std::optional<engine::Vec3> target;
    bool toExit = false;
    if (scene->m_MissionController && scene->m_MissionController->IS_CLEAR) {
        if (TriggerZoneComplete* door = scene->m_MissionController->m_TriggerZoneComplete.Get()) {
            target = door->GetTransform()->GetPosition();
            toExit = true;
        }
    } else {
        ZombieController* enemy = m_Target.Get();
        if (enemy && !enemy->IS_ALIVE) enemy = nullptr;
        // A player glances around a few times a second, not every frame.
        if (++m_FramesSinceLook >= kLookFrames || (!enemy && m_Target)) {
            m_FramesSinceLook = 0;
            enemy = NearestEnemy(me);
            m_Target = enemy;
        }
        if (enemy) target = enemy->GetTransform()->GetPosition();
    }
    KeySet keys;
    float dx = 0, dy = 0;
    // Hazards are looked at with the enemies: standing in a trap or before a fire wall is not a place to stop.
    if (m_FramesSinceLook == 0) m_InDanger = FireWallBehind(me) || InTrap(me);
    if (m_InDanger && FireWallBehind(me)) {
        keys.insert(KeyCode::D);
    } else if (target) {
        dx = target->x - me.x;
        dy = target->y - me.y;
        // Shots that stop landing (something in the way, a target out of line) call for a closer look.
        const bool closeIn = !toExit && Stalled(*scene) && std::fabs(dx) > kCloseInDistance;
        if (toExit || std::fabs(dx) > kShootDistance || m_InDanger || closeIn) keys.insert(dx > 0 ? KeyCode::D : KeyCode::A);
        else if (std::fabs(dx) < kTooClose && m_VaultFrames > 0)
            keys.insert(dx > 0 ? KeyCode::D : KeyCode::A);  // cornered: over the enemy's head to the open side
        else if (std::fabs(dx) < kTooClose && !NoFloorAt(me.x + (dx > 0 ? -kGapLookAhead : kGapLookAhead), me.y))
            keys.insert(dx > 0 ? KeyCode::A : KeyCode::D);  // back off, unless that steps into a hole
    } else {
        // Nothing in sight: the room's zones lie ahead.
        keys.insert(KeyCode::D);
    }
    const bool walking = keys.count(KeyCode::D) || keys.count(KeyCode::A);
    m_StuckFrames = walking && std::fabs(me.x - m_LastHeroX) < kStuckMove ? m_StuckFrames + 1 : 0;
    // Backed against a wall with the enemy on top of it: the way out is a jump over it.
    const bool backingOff = target && std::fabs(dx) < kTooClose && walking && (dx > 0) == (keys.count(KeyCode::A) > 0);
    if (m_VaultFrames > 0) --m_VaultFrames;
    else if (backingOff && m_StuckFrames > kStuckFrames / 2) m_VaultFrames = kVaultFrames;
    m_LastHeroX = me.x;
    const float ahead = keys.count(KeyCode::D) ? kGapLookAhead : keys.count(KeyCode::A) ? -kGapLookAhead : 0.0f;
    // Asked only when a jump could start, the cheap reasons first: the look down for the floor ahead is a
    // raycast, and the hero spends much of its time in the air.
    const auto wantJump = [&] {
        return m_StuckFrames > kStuckFrames || m_VaultFrames > 0 ||
               (target && dy > kPlatformStep && std::fabs(dx) < kShootDistance * 1.5f) ||
               (m_FramesSinceLook % kShotLookFrames == 0 && ShotIncoming(*scene, me)) ||
               (walking && NoFloorAt(me.x + ahead, me.y));
    };
    if (m_JumpFrames > 0) {
        --m_JumpFrames;
        keys.insert(KeyCode::W);
    } else if ((hero->IsOnGround() || m_StuckFrames > 3 * kStuckFrames) && wantJump()) {
        // Held in the air on an edge for long, a player tries a jump (the second jump is free there).
        m_JumpFrames = 12;  // a held jump goes higher
        m_StuckFrames = 0;
        keys.insert(KeyCode::W);
    }
    UseReadySkills(*hero, target && !toExit && std::fabs(dx) <= kShootDistance, keys);
    if (m_DropFrames > 0) {
        --m_DropFrames;
        keys.insert(KeyCode::S);
    } else if (target && dy < -kPlatformStep && hero->IsOnGround() && std::fabs(dx) < kShootDistance * 1.5f) {
        m_DropFrames = 6;
        keys.insert(KeyCode::S);
    }
    HoldKeys(keys);
}
