#pragma once
// The banner at the top of the play screen for short texts: tutorial texts, hints and room titles. It
// scales in, stays for the given time (0: until hidden) and scales out. Showing it hides the applied-perk
// banner; the perk offers hide it. One banner lives for the whole game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GuideText : public engine::Component {
public:
    static constexpr const char* kPath = "Prefabs/Utils/GuideText";
    static constexpr const char* kName = "GuideText";
    static constexpr float kScaleSeconds = 0.15f;

    static inline engine::Handle<GuideText> instance;

    engine::Handle<engine::Text> lbMsgSingle, lbMsg, lbTitle;
    engine::Color currentColor{1, 1, 1, 1};

    // The banner, else one built from its template; nullptr (logged) without the template.
    static GuideText* getInstance();
    // The banner when one was built, without building it.
    static GuideText* GetIfExists() { return instance.Get(); }

    void ShowGuide(const std::string& text, float duration) { ShowGuide(text, "", duration); }
    // An empty `msg` shows the title alone on the one-line label.
    void ShowGuide(const std::string& title, const std::string& msg, float duration);
    void ForceHideGuideText();

    void Awake() override;
    void OnDestroy() override;
};
