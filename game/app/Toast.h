#pragma once
// The short transient text over every screen. A toast destroys itself at the end of its sequence; the
// next call builds it again from "Prefabs/Utils/Toast". Its times are game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class Toast : public engine::Component {
public:
    engine::Handle<engine::GameObject> mainTextHolder;
    engine::Handle<engine::Text> txt;
    engine::Color currentColor{1, 1, 1, 1};

    static constexpr const char* kTemplatePath = "Prefabs/Utils/Toast";

    static Toast* getInstance();
    // A separate toast from the same template, not registered as the instance.
    static Toast* newInstance();

    void showToast(const std::string& text, float duration);
    void ShowComingShoon();
    void ShowNoInternet(const std::string& name_code);
    void forceHideToast();
    // The frame-stepped form: shows the text, waits, fades out over 0.2 s, then destroys the toast.
    engine::Routine showToastCOR(std::string text, float duration);
    engine::Routine fadeInAndOut(engine::Text* label, bool fadeIn, float duration);

    // The label's alpha, for the fade tweens.
    float GetAlpha() const;
    void SetAlpha(float alpha);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::GameObject* BuildFromTemplate();
    static inline engine::Handle<Toast> instance;
};
