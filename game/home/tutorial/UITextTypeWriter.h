#pragma once
// A label that types its text out character by character in game time, pausing after commas and periods.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class UITextTypeWriter : public engine::Component {
    ENGINE_METHODS(UITextTypeWriter, engine::Component, {"Start_PlayText", &UITextTypeWriter::Start_PlayText})
public:
    engine::Handle<engine::Text> text;
    bool playOnAwake = false;
    float delayToStart = 0;
    float delayBetweenChars = 0.125f;
    float delayAfterPunctuation = 0.5f;
    std::string story;
    float originDelayBetweenChars = 0;
    bool lastCharPunctuation = false;
    char charComma = ',';
    char charPeriod = '.';
    std::function<void()> OnFinishTextCallback;

    // Types `textContent` from an empty label, starting `delayBetweenChars` seconds from now (the second
    // argument is the delay before typing starts). A text still being typed is dropped.
    void ChangeText(const std::string& textContent, float delayBetweenChars);
    void Start_PlayText();

    void Awake() override;

private:
    engine::Routine PlayText();
    engine::Coroutine m_Typing;
};
