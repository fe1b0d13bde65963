/*
 * Turns SDL events into input state that game code reads through getters. PumpSdlEvents drains the
 * event queue, HandleSdlEvent translates each event, and many of them land in the same Inject
 * methods that code can call directly without a window. Held state lasts until release, while
 * edges, press counts, wheel, text and focus flags last until BeginFrame clears them. So
 * BeginFrame has to run before the frame's events are pumped or injected, and readers come after
 * that.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Relies on the KeyCode enumerators of a run being consecutive: SDLK_c - SDLK_a is 2, so the
// result is the second one after A.
KeyCode Nth(KeyCode first, int n) {
    return static_cast<KeyCode>(static_cast<int>(first) + n);
}

KeyCode KeyFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return Nth(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return Nth(KeyCode::Digit0, sym - SDLK_0);
    // SDL orders the keypad 1 to 9 and then 0, so 0 falls outside this range and is handled in the
    // switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Nth(KeyCode::Keypad1, sym - SDLK_KP_1);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Nth(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Ctrl;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return KeyCode::None;
    }
}

// Returns -1 for a button with no counterpart. Press and Release check the index with Valid before
// they use it, so callers can hand the result straight on.
int PadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return static_cast<int>(GamepadButton::South);
        case SDL_CONTROLLER_BUTTON_B:
            return static_cast<int>(GamepadButton::East);
        case SDL_CONTROLLER_BUTTON_X:
            return static_cast<int>(GamepadButton::West);
        case SDL_CONTROLLER_BUTTON_Y:
            return static_cast<int>(GamepadButton::North);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return static_cast<int>(GamepadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return static_cast<int>(GamepadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_BACK:
            return static_cast<int>(GamepadButton::Back);
        case SDL_CONTROLLER_BUTTON_START:
            return static_cast<int>(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return static_cast<int>(GamepadButton::LeftStick);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return static_cast<int>(GamepadButton::RightStick);
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return static_cast<int>(GamepadButton::Guide);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return static_cast<int>(GamepadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return static_cast<int>(GamepadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return static_cast<int>(GamepadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return static_cast<int>(GamepadButton::DPadRight);
        default:
            return -1;
    }
}

// Here the caller has to test for -1, because m_Axes is indexed directly.
int PadAxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return static_cast<int>(GamepadAxis::LeftX);
        case SDL_CONTROLLER_AXIS_LEFTY:
            return static_cast<int>(GamepadAxis::LeftY);
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return static_cast<int>(GamepadAxis::RightX);
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return static_cast<int>(GamepadAxis::RightY);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return static_cast<int>(GamepadAxis::LeftTrigger);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return static_cast<int>(GamepadAxis::RightTrigger);
        default:
            return -1;
    }
}

// SDL numbers mouse buttons from 1 (left, middle, right); ours are left 0, right 1, middle 2.
int MouseButtonFromSdl(Uint8 button) {
    // Other buttons give -1; InjectMouseDown and InjectMouseUp still take over the pointer
    // position of such an event.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return static_cast<int>(MouseButton::Left);
        case SDL_BUTTON_RIGHT:
            return static_cast<int>(MouseButton::Right);
        case SDL_BUTTON_MIDDLE:
            return static_cast<int>(MouseButton::Middle);
        default:
            return -1;
    }
}

}  // namespace

// The held flag guards the edge, so a second press without a release gives no new down edge. A
// press and a release within one frame leave down and up both set with held false, so a quick tap
// is still seen.
template <size_t N>
void Input::Buttons<N>::Press(int i) {
    if (!Valid(i) || held[i]) return;
    held[i] = true;
    down[i] = true;
}

// A release without a press is ignored, so ReleaseAll can call this for each index and give up
// edges to the held ones alone.
template <size_t N>
void Input::Buttons<N>::Release(int i) {
    if (!Valid(i) || !held[i]) return;
    held[i] = false;
    up[i] = true;
}

template <size_t N>
void Input::Buttons<N>::ClearEdges() {
    down.fill(false);
    up.fill(false);
}

template <size_t N>
void Input::Buttons<N>::ReleaseAll() {
    for (size_t i = 0; i < N; ++i) Release(static_cast<int>(i));
}

Input::Input() = default;

Input::~Input() {
    // The game's instance dies after SDL_Quit may have closed the controllers already.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) CloseGamepad();
}

Input& Input::Instance() {
    static Input input;
    return input;
}

// Held buttons, axes, the pointer position and the quit request are kept: they are states, not
// events of one frame. Run after the pump, this would wipe the edges before anyone read them.
void Input::BeginFrame() {
    m_Keys.ClearEdges();
    m_KeyPresses.fill(0);
    m_Mouse.ClearEdges();
    m_Pad.ClearEdges();
    m_Wheel = {};
    m_Text.clear();
    m_FocusLost = false;
    m_FocusGained = false;
    m_WentToBackground = false;
    m_CameToForeground = false;
}

// Unlike ReleaseAll, this drops held buttons without up edges. The pointer position and an open
// controller stay. A key still physically down then reads as up, and its repeats are ignored until
// a fresh press.
void Input::Reset() {
    m_Keys = {};
    m_KeyPresses.fill(0);
    m_Mouse = {};
    m_Pad = {};
    m_Axes.fill(0);
    m_Wheel = {};
    m_Text.clear();
    m_QuitRequested = false;
    m_FocusLost = false;
    m_FocusGained = false;
    m_WentToBackground = false;
    m_CameToForeground = false;
}

bool Input::GetKey(KeyCode key) const {
    // Valid goes first, so the array is not indexed with a rejected code; the other button getters
    // do the same.
    return m_Keys.Valid(static_cast<int>(key)) && m_Keys.held[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) const {
    return m_Keys.Valid(static_cast<int>(key)) && m_Keys.down[static_cast<int>(key)];
}
int Input::GetKeyPresses(KeyCode key) const {
    // Counts the presses and auto-repeats of this frame: one press followed by two repeats gives
    // 3, while GetKeyDown is just true.
    return m_Keys.Valid(static_cast<int>(key)) ? m_KeyPresses[static_cast<size_t>(key)] : 0;
}
bool Input::GetKeyUp(KeyCode key) const {
    return m_Keys.Valid(static_cast<int>(key)) && m_Keys.up[static_cast<int>(key)];
}

bool Input::AnyKey() const {
    return std::find(m_Keys.held.begin(), m_Keys.held.end(), true) != m_Keys.held.end();
}
bool Input::AnyKeyDown() const {
    return std::find(m_Keys.down.begin(), m_Keys.down.end(), true) != m_Keys.down.end();
}

bool Input::GetMouseButton(int button) const {
    return m_Mouse.Valid(button) && m_Mouse.held[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return m_Mouse.Valid(button) && m_Mouse.down[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return m_Mouse.Valid(button) && m_Mouse.up[button];
}

bool Input::GetGamepadButton(int button) const {
    return m_Pad.Valid(button) && m_Pad.held[button];
}
bool Input::GetGamepadButtonDown(int button) const {
    return m_Pad.Valid(button) && m_Pad.down[button];
}
bool Input::GetGamepadButtonUp(int button) const {
    return m_Pad.Valid(button) && m_Pad.up[button];
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
    int i = static_cast<int>(axis);
    return (i >= 0 && i < kGamepadAxisCount) ? m_Axes[i] : 0.0f;
}

void Input::Vibrate() {
    if (m_VibrateLogged) return;
    m_VibrateLogged = true;
    LogInfo("Input: vibration is not available on this platform; ignored");
}

void Input::InjectKeyDown(KeyCode key) {
    // Press would ignore a held key by itself, but CountPress would not, so this check keeps a
    // duplicate press from being counted.
    if (key == KeyCode::None || GetKey(key)) return;
    m_Keys.Press(static_cast<int>(key));
    CountPress(key);
}
void Input::InjectKeyRepeat(KeyCode key) {
    // A repeat counts only for a key already held and sets no down edge. After a focus loss or
    // Reset, leftover repeats are thus dropped.
    if (key != KeyCode::None && GetKey(key)) CountPress(key);
}
void Input::CountPress(KeyCode key) {
    uint8_t& count = m_KeyPresses[static_cast<size_t>(key)];
    // Stops at 255, since the 8-bit count would wrap to 0 and read as no press.
    if (count < 255) ++count;
}
void Input::InjectKeyUp(KeyCode key) {
    if (key != KeyCode::None) m_Keys.Release(static_cast<int>(key));
}
void Input::InjectMouseMove(Vec2 position) {
    m_MousePosition = position;
}
void Input::InjectMouseDown(int button, Vec2 position) {
    m_MousePosition = position;
    m_Mouse.Press(button);
}
void Input::InjectMouseUp(int button, Vec2 position) {
    m_MousePosition = position;
    m_Mouse.Release(button);
}
void Input::InjectWheel(Vec2 delta) {
    m_Wheel += delta;
}
void Input::InjectText(std::string_view utf8) {
    m_Text.append(utf8);
}
void Input::InjectGamepadButtonDown(int button) {
    // Injected input counts as a connected gamepad even when no controller is open; CloseGamepad
    // clears the flag.
    m_GamepadConnected = true;
    m_Pad.Press(button);
}
void Input::InjectGamepadButtonUp(int button) {
    m_Pad.Release(button);
}
void Input::InjectGamepadAxis(GamepadAxis axis, float value) {
    int i = static_cast<int>(axis);
    if (i < 0 || i >= kGamepadAxisCount) return;
    m_GamepadConnected = true;
    m_Axes[i] = Clamp(value, -1.0f, 1.0f);
}

void Input::InjectFocus(bool focused) {
    if (focused) {
        m_FocusGained = true;
        return;
    }
    m_FocusLost = true;
    // Key-up events for keys let go while another window has the focus do not arrive here, so
    // without this they would stay held. Readers see ordinary up edges. Axes keep their values.
    m_Keys.ReleaseAll();
    m_Mouse.ReleaseAll();
    m_Pad.ReleaseAll();
}

void Input::InjectBackground(bool background) {
    (background ? m_WentToBackground : m_CameToForeground) = true;
}

void Input::OpenGamepads() {
    // PumpSdlEvents gets here on each pump, so the flag limits a failing initialisation to one
    // attempt and one warning. CloseGamepad resets it to allow another try.
    if (!m_GamepadSubsystemTried) {
        m_GamepadSubsystemTried = true;
        m_GamepadSubsystemReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!m_GamepadSubsystemReady) LogWarning("Input: no gamepad support: {}", SDL_GetError());
    }
    // With a controller open this returns at once: a second pad is ignored until the first goes
    // away.
    if (!m_GamepadSubsystemReady || m_Controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks without an SDL controller mapping are skipped, and a pad that fails to open
        // lets the loop try the next one.
        if (!SDL_IsGameController(i)) continue;
        m_Controller = SDL_GameControllerOpen(i);
        if (m_Controller) {
            m_GamepadConnected = true;
            LogInfo("Input: gamepad \"{}\" connected",
                    SDL_GameControllerName(static_cast<SDL_GameController*>(m_Controller)));
            return;
        }
    }
}

void Input::CloseGamepad() {
    if (m_Controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(m_Controller));
    m_Controller = nullptr;
    m_GamepadConnected = false;
    m_Pad.ReleaseAll();
    m_Axes.fill(0);
    // Balances the successful SDL_InitSubSystem, as SDL counts these calls. The controller has to
    // be closed before this.
    if (m_GamepadSubsystemReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_GamepadSubsystemReady = false;
    m_GamepadSubsystemTried = false;
}

void Input::HandleControllerDevice(const SDL_Event& event) {
    auto* controller = static_cast<SDL_GameController*>(m_Controller);
    // An added event carries a device index in cdevice.which, a removed one an instance id, so
    // only a removal can be compared with the open controller.
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenGamepads();
        return;
    }
    if (!controller ||
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != event.cdevice.which)
        return;
    SDL_GameControllerClose(controller);
    // Must be cleared before the OpenGamepads call below, which returns early while a controller
    // is set.
    m_Controller = nullptr;
    m_GamepadConnected = false;
    m_Pad.ReleaseAll();
    m_Axes.fill(0);
    LogInfo("Input: gamepad disconnected");
    OpenGamepads();  // another pad may still be plugged in
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Stays set until Reset, so the pump keeps returning true on later frames.
            m_QuitRequested = true;
            break;
        case SDL_KEYDOWN:
            // SDL reports the repeats of a held key as key-down events too; they are routed apart
            // so that they raise the count without a new edge.
            if (event.key.repeat) InjectKeyRepeat(KeyFromSdl(event.key.keysym.sym));
            else InjectKeyDown(KeyFromSdl(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            InjectKeyUp(KeyFromSdl(event.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            InjectMouseMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
            InjectMouseDown(MouseButtonFromSdl(event.button.button),
                            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            InjectMouseUp(MouseButtonFromSdl(event.button.button),
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEWHEEL:
            InjectWheel({event.wheel.preciseX, event.wheel.preciseY});
            break;
        case SDL_TEXTINPUT:
            InjectText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InjectFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) InjectBackground(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) InjectBackground(false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            HandleControllerDevice(event);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            m_Pad.Press(PadButtonFromSdl(event.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            m_Pad.Release(PadButtonFromSdl(event.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION: {
            int axis = PadAxisFromSdl(event.caxis.axis);
            // SDL's range is -32768 to 32767, so the lowest value divides to about -1.00003 and is
            // clamped to -1.
            if (axis >= 0) m_Axes[axis] = Clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f);
            break;
        }
        default:
            break;
    }
}

bool Input::PumpSdlEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return m_QuitRequested;  // no window, no SDL events
    // Done on each pump and not just on a device-added event, because SDL sends those only once
    // the controller subsystem has been started here.
    OpenGamepads();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleSdlEvent(event);
    return m_QuitRequested;
}

}  // namespace engine
