#pragma once
// Small animators of interface elements: a panel that scales or slides into place, a skeletal logo that
// plays once then loops, an image swapped for named animation objects, an animation-event receiver,
// and an image that changes to a random sprite at a fixed period.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

enum class AnimType { None = -1, Scale = 0, MoveLeft = 1, MoveRight = 2, MoveUp = 3, MoveDown = 4 };

class AnimShowUI : public engine::Component {
    ENGINE_METHODS(AnimShowUI, engine::Component, {"AnimShow", &AnimShowUI::AnimShow},
                   {"AnimHide", &AnimShowUI::AnimHide})
public:
    static constexpr float kOffsetFactor = 1.2f;

    AnimType m_AnimType = AnimType::Scale;
    engine::Vec2 m_FirstScale{1, 1};
    engine::Vec2 m_FirstPos{0, 0};
    engine::Vec2 m_DeltaMove{0, 0};
    float m_DelayAnim = 0;
    float m_TimeAnim = 0.35f;
    bool IS_ANIM_RUNNING = false;

    void Start() override { StartAnim(true); }
    void OnDestroy() override;

    void StartAnim(bool ignoreTimeScale);
    void InitData();
    void AnimShow();
    void DoAnimScale();
    void DoAnimMove(AnimType moveType);
    void AnimHide();
    void HideAnimScale();
    void HideAnimMove(AnimType moveType);

private:
    engine::Vec3 HiddenPosition() const;
};

class LogoAnim : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonGraphic> skelGraphic;
    std::function<void()> OnAnimFinish;

    void Start() override;
    void OnDestroy() override;

    void ShowAnim(const std::string& animName, std::function<void()> onFinish);
    void SetRepeatAnim(const std::string& animName);
    void ShowAnimAndRepeat(const std::string& firstAnim, const std::string& nextAnim);
    // A completion of the skeleton's animation: the stored finish action runs once.
    void HandleEvent(engine::anim::TrackEntry& entry);

private:
    engine::anim::AnimationState* State();
    int m_ListenerId = -1;
};

class ImageAnim : public engine::Component {
public:
    engine::Handle<engine::Image> img;
    std::vector<engine::Handle<engine::GameObject>> anims;  // each named after its animation

    void LoadImages(const std::string& fileName, const std::string& path);
    void ShowAnim(const std::string& name);
};

class AnimObserver : public engine::Component {
    ENGINE_METHODS(AnimObserver, engine::Component, {"AlertObservers", &AnimObserver::AlertObservers})
public:
    void AlertObservers(std::string message);
};

class RandomImage : public engine::Component {
public:
    engine::Handle<engine::Image> m_Img;
    std::vector<std::shared_ptr<engine::Sprite>> m_ListImages;
    float m_Duration = 5;

    void Start() override;
    void LoadRandomImage();

private:
    engine::Routine Cycle();
};
