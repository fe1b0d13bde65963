#pragma once
// Small helpers that scene objects and effect templates carry: a ground shadow that follows a character,
// a sprite stretched and turned towards a target, an object kept upright, an object dropped onto the
// ground below it, and a circle outline.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

// A shadow on the line y = 0 under its target; it shrinks while the target is in the air, or, without
// the shrinking, disappears while the target is high.
class FollowedShadow : public engine::Component {
public:
    static constexpr float kShrinkHeight = 5, kSmallestFactor = 0.3f, kHideHeight = 2;

    engine::Handle<engine::GameObject> m_Target;
    bool m_ScaleWhenJump = true;

    void UpdateFollowedShadow();
    void Update() override { UpdateFollowedShadow(); }

private:
    void SetShown(bool shown);
};

// A sprite whose x axis points at its target and whose length spans the distance to it.
class RotateToTarget : public engine::Component {
public:
    static constexpr float kMaxTurnRadians = 1;

    engine::Handle<engine::GameObject> m_Target;
    engine::Handle<engine::SpriteRenderer> m_SpriteRender;
    float m_OriginScale = 1;  // read by nothing

    void UpdateRotation();
    void UpdateLength();
    // The z rotation (degrees) that points the x axis along `d`, after turning the forward axis towards
    // it by at most one radian.
    static float RotationToward(engine::Vec3 d);

    void Start() override;
    void FixedUpdate() override;
};

// Keeps its object upright whatever its parents turn.
class KeepRotation : public engine::Component {
public:
    engine::Transform* m_CacheTransform = nullptr;

    void Awake() override;
    void FixedUpdate() override;
};

// Puts its object `m_Height` above the ground found below it.
class CastPosToGround : public engine::Component {
public:
    static constexpr float kCastFromAbove = 2, kCastLength = 30;

    float m_Height = 0;

    void SetPosToGround();
};

// A closed circle outline on the object's line renderer.
class DrawCircle : public engine::Component {
public:
    engine::Color m_Color{1, 1, 1, 1};
    float m_Width = 0.5f;
    float m_Radius = 1;
    int m_NumSegments = 128;

    void DoRenderer();
    void Draw(engine::Color, float, float, int) {}
};
