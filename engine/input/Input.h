#pragma once
// The frame's input state: keys, mouse, text, gamepad. A frame starts with BeginFrame (which clears the
// "went down" and "went up" edges), then events arrive from SDL (PumpSdlEvents) or from tests and
// scripts (Inject*), then game code reads the state. A press and a release inside one frame report both
// edges; a press of a key already held (key repeat) reports none.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The game's one input state.
    static Input& Instance();

    void BeginFrame();
    // Drains SDL's event queue into this state (window mode). Returns true when a quit was asked for,
    // now or earlier and not yet cleared. Opens the first gamepad when one is present.
    bool PumpSdlEvents();
    bool QuitRequested() const { return m_QuitRequested; }
    void ClearQuitRequest() { m_QuitRequested = false; }
    // Forgets everything: held keys and buttons, edges, text, axes, the quit request.
    void Reset();

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Presses of the key this frame: each press, even several inside one frame, and each repeat the
    // system sends while it is held (for text editing; GetKeyDown reports the first press only).
    int GetKeyPresses(KeyCode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;

    // Screen pixels, top-left origin.
    Vec2 MousePosition() const { return m_MousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Wheel movement this frame (y positive away from the user).
    Vec2 MouseWheel() const { return m_Wheel; }
    // UTF-8 text typed this frame, for text fields.
    const std::string& TextInput() const { return m_Text; }

    // Window focus edges this frame. Losing focus releases every held key and button, so nothing sticks.
    bool FocusLost() const { return m_FocusLost; }
    bool FocusGained() const { return m_FocusGained; }
    // The window was minimised (the phone's "app in the background") or restored this frame.
    bool WentToBackground() const { return m_WentToBackground; }
    bool CameToForeground() const { return m_CameToForeground; }

    bool HasGamepad() const { return m_GamepadConnected; }
    bool GetGamepadButton(int button) const;
    bool GetGamepadButtonDown(int button) const;
    bool GetGamepadButtonUp(int button) const;
    bool GetGamepadButton(GamepadButton button) const { return GetGamepadButton(static_cast<int>(button)); }
    // 0 for an unknown axis or with no gamepad.
    float GetGamepadAxis(GamepadAxis axis) const;

    // Phones vibrate; here it does nothing and says so once in the log.
    void Vibrate();

    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // The system's key repeat of a held key: one more press for GetKeyPresses, no new edge.
    void InjectKeyRepeat(KeyCode key);
    void InjectMouseMove(Vec2 position);
    void InjectMouseDown(int button, Vec2 position);
    void InjectMouseUp(int button, Vec2 position);
    void InjectWheel(Vec2 delta);
    void InjectText(std::string_view utf8);
    void InjectGamepadButtonDown(int button);
    void InjectGamepadButtonUp(int button);
    // Clamped to -1..1; also marks a gamepad as present.
    void InjectGamepadAxis(GamepadAxis axis, float value);
    void InjectQuit() { m_QuitRequested = true; }
    void InjectFocus(bool focused);
    void InjectBackground(bool background);

private:
    template <size_t N>
    struct Buttons {
        std::array<bool, N> held{}, down{}, up{};
        void Press(int i);
        void Release(int i);
        void ClearEdges();
        void ReleaseAll();
        static bool Valid(int i) { return i >= 0 && static_cast<size_t>(i) < N; }
    };

    void CountPress(KeyCode key);
    void OpenGamepads();
    void CloseGamepad();
    void HandleSdlEvent(const SDL_Event& event);
    void HandleControllerDevice(const SDL_Event& event);

    Buttons<kKeyCount> m_Keys;
    std::array<uint8_t, kKeyCount> m_KeyPresses{};
    Buttons<kMouseButtonCount> m_Mouse;
    Buttons<kGamepadButtonCount> m_Pad;
    std::array<float, kGamepadAxisCount> m_Axes{};
    Vec2 m_MousePosition;
    Vec2 m_Wheel;
    std::string m_Text;
    bool m_QuitRequested = false;
    bool m_FocusLost = false;
    bool m_FocusGained = false;
    bool m_WentToBackground = false;
    bool m_CameToForeground = false;
    bool m_GamepadConnected = false;
    bool m_GamepadSubsystemTried = false;
    bool m_GamepadSubsystemReady = false;
    bool m_VibrateLogged = false;
    void* m_Controller = nullptr;  // SDL_GameController*
};

}  // namespace engine
