/*
 * Shows a short message by popping the holder's scale, fading the label in, waiting, fading it out
 * and destroying the object. getInstance supplies the shared toast and showToast drives it through
 * a tween sequence, while showToastCOR steps a plainer form frame by frame as a coroutine. Both
 * end in destruction, so a caller should fetch the toast again for a later message.
 */
#include "app/Toast.h"

#include <algorithm>

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

engine::GameObject* Toast::BuildFromTemplate() {
    auto source = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        engine::LogError("Toast: template {} missing; using a bare toast", kTemplatePath);
        // The bare toast has neither label nor holder, so it shows no text, yet showToast still
        // runs its sequence and destroys it.
        object = engine::GameObject::Create("Toast");
        object->AddComponent<Toast>();
    }
    object->SetName("Toast");
    return object;
}

Toast* Toast::getInstance() {
    if (instance) return instance.Get();
    engine::GameObject* object = BuildFromTemplate();
    if (!instance) instance = object->GetComponent<Toast>();
    return instance.Get();
}

Toast* Toast::newInstance() {
    // Built while an instance is registered would destroy itself by the second-copy rule, so the
    // registration is set aside for the creation and put back after it.
    engine::Handle<Toast> kept = instance;
    instance.Reset();
    engine::GameObject* object = BuildFromTemplate();
    Toast* separate = object->GetComponent<Toast>();
    instance = kept;
    return separate;
}

void Toast::Awake() {
    if (!singleton_detail::Register<Toast>(instance, this)) return;
    if (txt) currentColor = txt->GetColor();
}

void Toast::OnDestroy() {
    // The fade targets this component and the pop targets the holder's transform, so each needs
    // its own kill.
    engine::TweenManager::Instance().KillTarget(this);
    if (mainTextHolder) engine::TweenManager::Instance().KillTarget(mainTextHolder->GetTransform());
}

float Toast::GetAlpha() const {
    return txt ? txt->GetAlpha() : 0.0f;
}

void Toast::SetAlpha(float alpha) {
    if (txt) txt->SetAlpha(alpha);
}

void Toast::showToast(const std::string& text, float duration) {
    engine::LogInfo("Show toast {}", duration);
    GetGameObject()->SetActive(true);
    if (mainTextHolder) {
        engine::Transform& holder = *mainTextHolder->GetTransform();
        // The holder's own scale is read before it is overwritten, since it is the end value of
        // the pop from 2.5.
        const engine::Vec3 own = holder.GetLocalScale();
        holder.SetLocalScale({2.5f, 2.5f, 1});
        engine::DOScale(holder, own, 0.2f);
    }
    if (txt) txt->SetText(text);
    // This scale belongs to the shared tween manager, so setting it reaches beyond this toast's
    // tweens.
    engine::TweenManager::Instance().timeScale = 1.0f;
    // The callback captures a handle instead of this, because the object may be gone before the
    // sequence ends.
    engine::Handle<engine::GameObject> self(GetGameObject());
    auto sequence = engine::Sequence::Create();
    // The two fades add 0.2 to the hold, so a duration of 0.5 takes 0.7 in all.
    sequence->Append(engine::DOFade(*this, 1.0f, 0.1f))
        .AppendInterval(duration)
        .Append(engine::DOFade(*this, 0.0f, 0.1f))
        .AppendCallback([self] {
            if (self) engine::Destroy(self.Get());
        });
}

void Toast::ShowComingShoon() {
    showToast(MyUtils::ToUpper(LanguageUtils::GetLocalizeString("coming_soon", "coming soon")), 0.5f);
}

void Toast::ShowNoInternet(const std::string& name_code) {
    showToast(LanguageUtils::GetLocalizeShort(name_code), 2.5f);
}

void Toast::forceHideToast() {
    StopAllCoroutines();
    engine::TweenManager::Instance().KillTarget(this);
    GetGameObject()->SetActive(false);
}

engine::Routine Toast::fadeInAndOut(engine::Text* label, bool fadeIn, float duration) {
    engine::Handle<engine::Text> target(label);
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        if (!target) co_return;
        // With a duration of 0.2 and t at 0.05, p is 0.25, so alpha is 0.25 when fading in and
        // 0.75 when fading out.
        const float p = duration > 0 ? t / duration : 1.0f;
        engine::Color c = currentColor;
        c.a = fadeIn ? p : 1.0f - p;
        target->SetColor(c);
        co_await engine::NextFrame{};
    }
    if (!target) co_return;
    // The last loop step stops short of the end, so the exact final alpha is set here. A zero
    // duration skips the loop and comes straight to this point.
    engine::Color c = currentColor;
    c.a = fadeIn ? 1.0f : 0.0f;
    target->SetColor(c);
}

// The text is taken by value because a coroutine may still run after the caller's string is gone.
engine::Routine Toast::showToastCOR(std::string text, float duration) {
    if (!txt) co_return;
    currentColor = txt->GetColor();
    txt->SetText(std::move(text));
    txt->SetEnabled(true);
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    co_await fadeInAndOut(txt.Get(), false, 0.2f);
    if (txt) {
        txt->SetEnabled(false);
        txt->SetColor(currentColor);
    }
    engine::Destroy(GetGameObject());
}
