/*
 * Converts key codes to script names and back. Letters, digits, keypad and function keys are
 * computed from their distance to the first key of their range, so those runs in KeyCode must stay
 * unbroken and in order. The remaining keys go through one table that both directions search.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedKey {
    KeyCode key;
    const char* name;
};

// A new key outside the computed ranges needs an entry here, or KeyName answers "NONE" for it and
// KeyFromName does not know it.
constexpr std::array kSpecialKeys = {
    NamedKey{KeyCode::None, "NONE"},     NamedKey{KeyCode::Left, "LEFT"},
    NamedKey{KeyCode::Right, "RIGHT"},   NamedKey{KeyCode::Up, "UP"},
    NamedKey{KeyCode::Down, "DOWN"},     NamedKey{KeyCode::Space, "SPACE"},
    NamedKey{KeyCode::Escape, "ESCAPE"}, NamedKey{KeyCode::Enter, "ENTER"},
    NamedKey{KeyCode::Shift, "SHIFT"},   NamedKey{KeyCode::Ctrl, "CTRL"},
    NamedKey{KeyCode::Tab, "TAB"},       NamedKey{KeyCode::Backspace, "BACKSPACE"},
};

int Offset(KeyCode key, KeyCode first) {
    return static_cast<int>(key) - static_cast<int>(first);
}

bool InRange(KeyCode key, KeyCode first, KeyCode last) {
    return static_cast<int>(key) >= static_cast<int>(first) &&
           static_cast<int>(key) <= static_cast<int>(last);
}

KeyCode Nth(KeyCode first, int n) {
    return static_cast<KeyCode>(static_cast<int>(first) + n);
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 0x7f can be as plain char.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "F1".."F12", "KEYPAD0".."KEYPAD9": the number after a prefix, or -1.
int NumberAfter(const std::string& name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int value = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // The limit on `value` stops long digit strings before int can overflow: "F9999" reaches
        // 999 and fails on the last digit. "F999" still returns 999, so callers check the range
        // themselves.
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || value > 100) return -1;
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

}  // namespace

std::string KeyName(KeyCode key) {
    if (InRange(key, KeyCode::A, KeyCode::Z))
        return std::string(1, static_cast<char>('A' + Offset(key, KeyCode::A)));
    if (InRange(key, KeyCode::Digit0, KeyCode::Digit9))
        return std::string(1, static_cast<char>('0' + Offset(key, KeyCode::Digit0)));
    if (InRange(key, KeyCode::Keypad0, KeyCode::Keypad9))
        return "KEYPAD" + std::to_string(Offset(key, KeyCode::Keypad0));
    // Function keys count from 1 while offsets count from 0: F1 has offset 0 and F12 has offset
    // 11.
    if (InRange(key, KeyCode::F1, KeyCode::F12)) return "F" + std::to_string(Offset(key, KeyCode::F1) + 1);
    for (const NamedKey& named : kSpecialKeys) {
        if (named.key == key) return named.name;
    }
    // Reached by values outside the ranges and the table, such as Count.
    return "NONE";
}

std::optional<KeyCode> KeyFromName(std::string_view text) {
    std::string name = Upper(text);
    // Single characters are settled first, so "f" is the letter F and "5" is Digit5. The keypad
    // key needs its full name, "KEYPAD5".
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Nth(KeyCode::A, name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Nth(KeyCode::Digit0, name[0] - '0');
    if (name == "RETURN") return KeyCode::Enter;
    int keypad = NumberAfter(name, "KEYPAD");
    if (keypad >= 0 && keypad <= 9) return Nth(KeyCode::Keypad0, keypad);
    int function = NumberAfter(name, "F");
    if (function >= 1 && function <= 12) return Nth(KeyCode::F1, function - 1);
    for (const NamedKey& named : kSpecialKeys) {
        if (name == named.name) return named.key;
    }
    return std::nullopt;
}

}  // namespace engine
