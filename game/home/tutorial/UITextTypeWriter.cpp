/*
 * Types a stored text into a label one UTF-8 character at a time. ChangeText stores the text,
 * empties the label and schedules Start_PlayText by its name, which starts the PlayText coroutine.
 * A newer ChangeText cancels both a start that is still waiting and a typing that is running.
 */
#include "home/tutorial/UITextTypeWriter.h"

#include <string_view>

#include "app/SimpleLog.h"
#include "engine/core/GameObject.h"

namespace {
// The length of the UTF-8 sequence that starts with `lead`, so a character is never split.
size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void UITextTypeWriter::Awake() {
    if (!text) text = GetGameObject()->GetComponent<engine::Text>();
    // PlayText overwrites delayBetweenChars while it runs, so the configured value is kept here
    // for it to restore.
    originDelayBetweenChars = delayBetweenChars;
    if (playOnAwake && text) ChangeText(text->GetText(), delayToStart);
}

void UITextTypeWriter::ChangeText(const std::string& textContent, float delay) {
    story = textContent;
    if (text) text->SetText("");
    CancelInvoke("Start_PlayText");
    // Two typings into one label would interleave their characters.
    if (m_Typing.IsRunning()) StopCoroutine(m_Typing);
    lastCharPunctuation = false;
    Invoke("Start_PlayText", delay);
}

void UITextTypeWriter::Start_PlayText() {
    SimpleLog::Log("Invoke play");
    m_Typing = StartCoroutine(PlayText());
}

engine::Routine UITextTypeWriter::PlayText() {
    // The local copy keeps the view into the text valid across the waits, even if story is
    // assigned meanwhile.
    const std::string typed = story;
    for (size_t at = 0; at < typed.size();) {
        // A sequence cut off at the end of the text is clamped to the bytes that are left.
        const size_t length = std::min(CharLength(static_cast<unsigned char>(typed[at])), typed.size() - at);
        const std::string_view character(typed.data() + at, length);
        at += length;

        delayBetweenChars = originDelayBetweenChars;
        if (lastCharPunctuation) {
            delayBetweenChars = delayAfterPunctuation;
            co_await engine::WaitForSeconds(delayBetweenChars);
            lastCharPunctuation = false;
        }
        if (character.size() == 1 && (character[0] == charComma || character[0] == charPeriod))
            lastCharPunctuation = true;
        if (text) text->SetText(text->GetText() + std::string(character));
        co_await engine::WaitForSeconds(delayBetweenChars);
    }
    if (OnFinishTextCallback) OnFinishTextCallback();
}
