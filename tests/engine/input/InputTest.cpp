// Input edges across frames, key names, gamepad state, and the SDL event translation.
#include <SDL.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// One key or button as the game reads it in one frame. The three flags are compared together,
// since an edge can be set without the hold: a press and release inside one frame reads {false,
// true, true}.
struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};

KeyState Key(const Input& input, KeyCode key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

KeyState Mouse(const Input& input, int button) {
    return {input.GetMouseButton(button), input.GetMouseButtonDown(button), input.GetMouseButtonUp(button)};
}

// Lets a failed comparison print the three flags by name. It has to sit in the same namespace as
// KeyState, because that is where gtest's lookup finds it.
std::ostream& operator<<(std::ostream& out, const KeyState& s) {
    return out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// One frame of a press sequence: what arrives, then what the game must read.
struct Step {
    const char* events;  // 'd' down, 'u' up, in order; "" for nothing
    KeyState expected;
};

struct Sequence {
    const char* what;
    std::vector<Step> frames;
};

// Shared by the key and the mouse button tests, so both must follow the same edge rules. In the
// "ud" frame the key is already held: 'u' sets up and clears held, then 'd' sets down and held
// again, which gives {true, true, true}.
const std::vector<Sequence> kSequences = {
    {"press, hold, release, idle",
     {{"d", {true, true, false}},
      {"", {true, false, false}},
      {"u", {false, false, true}},
      {"", {false, false, false}}}},
    {"press and release in one frame reports both edges",
     {{"du", {false, true, true}}, {"", {false, false, false}}}},
    {"release and press again in one frame",
     {{"d", {true, true, false}}, {"ud", {true, true, true}}, {"", {true, false, false}}}},
    {"a second press while held (key repeat) is no new edge",
     {{"d", {true, true, false}}, {"d", {true, false, false}}}},
    {"a release of a key not held is ignored", {{"u", {false, false, false}}}},
};

// Plays one sequence through inject and compares what read returns after each frame. Inject is
// deduced from the lambda, while read is a plain function pointer, so the reader passed in must
// not capture anything.
template <typename Inject>
void RunSequence(const Sequence& sequence, Inject inject, KeyState (*read)(const Input&)) {
    // A fresh Input for each sequence, so a key left held at the end of one cannot turn the first
    // press of the next into a repeat.
    Input input;
    int frame = 0;
    for (const Step& step : sequence.frames) {
        // BeginFrame drops the edges of the frame before, so it must come ahead of the injections;
        // called after them, it would wipe the edges about to be read.
        input.BeginFrame();
        for (const char* e = step.events; *e; ++e) inject(input, *e == 'd');
        EXPECT_EQ(read(input), step.expected) << sequence.what << ", frame " << frame;
        ++frame;
    }
}

}  // namespace

TEST(InputTest, KeyEdgesAcrossFrames) {
    for (const Sequence& sequence : kSequences) {
        RunSequence(
            sequence,
            [](Input& input, bool down) {
                down ? input.InjectKeyDown(KeyCode::Space) : input.InjectKeyUp(KeyCode::Space);
            },
            [](const Input& input) { return Key(input, KeyCode::Space); });
    }
}

TEST(InputTest, MouseButtonEdgesAcrossFrames) {
    for (const Sequence& sequence : kSequences) {
        RunSequence(
            sequence,
            [](Input& input, bool down) {
                // Press and release carry different positions, but only the button state is
                // compared here.
                down ? input.InjectMouseDown(1, {5, 6}) : input.InjectMouseUp(1, {7, 8});
            },
            [](const Input& input) { return Mouse(input, 1); });
    }
}

TEST(InputTest, KeysAreIndependentAndAnyKeyFollowsThem) {
    Input input;
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKey());
    input.InjectKeyDown(KeyCode::A);
    input.InjectKeyDown(KeyCode::Keypad1);
    EXPECT_TRUE(input.AnyKey());
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_TRUE(input.GetKey(KeyCode::Keypad1));
    // The keypad digit and the digit of the main row are separate keys, so holding one must not
    // report the other.
    EXPECT_FALSE(input.GetKey(KeyCode::Digit1));
    input.BeginFrame();
    EXPECT_TRUE(input.AnyKey());
    EXPECT_FALSE(input.AnyKeyDown());
    input.InjectKeyUp(KeyCode::A);
    EXPECT_TRUE(input.GetKey(KeyCode::Keypad1));
    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_FALSE(input.GetKey(KeyCode::Count)) << "out of range reads as not held";
}

// Wheel steps and text pieces add up within a frame (1 + 2 gives 3, "he" and "llo" give "hello")
// and are emptied by the next BeginFrame, while the pointer position and held buttons carry over.
TEST(InputTest, PointerWheelAndTextLastTheirFrame) {
    Input input;
    input.BeginFrame();
    input.InjectMouseMove({10, 20});
    input.InjectMouseDown(0, {30, 40});
    input.InjectWheel({0, 1});
    input.InjectWheel({0, 2});
    input.InjectText("he");
    input.InjectText("llo");
    EXPECT_EQ(input.MousePosition(), (Vec2{30, 40})) << "a press moves the pointer to where it happened";
    EXPECT_EQ(input.MouseWheel(), (Vec2{0, 3}));
    EXPECT_EQ(input.TextInput(), "hello");
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), (Vec2{30, 40})) << "the position stays";
    EXPECT_EQ(input.MouseWheel(), (Vec2{}));
    EXPECT_EQ(input.TextInput(), "");
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST(InputTest, LosingFocusReleasesEverythingHeld) {
    Input input;
    input.BeginFrame();
    input.InjectKeyDown(KeyCode::Left);
    input.InjectMouseDown(0, {});
    input.InjectGamepadButtonDown(3);
    // Moves past the frame of the presses, so that down is already false and the releases caused
    // by losing focus are the only edges left to see.
    input.BeginFrame();
    input.InjectFocus(false);
    EXPECT_TRUE(input.FocusLost());
    EXPECT_EQ(Key(input, KeyCode::Left), (KeyState{false, false, true}));
    EXPECT_EQ(Mouse(input, 0), (KeyState{false, false, true}));
    EXPECT_TRUE(input.GetGamepadButtonUp(3));
    input.BeginFrame();
    EXPECT_FALSE(input.FocusLost());
    input.InjectFocus(true);
    EXPECT_TRUE(input.FocusGained());
}

TEST(InputTest, GamepadButtonsAndAxes) {
    Input input;
    EXPECT_FALSE(input.HasGamepad());
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0);
    input.BeginFrame();
    input.InjectGamepadButtonDown(static_cast<int>(GamepadButton::South));
    input.InjectGamepadAxis(GamepadAxis::LeftX, -0.5f);
    input.InjectGamepadAxis(GamepadAxis::RightTrigger, 3.0f);
    // No pad is opened here: injected pad input alone is enough for one to be reported.
    EXPECT_TRUE(input.HasGamepad());
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::South));
    EXPECT_TRUE(input.GetGamepadButtonDown(0));
    EXPECT_FALSE(input.GetGamepadButton(kGamepadButtonCount)) << "out of range";
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), -0.5f);
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::RightTrigger), 1.0f) << "clamped";
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::Count), 0);
    input.BeginFrame();
    input.InjectGamepadButtonUp(0);
    EXPECT_TRUE(input.GetGamepadButtonUp(0));
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), -0.5f) << "axes hold their value";
    // BeginFrame leaves axes as they are; Reset is what returns them to 0.
    input.Reset();
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0);
}

TEST(InputTest, ResetForgetsHeldStateAndTheQuitRequest) {
    Input input;
    input.InjectKeyDown(KeyCode::W);
    input.InjectQuit();
    EXPECT_TRUE(input.QuitRequested());
    input.Reset();
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.QuitRequested());
}

TEST(InputTest, VibrationIsANoOpLoggedOnce) {
    auto log = std::filesystem::temp_directory_path() /
               ("engine_input_vibrate_" + std::to_string(getpid()) + ".txt");
    // Process ids get reused, so a file left by an earlier run could otherwise add its lines to
    // the count.
    std::filesystem::remove(log);
    SetLogFile(log.string());
    Input input;
    input.Vibrate();
    input.Vibrate();
    SetLogFile("");
    std::ifstream in(log);
    int lines = 0;
    // Adds 1 for a line that mentions vibration and 0 for others, so unrelated log lines do not
    // disturb the count.
    for (std::string line; std::getline(in, line);) lines += line.find("vibration") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Names must be unique for this to hold: if two keys shared a name, KeyFromName could return only
// one of them and the other would fail.
TEST(KeyCodeTest, EveryKeyNameReadsBack) {
    for (int i = 0; i < kKeyCount; ++i) {
        KeyCode key = static_cast<KeyCode>(i);
        std::string name = KeyName(key);
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

TEST(KeyCodeTest, NamesAreReadIgnoringCase) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // nullopt marks a name that must be refused. A known beginning is not enough: "SPACEBAR" is
    // not Space and "KEYPAD10" is not Keypad1 with a digit left over. "return" is a second name
    // for Enter.
    const Case cases[] = {
        {"space", KeyCode::Space},
        {"Space", KeyCode::Space},
        {"w", KeyCode::W},
        {"1", KeyCode::Digit1},
        {"keypad2", KeyCode::Keypad2},
        {"return", KeyCode::Enter},
        {"f12", KeyCode::F12},
        {"F13", std::nullopt},
        {"F0", std::nullopt},
        {"KEYPAD10", std::nullopt},
        {"", std::nullopt},
        {"SPACEBAR", std::nullopt},
        {"ctrl", KeyCode::Ctrl},
        {"BackSpace", KeyCode::Backspace},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << "\"" << c.name << "\"";
}

// Runs the translation against SDL's real event queue, which belongs to the whole process and so
// is shared by the tests of this fixture.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the init, which reads it. The final 0 keeps a driver already chosen in
        // the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Drops events that starting up or an earlier test left queued, so a test pumps only what
        // it pushed itself.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // Sets only the type, the key symbol and the repeat flag. The scancode stays zero, so the
    // translation has to work from the symbol. SDL_PushEvent copies the event, which lets it live
    // on the stack.
    static void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputTest, EventsBecomeState) {
    Input input;
    input.BeginFrame();
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_RSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_KP_2);
    PushKey(SDL_KEYDOWN, SDLK_F5);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 12;
    e.button.y = 34;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before reuse; otherwise the button's fields would
    // show through as wheel values.
    e = {};
    e.type = SDL_MOUSEWHEEL;
    // Only the precise field is filled and the whole-step y stays 0, so the -1 expected below can
    // come from nowhere else.
    e.wheel.preciseY = -1;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xc3\xa9t\xc3\xa9", sizeof e.text.text);
    SDL_PushEvent(&e);
    EXPECT_FALSE(input.PumpSdlEvents());

    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKey(KeyCode::Shift)) << "either shift is Shift";
    EXPECT_TRUE(input.GetKey(KeyCode::Keypad2));
    EXPECT_TRUE(input.GetKey(KeyCode::F5));
    EXPECT_TRUE(input.GetMouseButtonDown(static_cast<int>(MouseButton::Right)));
    EXPECT_EQ(input.MousePosition(), (Vec2{12, 34}));
    EXPECT_EQ(input.MouseWheel(), (Vec2{0, -1}));
    EXPECT_EQ(input.TextInput(), "\xc3\xa9t\xc3\xa9");

    input.BeginFrame();
    PushKey(SDL_KEYDOWN, SDLK_a, true);  // key repeat
    // The right shift went down and the left one comes up. Both map to the same key and presses
    // are not counted, so this single release ends the hold.
    PushKey(SDL_KEYUP, SDLK_LSHIFT);
    input.PumpSdlEvents();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Shift));
}

TEST_F(SdlInputTest, QuitIsReportedUntilCleared) {
    Input input;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_TRUE(input.PumpSdlEvents());
    input.BeginFrame();
    // The first pump already took the event off the queue, so this answer comes from the request
    // the Input remembers. That is also why it turns false once the request is cleared.
    EXPECT_TRUE(input.PumpSdlEvents()) << "a quit request survives the frame";
    input.ClearQuitRequest();
    EXPECT_FALSE(input.PumpSdlEvents());
    EXPECT_FALSE(input.HasGamepad()) << "no pad under the dummy driver";
}
