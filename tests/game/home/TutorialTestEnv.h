/*
 * Builds a throwaway game world for the tutorial tests: shipped assets are linked into the test
 * directory, the engine is reset, and tutorials, buttons and scenes are made from plain values. A
 * test usually adds rows with AddTutorial, sets up objects with AddButtons or WriteScene and
 * LoadScene, fires a trigger, and then moves time itself through Frame or Step. Results are read
 * back from the press counts, the captured log, the stored user data and the mask popup. Much of
 * the state involved is static or held by singletons, so SetUp and TearDown both reset it, and a
 * test that skipped either would pass its leftovers on.
 */
#pragma once
// The rules test world (database, player, game data, token, canned server) plus a fresh engine with the
// UI runtime, the shell's and the hub's components, the shipped templates and sprites, and scenes the
// test writes itself. Frames are stepped by hand.
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/GamePlayerPrefs.h"
#include "app/SceneConfig.h"
#include "data/tables/DBTutorial.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/rules/RulesTestEnv.h"
#include "home/tutorial/PopupTutorialMask.h"
#include "home/tutorial/TutorialComponents.h"
#include "home/tutorial/TutorialMgr.h"
#include "home/tutorial/TutorialTrigger.h"
#include "rules/UserData.h"
#include "services/remote_config/MyFirebase.h"

class TutorialTestEnv : public RulesTestEnv {
public:
    // One tutorial step in the short form a test writes, which AddTutorial copies field by field
    // into a DBTutorialAction. Speak, Click and Wait fill it by position, so reordering the fields
    // silently changes what they mean or breaks the build.
    struct StepRow {
        std::string scene;
        std::string action;
        std::string target;
        std::string text;
        float wait = 0;
        std::string position;
        int show_text = 1;
        int btn_con = 0;
    };
    static StepRow Speak(const std::string& scene, const std::string& text, const std::string& position = "",
                         int showText = 1, int btnCon = 0) {
        return {scene, "speak", "", text, 0, position, showText, btnCon};
    }
    static StepRow Click(const std::string& scene, const std::string& target, const std::string& text,
                         const std::string& position = "", int showText = 1, int btnCon = 0) {
        return {scene, "click", target, text, 0, position, showText, btnCon};
    }
    // A wait step has neither text nor target and switches show_text off; the seconds end up in
    // time_wait.
    static StepRow Wait(const std::string& scene, float seconds) {
        return {scene, "wait", "", "", seconds, "", 0, 0};
    }

    void SetUp() override {
        RulesTestEnv::SetUp();
        namespace fs = std::filesystem;
        // The shipped templates, sprites and fonts; scenes are the test's own.
        for (const char* folder : {"Prefabs", "Sprites", "Images", "Anim", "Fonts", "Physics", "Data"})
            fs::create_directory_symlink(fs::path(GAME_ASSETS_DIR) / folder, m_Dir / "assets" / folder);
        // Scenes is a real directory and not a link like the folders above, so WriteScene puts its
        // files under m_Dir and leaves the shipped assets alone.
        fs::create_directories(m_Dir / "assets" / "Scenes");
        ResetEngine();
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Remote);
        TutorialMgr::ResetForTests();
        // Both pending strings are static and would otherwise carry a trigger saved by one test
        // into the next.
        TutorialTrigger::pending_home_trigger.clear();
        TutorialTrigger::pending_mission_scene_trigger.clear();
        // Triggers start nothing while this preference is 0, so it is on by default here and a
        // test of the off state clears it itself.
        GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 1);
        engine::SetLogToStderr(false);
        // The listener captures this fixture, which is why TearDown replaces it with an empty one
        // before anything else is taken down.
        engine::SetLogListener([this](engine::LogLevel, std::string_view text) { m_Log.emplace_back(text); });
    }

    void TearDown() override {
        engine::SetLogListener({});
        TutorialMgr::ResetForTests();
        ResetEngine();
        MyFirebase::LocalRemoteConfig::SetDefaults(nullptr);
        RulesTestEnv::TearDown();
    }

    // Clears the engine first, then the tweens, pooled objects and caches that live in their own
    // singletons or statics, and only then installs the runtime and registers the component types
    // again. Scene files name their components by type, so registration has to be done before a
    // scene is loaded.
    void ResetEngine() {
        engine::Engine::Instance().Reset();
        engine::TweenManager::Instance().KillAll();
        engine::ObjectPool::Instance().Clear();
        engine::Resources::ClearCache();
        engine::Sprite::ClearCache();
        // A test may have slowed or stopped time; the scale goes back to 1 so that the next one
        // steps normally.
        engine::Time::SetTimeScale(1);
        engine::InstallEngineRuntime(nullptr);
        RegisterAppComponents();
        RegisterTutorialComponents();
    }

    // One tutorial row and its steps (ids 1, 2, ... in order).
    void AddTutorial(int tutorialId, const std::string& nameCode, const std::string& trigger,
                     const std::vector<StepRow>& steps) {
        auto row = std::make_shared<DBTutorial>();
        row->id = tutorialId;
        row->tutorialId = tutorialId;
        row->name_code = nameCode;
        row->trigger = trigger;
        row->data = std::make_shared<TutorialData>();
        m_Tutorials.push_back(row);
        DBHelper::SaveConfigs<DBTutorial>(&m_Tutorials);
        for (const StepRow& s : steps) {
            auto a = std::make_shared<DBTutorialAction>();
            // The counter runs on across tutorials: one with two steps takes ids 1 and 2, and the
            // first step of the next tutorial gets 3.
            a->id = ++m_ActionId;
            a->tutorialId = tutorialId;
            a->scene = s.scene;
            a->action = s.action;
            a->target_name = s.target;
            a->languages = std::map<std::string, std::string>{{"en", s.text}};
            a->data = std::make_shared<DBTutorialActionData>();
            a->data->time_wait = s.wait;
            // An empty position leaves the field as DBTutorialActionData creates it, so the
            // default placement is what gets tested.
            if (!s.position.empty()) a->data->position = s.position;
            a->data->show_text = s.show_text;
            a->data->btn_con = s.btn_con;
            m_Actions.push_back(a);
        }
        DBHelper::SaveConfigs<DBTutorialAction>(&m_Actions);
    }

    // A screen-space canvas with one pressable button per name, each counting its presses.
    void AddButtons(const std::vector<std::string>& names, const std::string& canvasName = "Canvas") {
        engine::GameObject* canvas = engine::GameObject::Create(canvasName);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // Buttons are 160 wide and 200 apart, which leaves a gap of 40 so they do not overlap: the
        // first three sit at x -300, -100 and 100.
        float x = -300;
        for (const std::string& name : names) {
            engine::GameObject* object = engine::GameObject::Create(name, canvas->GetTransform());
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetAnchoredPosition({x, -200});
            rect->SetSizeDelta({160, 60});
            object->AddComponent<engine::Image>();
            auto* button = object->AddComponent<engine::Button>();
            // The name is captured by value because the listener outlives the loop. The map
            // creates a missing count as 0, so the first press gives 1.
            button->onClick.AddListener([this, name] { ++m_Presses[name]; });
            x += 200;
        }
    }

    // Writes a scene file holding one canvas with the named (plain) objects.
    void WriteScene(const std::string& scene, const std::vector<std::string>& objects) {
        // Names go into the JSON text as they are, so they must not contain quotes or backslashes.
        std::string children;
        for (const std::string& name : objects) {
            if (!children.empty()) children += ",";
            children += R"({"name": ")" + name +
                        R"(", "components": [{"type": "RectTransform", "fields": {"m_SizeDelta": [100, 50]}},
                            {"type": "Image"}, {"type": "Button"}]})";
        }
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // when LoadScene asks for it.
        std::ofstream(m_Dir / "assets" / "Scenes" / (scene + ".json"))
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
                  "children": [)" + children + "]}]}";
    }

    // Steps at most 20 frames, 0.4 seconds of game time, until the load finishes. A failed ASSERT
    // only leaves this helper; the calling test runs on unless it checks for the failure.
    void LoadScene(const std::string& scene) {
        auto op = engine::SceneManager::Instance().LoadSceneAsync(scene);
        for (int i = 0; i < 20 && !op->isDone; ++i) Frame();
        ASSERT_TRUE(op->isDone && !op->failed) << scene;
    }

    void Frame(float dt = 0.02f) { engine::Engine::Instance().Frame(dt); }
    // The small tolerance absorbs float error in the running sum, so Step(0.3f) gives 15 frames
    // and not a stray sixteenth. A span that is not a multiple of dt rounds up: 0.05 seconds takes
    // three frames. Zero seconds steps none.
    void Step(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
    }

    // Remote configuration reads the local defaults, copied on each change.
    void Remote(const std::string& key, RemoteValue value) {
        m_Remote[key] = std::move(value);
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Remote);
    }

    PopupTutorialMask* Mask() { return PopupTutorialMask::GetIfExists(); }
    int DoneKey(const std::string& name) { return UserData::GetDataInt("tut_" + name, 0); }
    // Searches every line captured since SetUp or since the test last cleared m_Log, and matches
    // any part of a line.
    bool Logged(const std::string& part) const {
        for (const auto& line : m_Log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    RemoteDefaults m_Remote;
    std::map<std::string, int> m_Presses;
    std::vector<std::string> m_Log;
    int m_ActionId = 0;
    // Saving a table replaces it, so every row added so far is kept and saved again.
    RowList<DBTutorial> m_Tutorials;
    RowList<DBTutorialAction> m_Actions;
};
