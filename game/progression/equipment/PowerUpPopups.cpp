/*
 * Plays a skeletal animation whose named event triggers a callback, and uses it to show a power
 * change in a pooled popup. A caller takes a popup with getInstance and calls Show, which fills
 * the labels, starts the animations and arranges the return to the pool, either on a timer or when
 * the logo animation calls back. The value punch runs on the animation's event, or at once when
 * there is no gain or the animation cannot play. A plain title-and-text popup follows.
 */
#include "progression/equipment/PowerUpPopups.h"

#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/tween/TweenShortcuts.h"
#include "home/HubUi.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/TextFormat.h"

// --- SimpleAnim -------------------------------------------------------------------------------------------

engine::anim::SkeletonGraphic* SimpleAnim::Graphic() {
    return skelGraphic ? skelGraphic.Get() : GetGameObject()->GetComponent<engine::anim::SkeletonGraphic>();
}

void SimpleAnim::Start() {
    // A negative id means not subscribed, so calling again adds no second listener. With no
    // animation state yet the id stays negative and a later call tries again.
    if (m_ListenerId >= 0) return;
    engine::anim::SkeletonGraphic* graphic = Graphic();
    engine::anim::AnimationState* state = graphic ? graphic->GetAnimationState() : nullptr;
    if (!state) return;
    // The animation state keeps the callback, so it holds a handle that tests false once the
    // component is gone, not a bare pointer.
    engine::Handle<SimpleAnim> self(this);
    m_ListenerId = state->AddEventListener([self](engine::anim::TrackEntry&, const engine::anim::Event& event) {
        if (self) self->HandleEvent(event.name);
    });
}

void SimpleAnim::OnDestroy() {
    if (m_ListenerId < 0) return;
    if (engine::anim::SkeletonGraphic* graphic = Graphic())
        if (engine::anim::AnimationState* state = graphic->GetAnimationState()) state->RemoveListener(m_ListenerId);
}

void SimpleAnim::HandleEvent(const std::string& name) {
    if (name == eventName && OnAnimEvent) OnAnimEvent();
}

bool SimpleAnim::ShowAnim() {
    // Subscribed here too: a popup shown in the frame it was made has not started yet.
    Start();
    engine::anim::SkeletonGraphic* graphic = Graphic();
    engine::anim::AnimationState* state = graphic ? graphic->GetAnimationState() : nullptr;
    if (!state || !graphic->HasAnimation(animName)) {
        engine::LogWarning("SimpleAnim: no animation {} on {}", animName, GetGameObject()->GetName());
        return false;
    }
    state->SetAnimation(0, animName, false);
    graphic->UpdateNow();
    return true;
}

// Uses track 0 like ShowAnim, so the loop replaces a one-shot still playing there.
void SimpleAnim::SetRepeatAnim(const std::string& name) {
    engine::anim::SkeletonGraphic* graphic = Graphic();
    engine::anim::AnimationState* state = graphic ? graphic->GetAnimationState() : nullptr;
    if (!state) return;
    state->SetAnimation(0, name, true);
    graphic->UpdateNow();
}

// --- PopupPowerUp -----------------------------------------------------------------------------------------

void PopupPowerUp::CreatePool() {
    if (engine::ObjectPool::Instance().IsRegistered(kName)) return;
    GamePrefabManager::CreateRecyleBin(GameUtils::LoadPrefabUI(kName, kPath), kPoolSize);
}

PopupPowerUp* PopupPowerUp::getInstance() {
    if (!engine::ObjectPool::Instance().IsRegistered(kName)) CreatePool();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(kName, {0, 0, 0});
    auto* popup = object ? object->GetComponent<PopupPowerUp>() : nullptr;
    if (!popup) {
        engine::LogError("PopupPowerUp: no popup could be taken from the pool");
        // An object without the component goes back, so a failed call does not use up one of the
        // five.
        if (object) engine::ObjectPool::Instance().Return(object);
    }
    return popup;
}

void PopupPowerUp::PunchValues() {
    if (!valueHolder) return;
    engine::Transform* holder = valueHolder->GetTransform();
    // The start scale is set before the tween, which then shrinks the values from 2.5 to 1 in 0.2
    // seconds.
    holder->SetLocalScale({kPunchFrom, kPunchFrom, 1});
    engine::DOScale(*holder, engine::Vec3{1, 1, 1}, kPunchSeconds);
}

void PopupPowerUp::Show(float power, float diff, bool showLogoAnim) {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundPowerUp();
    GetGameObject()->SetActive(true);
    engine::Handle<PopupPowerUp> self(this);
    hub::SetShown(logoAnim, showLogoAnim);
    if (showLogoAnim && logoAnim)
        logoAnim->ShowAnim("appear_level_up_hero", [self] {
            if (self) self->HideMe();
        });
    hub::SetLabel(txtPower, TextFormat::Decimals(FloatValueRound::roundValue(power, 2), 2));
    if (diff > 0) {
        hub::SetLabel(txtDiff, "+" + TextFormat::Decimals(FloatValueRound::roundValue(diff, 2), 2));
        hub::SetShown(simpleAnim, true);
        if (simpleAnim) {
            // The gain lands on the animation's beat.
            simpleAnim->OnAnimEvent = [self] {
                if (self) self->PunchValues();
            };
            // Without the animation no beat would arrive, and the values would miss their punch.
            if (!simpleAnim->ShowAnim()) PunchValues();
        }
    } else {
        hub::SetShown(simpleAnim, false);
        PunchValues();
        // A loss brings its own minus sign; zero is shown without a plus.
        hub::SetLabel(txtDiff, TextFormat::Decimals(FloatValueRound::roundValue(diff, 2), 2));
    }
    // With the logo, HideMe is the way back to the pool; a timer here as well would cut the logo's
    // animation short if it runs past 1 second.
    if (!showLogoAnim) engine::ObjectPool::Instance().Return(GetGameObject(), kStaySeconds, true);
}

void PopupPowerUp::HideMe() { engine::ObjectPool::Instance().Return(GetGameObject()); }

// --- PopupLevelInfo ---------------------------------------------------------------------------------------

void PopupLevelInfo::Show(const std::string& title, const std::string& desc) {
    hub::SetLabel(txtTitle, title);
    hub::SetLabel(txtDesc, desc);
    GetGameObject()->SetActive(true);
}
