#pragma once
// The scripted player: after every frame of the game's own loop it reads the scene and decides what a
// player would press; the presses reach the game through the input layer in the next frame's input
// phase, like a keyboard and a mouse would. It presses play on Home, walks the hero toward the nearest
// enemy (or the open exit), jumps onto platforms and drops through them, takes the first perk offered,
// continues on the end screen, and counts rooms and runs.
#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

class HeroController;
class SceneStoryMode;
class ZombieController;

struct PlayBotOptions {
    int missions = 1;
    bool lose = false;
    std::optional<uint32_t> seed;
    std::string screenshotFile;  // written when the first world-1 room is half cleared
    int screenshotRoom = 0;      // with it: the room of this number instead (0: the first room with enemies)
    std::string tutorialScreenshotFile;  // written when the tutorial's hand guide has come in
    // Once per run, after the first kill of a room: pause through the HUD's pause button, then resume
    // from the settings popup, or abandon the run from it (the run then ends at Home).
    bool pauseResume = false;
    bool abandon = false;
    // The hero to play (a hero name code the account owns); empty keeps the account's current hero.
    std::string hero;
    // The hero to pick on the loadout screen through its own buttons before the first run (unlocked
    // there from its shards when it is locked); empty picks nothing.
    std::string pickHero;
    // Kills the game (SIGKILL, as kill -9 would) once this many rooms of a world-1-or-later run are
    // cleared; 0 never. The next boot finds the run on the server unfinished.
    int killAfterRooms = 0;
    // The world to play (1 to 8, or 1000 for the endless tower on its own tab): picked on the world map
    // through its buttons before the first run; 0 plays the world Home shows.
    int world = 0;
    // The event dungeon to play (a DBEvent name code): EVENTS on Home, then that dungeon's play button
    // on the event screen; after the run, back from the event screen to Home. Empty plays no event.
    std::string event;
};

// Switches of the scripted player; the rest are the game's. Fills `error` on a bad value.
std::optional<PlayBotOptions> TakePlayBotOptions(std::vector<std::string>& args, std::string& error);

class PlayBot {
public:
    explicit PlayBot(PlayBotOptions options) : m_Options(std::move(options)) {}

    // After each frame: answers an exit code once the asked runs are played.
    std::optional<int> AfterFrame();
    // True once every asked run ended the way it was asked to (won, or lost with --lose) and Home was
    // reached after it.
    bool Succeeded() const { return m_Failures == 0 && m_RunsDone >= m_Options.missions; }
    // Game seconds over wall seconds while a run was played.
    double SpeedOverRealtime() const;

private:
    enum class Action { None, KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Wheel };
    // The keys held, or to hold this frame: a handful at most, in key order (the order their presses
    // and releases are sent in). Made every frame, so it keeps them in place rather than on the heap.
    class KeySet {
    public:
        KeySet() = default;
        KeySet(std::initializer_list<engine::KeyCode> keys) {
            for (engine::KeyCode key : keys) insert(key);
        }
        void insert(engine::KeyCode key);
        size_t count(engine::KeyCode key) const;
        const engine::KeyCode* begin() const { return m_Keys.data(); }
        const engine::KeyCode* end() const { return m_Keys.data() + m_Size; }

    private:
        std::array<engine::KeyCode, 16> m_Keys{};
        size_t m_Size = 0;
    };
    struct Press {
        Action action = Action::None;
        engine::KeyCode key{};
        engine::Vec2 at;
    };

    void ApplyInput();
    void OnScene(const std::string& name);
    void AnswerResume();
    void PlayHome();
    bool SendingQueuedUpdates();
    // Makes the asked hero the current one; false (counted as a failure) when the account lacks it.
    bool ChooseHero();
    // On the loadout screen: presses the asked hero's card (and its unlock), then back.
    void PlayLoadout();
    // On the world map: scrolls to the asked world's card and presses it.
    void PlayWorldMap();
    // On the event screen: scrolls to the asked dungeon's cell and presses its play button; once the
    // runs are played, back to Home.
    void PlayEvents();
    int m_EventPresses = 0;
    bool m_WorldPicked = false;
    bool m_EndlessTabPressed = false;
    int m_WheelTurns = 0;
    int m_WorldPresses = 0;
    void PlayRun();
    bool HandleEndScreen();
    bool HandlePopups();
    // A home tutorial's step stands over the screen: press what it points at (or its continue button).
    bool FollowTutorial();
    bool HandlePerkOffer();
    bool m_HeroPicked = false;
    // The tutorial opens on the hold-the-device page, the game paused: tap it once its label asks.
    bool HandleTutorialPage();
    void SteerHero();
    void WalkIntoTheFight();
    ZombieController* NearestEnemy(engine::Vec3 me);
    // True when no enemy has died for a while in the room being fought.
    bool Stalled(const SceneStoryMode& scene);
    void HoldKeys(const KeySet& keys);
    bool ClickObject(const std::string& path);
    void Click(engine::Vec2 at);
    void TrackRoom();
    void TrackDeath();
    void TryScreenshot();
    void TryTutorialScreenshot();
    bool WriteScreenshot(const std::string& file);
    void FinishRun(bool won, const std::string& how);
    static uint64_t RunStateHash();
    bool HandlePause();
    // The skill keys to hold this frame: a shown, ready skill button is pressed with an enemy in range.
    void UseReadySkills(HeroController& hero, bool inFight, KeySet& keys);

    PlayBotOptions m_Options;
    bool m_InputInstalled = false;
    std::vector<Press> m_Queue;       // applied in the next input phase
    std::vector<Press> m_Applying;    // the presses being applied now
    KeySet m_Held;  // keys held down now
    std::optional<engine::Vec2> m_PendingUp;  // a click's release, sent the frame after its press
    std::string m_Scene;
    // The screens the player acts on, told apart once per scene change rather than by name each frame.
    enum class SceneKind { Other, Splash, Home, Run, Loadout, WorldMap, Events };
    static SceneKind KindOf(const std::string& scene);
    SceneKind m_SceneKind = SceneKind::Other;
    int m_FramesInScene = 0;
    int m_ExitWaitFrames = 0;  // frames the exit has waited for queued updates to go out
    int m_FramesSinceClick = 0;
    int m_PerkOfferFrames = 0;
    engine::Handle<ZombieController> m_Target;  // the enemy walked toward
    int m_FramesSinceLook = 0;
    bool m_InDanger = false;
    int m_VaultFrames = 0;    // jumping over an enemy that has the hero cornered
    int m_SkillWaitFrames[2] = {0, 0};  // a skill key just pressed is left alone for a moment
    int m_SkillsUsed = 0;
    int m_KillsSeen = -1;
    double m_LastKillTime = 0;  // the hero stands in a trap or before a fire wall
    int m_RunsDone = 0;
    int m_Failures = 0;
    bool m_RunOpen = false;
    bool m_WaitHome = false;
    int m_RunWorld = -1;
    bool m_LastRoomClear = false;
    int m_RoomsCleared = 0;  // of the world-1-or-later runs, for --kill-after-rooms
    float m_BossSeenAt = -1;  // when a boss of the screenshot's room was first seen fighting
    static constexpr float kBossScreenshotDelay = 1.5f;
    bool m_ScreenshotDone = false;
    bool m_TutorialScreenshotDone = false;
    int m_GuideFrames = 0;
    bool m_HeroChosen = false;
    bool m_EndScreenSeen = false;
    bool m_HeroDead = false;
    bool m_LossSeen = false;
    double m_DeathTime = 0;
    int m_JumpFrames = 0;
    int m_DropFrames = 0;
    float m_LastHeroX = 0;
    int m_StuckFrames = 0;
    double m_RunGameSeconds = 0;
    double m_RunWallSeconds = 0;
    double m_LastGameTime = -1;
    std::chrono::steady_clock::time_point m_LastWall;
    enum class PauseStep { None, Pausing, Paused, Resuming, Confirming, Leaving, Done };
    PauseStep m_PauseStep = PauseStep::None;
    int m_PauseFrames = 0;
    int m_PauseRoom = -1;  // the room last paused in; the next pause waits for another room
};
