/*
 * Keeps one line of text legal for its content type and limit while the user or code edits it.
 * Text from the setters, from typing and from the stored value at Awake goes through Filtered,
 * which asks Accepts about one code point at a time. A changed result goes through Changed, which
 * refreshes the label and then raises the events. Focus gates typing: Update edits only while
 * m_Focused is set, and DeactivateInputField clears it before raising onEndEdit.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutVersion.h"

#include <cctype>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Splits UTF-8 into code points; bytes of a broken sequence are dropped.
template <typename F>
void ForEachCodePoint(const std::string& text, F&& fn) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (len == 0 || i + len > text.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) ok = ok && IsContinuation(static_cast<unsigned char>(text[i + k]));
        if (ok) fn(text.substr(i, len));
        // After a broken sequence only one byte is skipped, so a valid character behind it
        // survives: 0xC3 followed by "b" drops 0xC3 and still yields "b".
        i += ok ? len : 1;
    }
}

bool IsAsciiDigit(const std::string& cp) {
    return cp.size() == 1 && std::isdigit(static_cast<unsigned char>(cp[0]));
}
bool IsAsciiLetter(const std::string& cp) {
    return cp.size() == 1 && std::isalpha(static_cast<unsigned char>(cp[0]));
}
// Any multi-byte code point counts as a letter, without a look at its Unicode class, so names may
// hold accented and non-Latin characters.
bool IsLetter(const std::string& cp) {
    return IsAsciiLetter(cp) || cp.size() > 1;
}

constexpr const char* kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";

}  // namespace

int Utf8Length(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// Strips the trailing continuation bytes, then the lead byte: for C3 A9, A9 goes first and C3
// second. Empty text stays empty.
void Utf8PopBack(std::string& text) {
    while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Judges one code point against the text accepted so far, so the answer depends on position: "-"
// passes as the first character of a number and fails after "1".
bool InputField::Accepts(const std::string& text, const std::string& cp) const {
    if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) return false;  // control characters
    switch (m_ContentType) {
        case ContentType::IntegerNumber:
            return IsAsciiDigit(cp) || (cp == "-" && text.empty());
        case ContentType::DecimalNumber:
            return IsAsciiDigit(cp) || (cp == "-" && text.empty()) ||
                   ((cp == "." || cp == ",") && text.find_first_of(".,") == std::string::npos);
        case ContentType::Pin:
            return IsAsciiDigit(cp);
        case ContentType::Alphanumeric:
            return IsAsciiDigit(cp) || IsAsciiLetter(cp);
        case ContentType::Name:
            // A space, apostrophe or hyphen can neither start a name nor follow a space, so two
            // spaces in a row become one.
            return IsLetter(cp) ||
                   ((cp == " " || cp == "'" || cp == "-") && !text.empty() && text.back() != ' ');
        case ContentType::EmailAddress:
            if (IsAsciiDigit(cp) || IsAsciiLetter(cp)) return true;
            if (cp == "@") return !text.empty() && text.find('@') == std::string::npos;
            if (cp == ".") return !text.empty() && text.back() != '.' && text.back() != '@';
            // strchr also matches the terminator for a zero byte; the control character check at
            // the top keeps that case from getting here.
            return cp.size() == 1 && std::strchr(kEmailSpecials, cp[0]) != nullptr;
        default:
            return true;
    }
}

// Accepts sees the growing result, not the raw input: "1.2.3" as a decimal number becomes "1.23",
// as the second point is refused and the 3 still fits. The base is taken as it is, neither checked
// again nor cut to the limit.
std::string InputField::Filtered(const std::string& base, const std::string& utf8) const {
    std::string out = base;
    int count = Utf8Length(out);
    ForEachCodePoint(utf8, [&](const std::string& cp) {
        if (m_CharacterLimit > 0 && count >= m_CharacterLimit) return;
        if (!Accepts(out, cp)) return;
        out += cp;
        ++count;
    });
    return out;
}

void InputField::Awake() {
    Selectable::Awake();
    // The stored text may not fit the type or limit, so it is filtered once here, without raising
    // onValueChanged.
    m_Text = Filtered("", m_Text);
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    m_Focused = false;
}

void InputField::SetText(const std::string& text) {
    std::string filtered = Filtered("", text);
    if (filtered == m_Text) return;
    m_Text = std::move(filtered);
    Changed(true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    m_Text = Filtered("", text);
    Changed(false);
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Running the current text through SetText cuts what no longer fits, "abcdef" to "abc" at a
    // limit of 3, and notifies only if something was lost.
    SetText(m_Text);
}

void InputField::SetContentType(ContentType type) {
    m_ContentType = type;
    SetText(m_Text);
}

std::string InputField::DisplayText() const {
    if (m_ContentType == ContentType::Password || m_ContentType == ContentType::Pin) {
        std::string bullets;
        for (int i = Utf8Length(m_Text); i > 0; --i) bullets += "\u2022";
        return bullets;
    }
    return m_Text;
}

void InputField::UpdateLabel() {
    if (Text* label = m_TextComponent.Get()) {
        if (label->m_RichText) {
            label->m_RichText = false;  // typed text is shown as typed
            // m_RichText is written directly, which does not move the layout counter, so the bump
            // is made by hand.
            UiLayoutVersion::Bump();
        }
        label->SetText(DisplayText());
    }
    if (Graphic* placeholder = m_Placeholder.Get()) placeholder->SetEnabled(m_Text.empty());
}

void InputField::Changed(bool sendCallback) {
    UpdateLabel();
    if (!sendCallback) return;
    // A handler may destroy this field; the handle is tested before members are read again for the
    // persistent calls.
    Handle<InputField> self(this);
    onValueChanged.Invoke(m_Text);
    if (self) InvokePersistentCalls(m_OnValueChangedTargets, m_OnValueChangedMethods, std::any(m_Text));
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || m_ReadOnly) return;
    m_Focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the callbacks, so a handler that ends the edit again returns at the check
    // above and onEndEdit does not run twice.
    m_Focused = false;
    Handle<InputField> self(this);
    onEndEdit.Invoke(m_Text);
    if (self) InvokePersistentCalls(m_OnEndEditTargets, m_OnEndEditMethods, std::any(m_Text));
}

void InputField::Update() {
    if (!m_Focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    Input& input = Input::Instance();
    std::string edited = m_Text;
    if (!input.TextInput().empty()) edited = Filtered(edited, input.TextInput());
    // Backspaces apply after this frame's typed text: "abc" with "d" typed and one press ends as
    // "abc" again, and no change is reported.
    for (int i = input.GetKeyPresses(KeyCode::Backspace); i > 0 && !edited.empty(); --i) Utf8PopBack(edited);
    if (edited != m_Text) {
        m_Text = std::move(edited);
        Changed(true);
    }
    // The change handlers may have destroyed this field, so its members are off limits until this
    // check has passed.
    if (!Object::IsAlive(this)) return;
    if (input.GetKeyDown(KeyCode::Enter) || input.GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        // An onEndEdit handler may have moved the selection to another object, which must then
        // keep it.
        if (EventSystem::Instance().GetCurrentSelectedGameObject() == GetGameObject()) {
            EventSystem::Instance().SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

}  // namespace engine
