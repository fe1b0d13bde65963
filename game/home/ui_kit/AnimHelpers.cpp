/*
 * Plays the small animations of interface elements with tweens, skeletal tracks, object switching
 * and a coroutine. A panel records its resting pose, jumps to a hidden one and, after a delay,
 * tweens back; hiding tweens to the hidden pose again. The logo holds one finish action, which the
 * skeleton's completion listener takes and runs, and chaining two animations is built on that
 * action. Delayed callbacks and listeners hold a handle to their component and test it, because
 * the component may be destroyed before they run.
 */
#include "home/ui_kit/AnimHelpers.h"

#include <random>

#include "app/GameSetting.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

// --- AnimShowUI --------------------------------------------------------------------------------------

void AnimShowUI::OnDestroy() {
    // A tween still running would otherwise go on writing to the transform of a destroyed panel.
    engine::TweenManager::Instance().KillTarget(GetTransform());
}

void AnimShowUI::StartAnim(bool ignoreTimeScale) {
    GameSetting* setting = GameSetting::getInstance();
    // With interface animation switched off the panel is left as it stands: neither its pose nor
    // its active state is touched.
    if (setting && !setting->ANIM_UI) return;
    if (engine::Time::timeScale() <= 0 && !ignoreTimeScale) return;
    // The resting pose is read from the transform only when no run is marked. During a run the
    // transform is hidden or halfway, and reading it then would make that the pose the panel ends
    // in.
    if (!IS_ANIM_RUNNING) InitData();
    IS_ANIM_RUNNING = true;
    GetGameObject()->SetActive(true);
    // A repeated start skips InitData, so the scale is set to zero here as well; z keeps its value
    // because only x and y are animated.
    if (m_AnimType == AnimType::Scale) GetTransform()->SetLocalScale({0, 0, GetTransform()->GetLocalScale().z});
    engine::Handle<AnimShowUI> self(this);
    engine::Engine::Instance().Schedule(m_DelayAnim, ignoreTimeScale, [self] {
        if (self) self->AnimShow();
    });
}

void AnimShowUI::InitData() {
    engine::Transform* transform = GetTransform();
    const engine::Vec3 scale = transform->GetLocalScale();
    const engine::Vec3 position = transform->GetLocalPosition();
    m_FirstScale = {scale.x, scale.y};
    m_FirstPos = {position.x, position.y};
    engine::Vec2 size{0, 0};
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) size = rect->GetSize();
    m_DeltaMove = {0, 0};
    // m_DeltaMove is the path travelled while showing, 1.2 times the panel's own size. A MoveLeft
    // panel 200 wide gets x = -240, so its hidden position lies 240 to the right of its resting
    // place and it slides left into it. Without a RectTransform the size is zero and the panel
    // does not travel.
    switch (m_AnimType) {
        case AnimType::MoveLeft: m_DeltaMove.x = -kOffsetFactor * size.x; break;
        case AnimType::MoveRight: m_DeltaMove.x = kOffsetFactor * size.x; break;
        case AnimType::MoveUp: m_DeltaMove.y = kOffsetFactor * size.y; break;
        case AnimType::MoveDown: m_DeltaMove.y = -kOffsetFactor * size.y; break;
        default: break;
    }
    if (m_AnimType == AnimType::Scale) {
        transform->SetLocalScale({0, 0, scale.z});
    } else {
        transform->SetLocalPosition(HiddenPosition());
    }
}

// Subtracts the travel from the resting place, so showing and hiding use the same end point.
engine::Vec3 AnimShowUI::HiddenPosition() const {
    return {m_FirstPos.x - m_DeltaMove.x, m_FirstPos.y - m_DeltaMove.y, 0};
}

void AnimShowUI::AnimShow() {
    if (!Object::IsAlive(GetGameObject())) return;
    // The scale branch returns with IS_ANIM_RUNNING still set. A later StartAnim therefore reuses
    // the scale recorded first, and does not record the zero scale that AnimHide leaves behind.
    if (m_AnimType == AnimType::Scale) {
        DoAnimScale();
        return;
    }
    DoAnimMove(m_AnimType);
    engine::Handle<AnimShowUI> self(this);
    engine::Engine::Instance().Schedule(m_TimeAnim, false, [self] {
        if (self) self->IS_ANIM_RUNNING = false;
    });
}

void AnimShowUI::DoAnimScale() {
    engine::Transform& transform = *GetTransform();
    const engine::Vec3 to{m_FirstScale.x, m_FirstScale.y, transform.GetLocalScale().z};
    // OutBack runs a little past the target before settling, which gives the pop.
    engine::DOScale(transform, to, m_TimeAnim)->SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void AnimShowUI::DoAnimMove(AnimType /*moveType*/) {
    engine::DOLocalMove(*GetTransform(), engine::Vec3{m_FirstPos.x, m_FirstPos.y, 0}, m_TimeAnim)
        ->SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

// Only the pose changes: the game object stays active after hiding. AnimType::None has no hidden
// pose, so there is nothing to do.
void AnimShowUI::AnimHide() {
    if (m_AnimType == AnimType::None) return;
    if (m_AnimType == AnimType::Scale) {
        HideAnimScale();
    } else {
        HideAnimMove(m_AnimType);
    }
}

void AnimShowUI::HideAnimScale() {
    engine::Transform& transform = *GetTransform();
    engine::DOScale(transform, engine::Vec3{0, 0, transform.GetLocalScale().z}, m_TimeAnim)
        ->SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void AnimShowUI::HideAnimMove(AnimType /*moveType*/) {
    engine::DOLocalMove(*GetTransform(), HiddenPosition(), m_TimeAnim)->SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// --- LogoAnim ----------------------------------------------------------------------------------------

engine::anim::AnimationState* LogoAnim::State() {
    return skelGraphic ? skelGraphic->GetAnimationState() : nullptr;
}

void LogoAnim::Start() {
    engine::anim::AnimationState* state = State();
    if (!state) return;
    engine::Handle<LogoAnim> self(this);
    // The id is kept so that OnDestroy can remove the listener; it stays -1 when there was no
    // skeleton to listen to.
    m_ListenerId = state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        if (self) self->HandleEvent(entry);
    });
}

void LogoAnim::OnDestroy() {
    if (m_ListenerId >= 0)
        if (engine::anim::AnimationState* state = State()) state->RemoveListener(m_ListenerId);
}

void LogoAnim::HandleEvent(engine::anim::TrackEntry& /*entry*/) {
    // The action is moved out and cleared before it is called, because it may start another
    // animation that stores or clears OnAnimFinish itself. Clearing afterwards would lose an
    // action stored during the call.
    auto finish = std::move(OnAnimFinish);
    OnAnimFinish = nullptr;
    if (finish) finish();
}

void LogoAnim::ShowAnim(const std::string& animName, std::function<void()> onFinish) {
    OnAnimFinish = std::move(onFinish);
    engine::anim::AnimationState* state = State();
    if (!state) return;
    state->SetAnimation(0, animName, false);
    skelGraphic->UpdateNow();
}

void LogoAnim::SetRepeatAnim(const std::string& animName) {
    engine::anim::AnimationState* state = State();
    // A finish action left from an earlier ShowAnim would otherwise run when the loop completes
    // its first round.
    OnAnimFinish = nullptr;
    if (!state) return;
    if (auto entry = state->SetAnimation(0, animName, true)) entry->SetMixDuration(0);
    skelGraphic->UpdateNow();
}

// The first animation's completion reaches HandleEvent, which runs this stored action, and that
// starts nextAnim as a loop.
void LogoAnim::ShowAnimAndRepeat(const std::string& firstAnim, const std::string& nextAnim) {
    engine::Handle<LogoAnim> self(this);
    OnAnimFinish = [self, nextAnim] {
        if (self) self->SetRepeatAnim(nextAnim);
    };
    if (engine::anim::AnimationState* state = State()) state->SetAnimation(0, firstAnim, false);
}

// --- ImageAnim, AnimObserver -------------------------------------------------------------------------

void ImageAnim::LoadImages(const std::string& fileName, const std::string& path) {
    if (img) {
        img->GetGameObject()->SetActive(true);
        // With an empty path the image is shown with the sprite it already has.
        if (!path.empty()) img->SetSprite(std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImage(fileName, path)));
    }
    for (auto& anim : anims)
        if (anim) anim->SetActive(false);
}

// The object is picked by an exact match of its name. If none matches, the still image and the
// animation objects are all hidden.
void ImageAnim::ShowAnim(const std::string& name) {
    if (img) img->GetGameObject()->SetActive(false);
    for (auto& anim : anims)
        if (anim) anim->SetActive(anim->GetName() == name);
}

void AnimObserver::AlertObservers(std::string message) {
    if (message == "AnimFinish") SimpleLog::Log("Anim finish");
}

// --- RandomImage -------------------------------------------------------------------------------------

namespace {
std::mt19937& ImageRandom() {
    // One generator with a fixed seed serves every RandomImage, so its sequence of numbers is the
    // same in each run of the program.
    static std::mt19937 random(7919u);
    return random;
}
}  // namespace

void RandomImage::Start() {
    StartCoroutine(Cycle());
}

void RandomImage::LoadRandomImage() {
    if (m_ListImages.empty() || !m_Img) return;
    // Both bounds are inclusive, hence size - 1; the empty check above keeps that from wrapping
    // round to a huge index.
    std::uniform_int_distribution<size_t> pick(0, m_ListImages.size() - 1);
    const auto& sprite = m_ListImages[pick(ImageRandom())];
    if (sprite) m_Img->SetSprite(sprite);
}

engine::Routine RandomImage::Cycle() {
    // The wait is in real time, so pictures keep changing while game time is stopped. Once the
    // list is found empty the cycle ends, and filling it later does not restart it.
    while (!m_ListImages.empty()) {
        LoadRandomImage();
        co_await engine::WaitForSecondsRealtime(m_Duration);
    }
}
