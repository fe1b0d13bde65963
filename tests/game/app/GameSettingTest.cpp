/*
 * Checks GameSetting against a preference file kept in a temporary folder. The fixture points the
 * shared PreferenceStore at that file and empties the engine, so the first getInstance() in a test
 * builds a component from whatever the test stored beforehand. Because the flags are read at
 * creation, a test has to write its keys before that call; later writes reach a live instance
 * through the savers alone. Flags are compared as one row of booleans, and saved values are read
 * back through a second store opened on the same file. The remaining tests follow the single
 * instance through duplicates, lookup and destruction.
 */
#include "app/GameSetting.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/GamePlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"

namespace {

class GameSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "settings-test-XXXXXX").string();
        m_Folder = ::mkdtemp(pattern.data());
        // The folder is new, so no key exists yet and a test sees defaults for whatever it does
        // not store itself.
        engine::PreferenceStore::Instance().Open(m_Folder + "/prefs.json");
        // The engine is shared by the whole process; without this, objects left by an earlier test
        // could be found as the live setting.
        engine::Engine::Instance().Reset();
    }
    void TearDown() override {
        engine::Engine::Instance().Reset();
        std::filesystem::remove_all(m_Folder);
    }

    std::string m_Folder;
};

// The order of these fields is the order of the braced rows passed to ExpectFlags, so a field
// moved here changes the meaning of each row. HIDE_TOUCH_CONTROLS is absent because its default
// depends on the device; it has its own test.
struct Flags {
    bool animUi, shakeCam, sound, music, fps30, floatingJoystick, confirmPurchase, showTextDam, showImpact;
};

Flags Read(const GameSetting& s) {
    return {s.ANIM_UI,
            s.SHAKE_CAM,
            s.SOUND,
            s.MUSIC,
            s.FPS_30,
            s.FLOATING_JOYSTICK,
            s.CONFIRM_PURCHASE,
            s.SHOW_TEXT_DAM,
            s.SHOW_IMPACT_EFFECT};
}

void ExpectFlags(const GameSetting& s, const Flags& f) {
    // EXPECT and not ASSERT, so one run reports all the flags that differ.
    Flags got = Read(s);
    EXPECT_EQ(got.animUi, f.animUi);
    EXPECT_EQ(got.shakeCam, f.shakeCam);
    EXPECT_EQ(got.sound, f.sound);
    EXPECT_EQ(got.music, f.music);
    EXPECT_EQ(got.fps30, f.fps30);
    EXPECT_EQ(got.floatingJoystick, f.floatingJoystick);
    EXPECT_EQ(got.confirmPurchase, f.confirmPurchase);
    EXPECT_EQ(got.showTextDam, f.showTextDam);
    EXPECT_EQ(got.showImpact, f.showImpact);
}

TEST_F(GameSettingTest, FreshInstallHasTheDefaultsOn) {
    GameSetting* settings = GameSetting::getInstance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetGameObject()->GetName(), "GameSetting");
    EXPECT_TRUE(settings->GetGameObject()->IsPersistent());
    // The last two are on here but off in a bare object (next test), so it is the load, and not
    // the member initialisers, that turns them on.
    ExpectFlags(*settings, {true, true, true, true, false, false, false, true, true});
}

TEST_F(GameSettingTest, BeforeLoadingOnlyTheFirstFourAreOn) {
    // Built on the stack without a game object, so nothing has been loaded and the initial member
    // values show.
    GameSetting fresh;
    ExpectFlags(fresh, {true, true, true, true, false, false, false, false, false});
}

TEST_F(GameSettingTest, StoredValuesAreReadAtCreation) {
    struct Case {
        const char* name;
        int stored;
    };
    // Besides 0 and 1 the rows hold -1, which must read as off, and 5, which must read as on. A
    // test for non-zero would fail the first and a test for exactly 1 the second.
    const Case stored[] = {{"SOUND", 0},
                           {"MUSIC", 0},
                           {"ANIM_UI", -1},
                           {"SHAKE_CAM", 0},
                           {"FPS_30", 1},
                           {"FLOATING_JOYSTICK", 5},
                           {"CONFIRM_PURCHASE", 1},
                           {"SHOW_TEXT_DAM", 0},
                           {"SHOW_IMPACT_EFFECT", 0}};
    for (const Case& c : stored) GamePlayerPrefs::SetInt(GameSetting::KeyOf(c.name), c.stored);
    ExpectFlags(*GameSetting::getInstance(), {false, false, false, false, true, true, true, false, false});

    // SOUND was stored as 0 and loaded as false; writing 1 past the saver leaves the live field
    // false.
    GamePlayerPrefs::SetInt("setting_SOUND", 1);
    EXPECT_FALSE(GameSetting::getInstance()->SOUND) << "a direct write is seen at the next start only";
}

TEST_F(GameSettingTest, SaversStoreOneOrZeroAndSaveAtOnce) {
    using Saver = void (GameSetting::*)(bool);
    struct Case {
        // The saver, its key and its field are tied together by member pointers, so a saver that
        // writes a neighbour's key or field fails on its own row.
        Saver saver;
        const char* key;
        bool GameSetting::*field;
    };
    const Case cases[] = {
        {&GameSetting::SaveSetting_AnimUI, "setting_ANIM_UI", &GameSetting::ANIM_UI},
        {&GameSetting::SaveSetting_ShakeCam, "setting_SHAKE_CAM", &GameSetting::SHAKE_CAM},
        {&GameSetting::SaveSetting_Sound, "setting_SOUND", &GameSetting::SOUND},
        {&GameSetting::SaveSetting_Music, "setting_MUSIC", &GameSetting::MUSIC},
        {&GameSetting::SaveSetting_FPS30, "setting_FPS_30", &GameSetting::FPS_30},
        {&GameSetting::SaveSetting_FloatingJoystick, "setting_FLOATING_JOYSTICK",
         &GameSetting::FLOATING_JOYSTICK},
        {&GameSetting::SaveSetting_ConfirmPurchase, "setting_CONFIRM_PURCHASE",
         &GameSetting::CONFIRM_PURCHASE},
        {&GameSetting::SaveSetting_HideTouchControls, "setting_HIDE_TOUCH_CONTROLS",
         &GameSetting::HIDE_TOUCH_CONTROLS},
    };
    GameSetting* settings = GameSetting::getInstance();
    for (const Case& c : cases) {
        // Going through false and then true makes the second call a real change whatever the
        // default was.
        for (bool value : {false, true}) {
            (settings->*c.saver)(value);
            EXPECT_EQ(settings->*c.field, value) << c.key;
            // A separate store reads the file itself, so a value held in memory but not yet
            // written is not enough. A missing key gives -1, which matches neither 1 nor 0.
            engine::PreferenceStore disk;
            disk.Open(m_Folder + "/prefs.json");
            EXPECT_EQ(disk.GetInt(c.key, -1), value ? 1 : 0) << c.key;
        }
    }
}

TEST_F(GameSettingTest, TouchControlsAreHiddenByDefaultOnlyWithoutATouchScreen) {
    struct Case {
        int touchScreen;
        int stored;  // -1: nothing stored
        bool hidden;
    };
    // A stored value beats the device: without a touch screen a stored 0 keeps the controls
    // visible, and with one a stored 1 hides them. The device decides in the first two rows, where
    // nothing is stored.
    const Case cases[] = {{0, -1, true}, {1, -1, false}, {0, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touchScreen << " stored " << c.stored);
        // Drops the previous case's instance, which would otherwise be returned with its old flag.
        engine::Engine::Instance().Reset();
        // Each case gets its own file, named by its index in the array (touch0 to touch3), so a
        // value stored by one case is not seen by the next. The index works because c is a
        // reference into the array.
        engine::PreferenceStore::Instance().Open(m_Folder + "/touch" + std::to_string(&c - cases) + ".json");
        if (c.stored >= 0) GamePlayerPrefs::SetInt("setting_HIDE_TOUCH_CONTROLS", c.stored);
        // Has to come before getInstance(), which reads the device state while loading.
        engine::SetTouchScreenOverride(c.touchScreen);
        EXPECT_EQ(GameSetting::getInstance()->HIDE_TOUCH_CONTROLS, c.hidden);
    }
    // The override is global and outlives the engine reset, so it must not stay at the last case's
    // 1.
    engine::SetTouchScreenOverride(-1);
}

TEST_F(GameSettingTest, OneLiveInstanceAndLaterCopiesDestroyThemselves) {
    GameSetting* first = GameSetting::getInstance();
    EXPECT_EQ(GameSetting::getInstance(), first);

    // Stored after the first instance has loaded, so a second one that did load would show MUSIC
    // off.
    GamePlayerPrefs::SetInt("setting_MUSIC", 0);
    engine::GameObject* other = engine::GameObject::Create("Another");
    // The copy marks its object destroyed while being added, but the object is not released before
    // the next frame, so second can still be read until Frame below.
    GameSetting* second = other->AddComponent<GameSetting>();
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_TRUE(second->MUSIC) << "the copy does not load";
    EXPECT_EQ(GameSetting::getInstance(), first);
    engine::Engine::Instance().Frame(0.016f);
    EXPECT_EQ(GameSetting::getInstance(), first);
}

TEST_F(GameSettingTest, AnExistingLiveComponentIsFoundBeforeMakingANewOne) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    GameSetting* placed = holder->AddComponent<GameSetting>();
    // Forgetting the cached instance forces getInstance() to search the scene, where it has to
    // find the placed component.
    GameSetting::instance.Reset();
    EXPECT_EQ(GameSetting::getInstance(), placed);
}

TEST_F(GameSettingTest, ANewInstanceIsMadeAfterTheOldOneIsDestroyed) {
    GameSetting* first = GameSetting::getInstance();
    // Destruction completes in the frame that follows; first must not be used after it.
    engine::Destroy(first->GetGameObject());
    engine::Engine::Instance().Frame(0.016f);
    GamePlayerPrefs::SetInt("setting_SOUND", 0);
    GameSetting* second = GameSetting::getInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->SOUND) << "the new instance loads the store again";
}

}  // namespace
