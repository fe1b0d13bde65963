// Localisation fallbacks, the sound switches, pooling by name and the worker-thread wait.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "app/GamePlayerPrefs.h"
#include "app/GameSetting.h"
#include "app/LanguageUtils.h"
#include "app/NotificationCenter.h"
#include "app/Pooling.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "app/WaitForThreadedTask.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/app/AppTestEnv.h"

namespace {

// The rows cover the ways a lookup can end with French chosen: text in both languages, English
// alone, an empty French text, and a row with neither. A code without a row is the last case and
// is left to the tests.
class LocalisationTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The database has to be open before rows are added, and AppTest::SetUp has to have run
        // before that.
        OpenDb();
        AddRow("only_en", {{"en", "Hello"}});
        AddRow("both", {{"en", "Yes"}, {"fr", "Oui"}});
        AddRow("empty_fr", {{"en", "Play"}, {"fr", ""}});
        AddRow("neither", {{"de", "Ja"}});
        AddRow("season", {{"en", "Normal"}});
    }
    void TearDown() override {
        // The provider is static, so it would go on answering for later tests if it were left in
        // place.
        LanguageUtils::SetSeasonTextProvider(nullptr);
        AppTest::TearDown();
    }
    void AddRow(const std::string& code, std::map<std::string, std::string> texts) {
        auto row = std::make_shared<DBGameLanguage>();
        row->name_code = code;
        row->languages = std::move(texts);
        DBHelper::AddNewItem<DBGameLanguage>(row);
    }
};

TEST_F(LocalisationTest, LookupFallbacks) {
    // Returning nullopt passes the code on to the language table; just "season" is answered here,
    // although it also has an English row.
    LanguageUtils::SetSeasonTextProvider([](const std::string& code) -> std::optional<std::string> {
        if (code == "season") return "Winter";
        return std::nullopt;
    });
    GamePlayerPrefs::SaveLocalize("fr");
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"season", "Winter"},     // the season skin wins whatever the language
        {"both", "Oui"},          // the chosen language
        {"only_en", "Hello"},     // English when the chosen language is missing
        {"empty_fr", "Play"},     // ... or empty
        {"neither", ""},          // neither: empty text, not the default
        {"missing", "fallback"},  // no row: the caller's default
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageUtils::GetLocalizeString(c.code, "fallback"), c.expected) << c.code;
    // The short form has no default argument and gives back the code itself when there is no row.
    EXPECT_EQ(LanguageUtils::GetLocalizeShort("missing_code"), "missing_code");
    EXPECT_TRUE(LanguageUtils::CheckExist("both"));
    // The row exists, but it holds neither French nor English text, so it counts as absent.
    EXPECT_FALSE(LanguageUtils::CheckExist("neither"));
}

// A screen's labels show the chosen language and follow a change at once; a hidden label catches up
// when it is shown again, and a label whose code has no row keeps the text it had.
TEST_F(LocalisationTest, LanguageChangeRelabelsAScreen) {
    GamePlayerPrefs::SaveLocalize("en");
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    // Builds one label under the screen. The Text gets its authored string first, so a code
    // without a row can be seen to leave it alone. AddComponent runs before name_code and isCap
    // are set, which is why UpdateText is called by hand at the end.
    auto addLabel = [screen](const std::string& code, bool cap, const std::string& authored) {
        engine::GameObject* object = engine::GameObject::Create(code);
        object->GetTransform()->SetParent(screen->GetTransform());
        object->AddComponent<engine::Text>()->SetText(authored);
        auto* localize = object->AddComponent<LocalizeText>();
        localize->name_code = code;
        localize->isCap = cap;
        localize->UpdateText();
        return object;
    };
    engine::GameObject* title = addLabel("both", true, "");
    engine::GameObject* hint = addLabel("only_en", false, "");
    engine::GameObject* hidden = addLabel("both", false, "");
    engine::GameObject* unknown = addLabel("no_such_code", false, "Authored");
    auto shown = [](engine::GameObject* o) { return o->GetComponent<engine::Text>()->GetText(); };
    // isCap turns the looked-up "Yes" into "YES"; the hidden label below uses the same code
    // without it.
    EXPECT_EQ(shown(title), "YES");
    EXPECT_EQ(shown(hint), "Hello");
    EXPECT_EQ(shown(unknown), "Authored");

    hidden->SetActive(false);
    // The language is stored before the notification goes out, so labels that refresh on it
    // already read the new one.
    GamePlayerPrefs::SaveLocalize("fr");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnLocalizeChange");
    EXPECT_EQ(shown(title), "OUI");
    EXPECT_EQ(shown(hint), "Hello");
    EXPECT_EQ(shown(unknown), "Authored");
    EXPECT_EQ(title->GetComponent<LocalizeText>()->m_Text, "OUI");
    // An inactive label misses the notification and keeps the English text.
    EXPECT_EQ(shown(hidden), "Yes");
    // The label refreshes inside SetActive; no frame is stepped before the check.
    hidden->SetActive(true);
    EXPECT_EQ(shown(hidden), "Oui");
}

// Runs the sound classes on small prefabs and generated WAV files. The files have to exist before
// the two getInstance() calls at the end of SetUp, which load the prefabs.
class SoundTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Both switches are static, so a test that ended with one off would otherwise silence the
        // next.
        SoundManager::isSoundOn = SoundManager::isMusicOn = true;
        GameSetting::instance.Reset();
        WriteAsset("Prefabs/SoundObject.json",
                   R"({"name": "SoundObject", "components": [{"type": "AudioSource"}]})");
        WriteAsset("Prefabs/Manager/SoundManager.json", R"({"components": [{"type": "SoundManager"}]})");
        WriteAsset("Prefabs/Manager/SoundConfig.json", R"({"components": [{"type": "SoundConfig", "fields": {
            "sfx_bgm_home": "Audio/music/home", "sfx_bgm_ingame": "Audio/music/ingame",
            "sfx_flame_loop": "Audio/weapon/flamethrower_loop", "sfx_click": "Audio/UI/click"}}]})");
        for (const char* path : {"Audio/music/home", "Audio/music/ingame", "Audio/weapon/flamethrower_loop"})
            WriteAsset(std::string(path) + ".wav", apptest::MakeWav(1.0));
        // The click is shorter than the one-second loops, so the pooling test can wait for its end
        // with a 0.3 s step.
        WriteAsset("Audio/UI/click.wav", apptest::MakeWav(0.2));
        // This file exists but is not named in the SoundConfig prefab, so its field starts empty
        // until CheckReloadSounds looks for it.
        WriteAsset("Audio/UI/btn_buy.wav", apptest::MakeWav(0.2));
        config = SoundConfig::getInstance();
        manager = SoundManager::getInstance();
    }
    // The update comes after both switches are set, so registered loops are started or stopped
    // once, for the final combination.
    void SetSwitches(bool sound, bool music) {
        SoundManager::SetSoundOn(sound);
        SoundManager::SetMusicOn(music);
        SoundManager::UpdateSoundMusicSetup();
    }
    size_t PlayingLoops() {
        size_t n = 0;
        // An entry may be empty, hence the test before IsPlaying; the boolean adds 0 or 1.
        for (const auto& s : manager->loopAudioSources) n += s && s->IsPlaying();
        return n;
    }
    SoundConfig* config = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundTest, LoopsFollowMusicAndOneShotsFollowSound) {
    SetSwitches(false, true);
    // The loop flag decides which switch counts, not the kind of clip: the flame is an effect, yet
    // it plays with sound off because it loops.
    EXPECT_NE(manager->PlaySound(config->sfx_flame_loop, true, 1), nullptr);
    EXPECT_EQ(manager->PlaySound(config->sfx_click, false, 1), nullptr);
    EXPECT_EQ(PlayingLoops(), 1u);

    SetSwitches(true, false);
    // Switching music off stops the loop but keeps it in the list, so it can start again later.
    EXPECT_EQ(PlayingLoops(), 0u);
    EXPECT_EQ(manager->loopAudioSources.size(), 1u);
    EXPECT_NE(manager->PlaySound(config->sfx_click, false, 1), nullptr);
    config->PlayMusicHome();  // registered stopped
    EXPECT_EQ(manager->loopAudioSources.size(), 2u);
    EXPECT_EQ(PlayingLoops(), 0u);

    SetSwitches(true, true);
    // The flame loop and the home track, registered while music was off, both start.
    EXPECT_EQ(PlayingLoops(), 2u);
}

TEST_F(SoundTest, MusicTracksAndStopAll) {
    config->PlayMusicInGame();
    // Asking for the track that is already current must not register it a second time.
    config->PlayMusicInGame();
    EXPECT_EQ(manager->loopAudioSources.size(), 1u);
    EXPECT_EQ(config->currentMusic, config->sfx_bgm_ingame);
    manager->PlaySound(config->sfx_flame_loop, true, 1);
    EXPECT_EQ(manager->PlaySound(config->sfx_flame_loop, true, 1), nullptr);  // the same loop never twice

    config->PlayMusicHome();
    EXPECT_EQ(config->currentMusic, config->sfx_bgm_home);
    config->StopAllMusic();
    // Stopping forgets the current track and removes it from the list, which goes from the home
    // track and the flame to the flame alone.
    EXPECT_EQ(config->currentMusic, nullptr);
    ASSERT_EQ(manager->loopAudioSources.size(), 1u);  // the flame loop stays, stopped
    EXPECT_EQ(manager->loopAudioSources[0]->clip, config->sfx_flame_loop);
    EXPECT_EQ(PlayingLoops(), 0u);
}

TEST_F(SoundTest, OneShotObjectReturnsToThePoolAfterItsClipAndMissingClipsReload) {
    AudioSource* source = manager->PlaySound(config->sfx_click, false, 1);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Pooling::Instance()->ParkedCount("SoundObject"), 0);
    // The clip lasts 0.2 s, so after 0.3 s its object must be parked again.
    Step(0.3f);
    EXPECT_EQ(Pooling::Instance()->ParkedCount("SoundObject"), 1);
    EXPECT_EQ(manager->PlaySound(config->sfx_click, false, 1), source);  // reused

    // The prefab does not name this clip; the reload below finds its file by path.
    EXPECT_EQ(config->sfx_btn_buy, nullptr);
    config->CheckReloadSounds();
    EXPECT_NE(config->sfx_btn_buy, nullptr);
    EXPECT_EQ(config->sfx_open_chest, nullptr);  // in neither store: stays missing
    config->PlaySoundOpenChest();                // plays nothing, harmlessly
}

TEST_F(SoundTest, ClipChoices) {
    // One row per choice of weapon clip. The code can override the rest: class 0 with pose 1
    // normally gives sfx_auto_big_1, but "Weapon_0.4.2" with the same numbers gives the sniper
    // clip.
    struct WeaponCase {
        const char* code;
        int heroClass, pose;
        std::shared_ptr<engine::AudioClip> SoundConfig::*expected;
    };
    const WeaponCase weapons[] = {
        {"Weapon_0.4.2", 0, 1, &SoundConfig::sfx_wp_sniper}, {"w", 0, 1, &SoundConfig::sfx_auto_big_1},
        {"w", 0, 2, &SoundConfig::sfx_auto_big_2},           {"w", 1, 1, &SoundConfig::sfx_wp_hitman_1},
        {"w", 1, 0, &SoundConfig::sfx_wp_hitman_2},          {"w", 2, 5, &SoundConfig::sfx_wp_sniper},
        {"w", 3, 1, &SoundConfig::sfx_auto_small_1},         {"w", 3, 3, &SoundConfig::sfx_auto_small_2},
        {"w", 4, 1, &SoundConfig::sfx_auto_small_1}};
    config->CheckReloadSounds();
    for (const auto& c : weapons) {
        // A new clip is put into the expected field before the call. Without it, fields whose
        // files are missing would all be null, and a wrong choice would still compare equal.
        config->*(c.expected) = std::make_shared<engine::AudioClip>(c.code, "", engine::AudioInfo{});
        EXPECT_EQ(config->GetSoundWeapon(c.code, c.heroClass, c.pose), config->*(c.expected))
            << c.code << " " << c.heroClass << " " << c.pose;
    }
    // Addresses are compared because the clips themselves may be null and so look alike. This
    // relies on GetSoundEnemyDie returning a reference to the member. The true flag gives the boom
    // for 8, while with false 7, 16 and 17 give normal, liquid and boom.
    EXPECT_EQ(&config->GetSoundEnemyDie(true, 8), &config->sfx_enemy_die_boom);
    EXPECT_EQ(&config->GetSoundEnemyDie(false, 7), &config->sfx_enemy_die_normal);
    EXPECT_EQ(&config->GetSoundEnemyDie(false, 16), &config->sfx_enemy_die_liquid);
    EXPECT_EQ(&config->GetSoundEnemyDie(false, 17), &config->sfx_enemy_die_boom);
    // Adding a clip to the table or removing one means changing this count.
    EXPECT_EQ(SoundConfig::ClipTable().size(), 65u);
}

// The prefab calls itself "Any", so an object named "SoundObject" shows that the pool gives the
// name, and not the prefab.
class PoolingTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteAsset("Prefabs/SoundObject.json", R"({"name": "Any"})");
    }
};

TEST_F(PoolingTest, SpawnReturnAndReuse) {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* first = pool->SpawnObject("SoundObject", true, {1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "SoundObject");
    EXPECT_EQ(first->GetTransform()->GetPosition().x, 1);
    EXPECT_TRUE(first->activeSelf());
    pool->ReturnObject("SoundObject", first, 0);
    EXPECT_FALSE(first->activeSelf());  // parked in the same call
    EXPECT_EQ(pool->ParkedCount("SoundObject"), 1);
    // Reuse gives back the same object; spawned with false it stays inactive, and it no longer
    // hangs under a parent.
    EXPECT_EQ(pool->SpawnObject("SoundObject", false), first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(pool->SpawnObject("Missing"), nullptr);
}

TEST_F(PoolingTest, DelayedReturnOfADestroyedObjectLeavesThePoolAlone) {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* object = pool->SpawnObject("SoundObject");
    // The return is due at 0.5 s. The object is destroyed at about 0.1 s and the steps run on to
    // about 0.7 s, so the pending return meets an object that is gone and must park nothing.
    pool->ReturnObject("SoundObject", object, 0.5f);
    Step(0.1f);
    engine::Destroy(object);
    Step(0.6f);
    EXPECT_EQ(pool->ParkedCount("SoundObject"), 0);
}

TEST_F(PoolingTest, DelayedReturnParksUnderThePoolsNameAndPrefillTopsUpOnly) {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* object = pool->SpawnObject("SoundObject");
    // The pool keys its objects by the name passed to ReturnObject, so a rename in between must
    // not matter and is undone on parking.
    object->SetName("renamed while out");
    pool->ReturnObject("SoundObject", object, 0.2f);
    // At 0.1 s the 0.2 s delay is still running and the object stays active; the next step takes
    // it to 0.3 s.
    Step(0.1f);
    EXPECT_TRUE(object->activeSelf());
    Step(0.2f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->GetName(), "SoundObject");
    EXPECT_EQ(pool->ParkedCount("SoundObject"), 1);

    pool->Prefill("SoundObject", 4);
    EXPECT_EQ(pool->ParkedCount("SoundObject"), 4) << "the parked one counts; three more are made";
    pool->Prefill("SoundObject", 2);
    EXPECT_EQ(pool->ParkedCount("SoundObject"), 4) << "a smaller fill leaves the pool as it is";
    // A set of pointers shows that the four spawns are four different objects; one parked twice
    // would make it smaller.
    std::set<engine::GameObject*> taken;
    for (int i = 0; i < 4; ++i) taken.insert(pool->SpawnObject("SoundObject"));
    EXPECT_EQ(taken.size(), 4u);
    EXPECT_TRUE(taken.count(object)) << "the old object is among the parked ones";
    EXPECT_EQ(pool->ParkedCount("SoundObject"), 0);

    pool->Prefill("Missing", 3);  // logged by the loader, nothing made
    EXPECT_EQ(pool->ParkedCount("Missing"), 0);
}

class ThreadWaitTest : public apptest::AppTest {
protected:
    // Records the frame in which its coroutine goes on after the wait; -1 means that it has not
    // resumed.
    class Waiter : public engine::Component {
    public:
        int resumedFrame = -1;
        // The task is taken by value, so it lives in the coroutine's own frame and does not depend
        // on the caller's copy after the first suspension.
        engine::Routine Wait(std::function<void()> task) {
            // The wait object is a local of the coroutine and so stays alive while the coroutine
            // is suspended.
            WaitForThreadedTask wait(std::move(task));
            co_await wait.Wait();
            resumedFrame = engine::Time::frameCount();
        }
    };
};

TEST_F(ThreadWaitTest, ResumesOnALaterFrameWhetherTheTaskSucceedsOrThrows) {
    // The second task throws on the worker. An exception leaving a std::thread function ends the
    // process, so it has to be caught there and logged, and the waiter must still be resumed.
    const std::function<void()> tasks[] = {[] {}, [] { throw std::runtime_error("boom"); }};
    for (const auto& task : tasks) {
        auto* waiter = engine::GameObject::Create("W")->AddComponent<Waiter>();
        const int startFrame = engine::Time::frameCount();
        waiter->StartCoroutine(waiter->Wait(task));
        // Even the empty task must not resume the coroutine inside StartCoroutine.
        EXPECT_EQ(waiter->resumedFrame, -1);
        // The worker finishes at no fixed time, so frames are stepped until the result shows, not
        // a set number of times.
        ASSERT_TRUE(StepUntil([&] { return waiter->resumedFrame >= 0; }));
        EXPECT_GT(waiter->resumedFrame, startFrame);
    }
    EXPECT_TRUE(LogContains("Threaded task failed: boom"));
}

}  // namespace
