#pragma once
// Our own key and gamepad names, independent of SDL's.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Left, Right, Up, Down,
    Space, Escape, Enter, Shift, Ctrl, Tab, Backspace,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// The script name of a key: "A", "0", "KEYPAD1", "LEFT", "SPACE", "ESCAPE", "ENTER", "SHIFT", "CTRL",
// "TAB", "BACKSPACE", "F1" …; "NONE" for None.
std::string KeyName(KeyCode key);
// Case-insensitive inverse of KeyName; "RETURN" is accepted for Enter. Unknown names give nullopt.
std::optional<KeyCode> KeyFromName(std::string_view name);

// Buttons of a standard gamepad, numbered as the game's bindings count them.
enum class GamepadButton {
    South = 0,  // A / cross
    East = 1,   // B / circle
    West = 2,   // X / square
    North = 3,  // Y / triangle
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 6,
    Start = 7,
    LeftStick = 8,
    RightStick = 9,
    Guide = 10,
    DPadUp = 11,
    DPadDown = 12,
    DPadLeft = 13,
    DPadRight = 14,
    Count
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Sticks run -1..1 (y down is positive, as SDL reports it), triggers 0..1.
enum class GamepadAxis { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
constexpr int kMouseButtonCount = 3;

}  // namespace engine
