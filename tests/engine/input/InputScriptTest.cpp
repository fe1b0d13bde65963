// The input script: reading, error lines, and playing it frame by frame.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace engine;
using Kind = InputScriptEvent::Kind;

namespace {

const char* kScript = R"(# a jump, a tap and some typing
0 key_down SPACE
2 key_up space
1 mouse_move 10.5 20
1 mouse_down 0 120 300
3 mouse_up 0 125 305
4 text hello world
4 wheel 0 -2
5 pad_down 1
5 pad_axis 0 -0.75
6 pad_up 1
  7 key_down keypad1   
8 quit
)";

}  // namespace

TEST(InputScriptTest, ReadsEveryCommandSortedByFrame) {
    InputScript script = InputScript::Parse(kScript, "test");
    EXPECT_EQ(script.ErrorCount(), 0);
    const auto& events = script.Events();
    ASSERT_EQ(events.size(), 12u);
    struct Expected {
        long frame;
        Kind kind;
    };
    const Expected expected[] = {{0, Kind::KeyDown}, {1, Kind::MouseMove}, {1, Kind::MouseDown},
                                 {2, Kind::KeyUp},   {3, Kind::MouseUp},   {4, Kind::Text},
                                 {4, Kind::Wheel},   {5, Kind::PadDown},   {5, Kind::PadAxis},
                                 {6, Kind::PadUp},   {7, Kind::KeyDown},   {8, Kind::Quit}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].frame, expected[i].frame) << i;
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    }
    EXPECT_EQ(events[1].position, (Vec2{10.5f, 20}));
    EXPECT_EQ(events[5].text, "hello world");
    EXPECT_EQ(events[10].key, KeyCode::Keypad1);
    EXPECT_EQ(script.LastFrame(), 8);
}

TEST(InputScriptTest, BadLinesAreLoggedAndSkipped) {
    const char* bad[] = {
        "key_down SPACE",       // no frame
        "-1 key_down SPACE",    // negative frame
        "x1 key_down SPACE",    // not a number
        "3 key_down",           // no key
        "3 key_down SPACEBAR",  // unknown key
        "3 key_down NONE",      // not a key one can press
        "3 jump",               // unknown command
        "3 mouse_down 0 1",     // missing coordinate
        "3 mouse_down 5 1 2",   // no such button
        "3 mouse_move 1 2 3",   // one number too many
        "3 mouse_move 1 abc",   // not a number
        "3 text",               // nothing to type
        "3 pad_down 99",        // no such button
        "3 pad_axis 9 0.5",     // no such axis
        "3 pad_axis 0",         // no value
        "3 quit now",           // quit takes nothing
        "3 wait_for",           // no object to wait for
        "3 wait_for Door Now",  // one name only
        "3 wait_for Door|",     // an empty alternative
        "3 wait_for |Door",
        "3 wait_for Door||Gate",
        "3 when",               // no object to look for
        "3 when Door",          // nor a command
        "3 when Door|| quit",
        "3 when Door wait_for Gate",  // a wait is never conditional
        "3 when Door jump",
    };
    auto log =
        std::filesystem::temp_directory_path() / ("engine_input_script_" + std::to_string(getpid()) + ".txt");
    std::filesystem::remove(log);
    SetLogFile(log.string());
    std::string text = "1 key_down A\n";
    for (const char* line : bad) text += std::string(line) + "\n";
    text += "2 key_up A\n";
    InputScript script = InputScript::Parse(text, "broken.txt");
    SetLogFile("");

    EXPECT_EQ(script.ErrorCount(), static_cast<int>(std::size(bad)));
    ASSERT_EQ(script.Events().size(), 2u) << "the good lines around the bad ones still count";
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), std::size(bad));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find("broken.txt:" + std::to_string(i + 2)), std::string::npos) << lines[i];
    }
}

TEST(InputScriptTest, PlaysFrameByFrame) {
    InputScript script = InputScript::Parse(kScript, "test");
    Input input;
    auto frame = [&](long n) {
        input.BeginFrame();
        return script.ApplyForFrame(n, input);
    };
    EXPECT_EQ(frame(0), 1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_EQ(frame(1), 2);
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{120, 300}));
    EXPECT_EQ(frame(2), 1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(frame(3), 1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{125, 305}));
    EXPECT_EQ(frame(4), 2);
    EXPECT_EQ(input.TextInput(), "hello world");
    EXPECT_EQ(input.MouseWheel(), (Vec2{0, -2}));
    EXPECT_EQ(frame(5), 2);
    EXPECT_TRUE(input.GetGamepadButtonDown(1));
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), -0.75f);
    EXPECT_EQ(frame(6), 1);
    EXPECT_TRUE(input.GetGamepadButtonUp(1));
    EXPECT_EQ(frame(7), 1);
    EXPECT_TRUE(input.GetKey(KeyCode::Keypad1));
    EXPECT_FALSE(input.QuitRequested());
    EXPECT_EQ(frame(8), 1);
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_EQ(frame(9), 0);
    EXPECT_EQ(frame(-3), 0);
}

// A wait holds the script's clock until its object is active: the events after it keep their distance
// from the moment it shows, and nothing before it is fed twice.
TEST(InputScriptTest, AWaitHoldsTheClockUntilItsObjectIsActive) {
    Engine::Instance().Reset();
    InputScript script =
        InputScript::Parse("0 key_down A\n2 wait_for Door\n2 key_up A\n3 key_down B\n", "test");
    EXPECT_EQ(script.ErrorCount(), 0);
    Input input;
    long gameFrame = 0;
    auto frame = [&] {
        input.BeginFrame();
        return script.Step(gameFrame++, input);
    };
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_EQ(frame(), 0);
    // No door yet, then one that is not active: the clock stands at the wait.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), 0);
    GameObject* door = GameObject::Create("Door");
    door->SetActive(false);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(frame(), 0);
    EXPECT_EQ(script.HeldFrames(), 5);
    EXPECT_TRUE(input.GetKey(KeyCode::A)) << "a key held before the wait stays held through it";
    // The door shows: the rest of the wait's frame is fed at once, the next frame's event a frame later.
    door->SetActive(true);
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::B));
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(script.HeldFrames(), 5);
    // Waits feed nothing when the script is played by frame number.
    EXPECT_EQ(script.ApplyForFrame(2, input), 1);
    Engine::Instance().Reset();
}

// A script that cannot know which of two screens comes next waits for either, answers the one that
// showed, and quits once the screen it ends on is there; not before.
TEST(InputScriptTest, AWaitTakesEitherOfItsObjectsAndWhenAppliesOnlyBesideItsOwn) {
    Engine::Instance().Reset();
    InputScript script = InputScript::Parse(
        "0 wait_for Choice|End\n0 when End key_down ENTER\n0 when Choice key_down SPACE\n1 when Home quit\n"
        "2 wait_for Choice|End\n2 key_up ENTER\n3 when Home|Lobby quit\n",
        "test");
    EXPECT_EQ(script.ErrorCount(), 0);
    Input input;
    long gameFrame = 0;
    auto frame = [&] {
        input.BeginFrame();
        return script.Step(gameFrame++, input);
    };
    EXPECT_EQ(frame(), 0);
    GameObject* end = GameObject::Create("End");
    EXPECT_EQ(frame(), 1) << "the second alternative answers the wait";
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Enter));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space)) << "no choice on show";
    EXPECT_EQ(frame(), 0);
    EXPECT_FALSE(input.QuitRequested()) << "no Home yet";
    EXPECT_EQ(frame(), 1) << "End still answers the second wait";
    GameObject* lobby = GameObject::Create("Lobby");
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(input.QuitRequested()) << "the second alternative of the quit is there";
    EXPECT_EQ(FirstPresent("Home|Lobby|End"), "Lobby");
    end->SetActive(false);
    lobby->SetActive(false);
    EXPECT_EQ(FirstPresent("Home|Lobby|End"), "");
    Engine::Instance().Reset();
}

TEST(InputScriptTest, LoadsFromAFile) {
    auto path =
        std::filesystem::temp_directory_path() / ("engine_input_script_file_" + std::to_string(getpid()));
    std::ofstream(path) << "0 key_down ENTER\r\n1 key_up ENTER\r\n";  // Windows line ends are fine
    auto script = InputScript::Load(path.string());
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->Events().size(), 2u);
    EXPECT_EQ(script->ErrorCount(), 0);
    EXPECT_FALSE(InputScript::Load(path.string() + ".missing").has_value());
}

TEST(InputScriptTest, EmptyScriptDoesNothing) {
    InputScript script = InputScript::Parse("\n# nothing\n\n", "empty");
    EXPECT_EQ(script.LastFrame(), -1);
    Input input;
    EXPECT_EQ(script.ApplyForFrame(0, input), 0);
}
