#pragma once
// A one-line text entry. A click selects it and gives it focus; while focused it takes the text typed
// this frame (Input::TextInput), Backspace removes the last character, Enter or Escape ends the edit
// (onEndEdit) and clicking elsewhere does too. Characters the content type does not accept are dropped;
// the character limit counts characters (code points), not bytes. Password and pin fields show one bullet
// per character. The placeholder shows while the text is empty.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::string& GetText() const { return m_Text; }
    // Keeps only what the content type accepts, up to the limit; onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int GetCharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType type);
    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit runs with the text.
    void DeactivateInputField();
    // What the text component shows (masked for password and pin).
    std::string DisplayText() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    std::string m_Text;
    Handle<Text> m_TextComponent;
    Handle<Graphic> m_Placeholder;
    int m_CharacterLimit = 0;  // 0: no limit
    ContentType m_ContentType = ContentType::Standard;
    bool m_ReadOnly = false;
    std::vector<Handle<GameObject>> m_OnValueChangedTargets;
    std::vector<std::string> m_OnValueChangedMethods;
    std::vector<Handle<GameObject>> m_OnEndEditTargets;
    std::vector<std::string> m_OnEndEditMethods;

private:
    // Appends what is acceptable of `utf8` to `text`, respecting the limit.
    std::string Filtered(const std::string& base, const std::string& utf8) const;
    bool Accepts(const std::string& text, const std::string& codePoint) const;
    void Changed(bool sendCallback);
    void UpdateLabel();

    bool m_Focused = false;
};

// UTF-8 helpers shared with the text widgets.
int Utf8Length(const std::string& text);
// Removes the last code point.
void Utf8PopBack(std::string& text);

}  // namespace engine
