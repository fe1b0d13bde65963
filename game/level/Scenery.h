#pragma once
// Components that bring a room's background to life: an endless strip of three copies of a background
// piece scrolling left, a texture scrolling inside its sprite, a looping environment animation started
// after a random delay, a plane whose normal a diving boss bounces off, and the steam marker.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class ScrollBG : public engine::Component {
public:
    engine::Vec3 m_FirstPos;
    float m_LeftPos = -100;
    float m_Range = 100;
    float m_MoveSpeed = 15;
    engine::Handle<engine::GameObject> m_Instance0, m_Instance1, m_Instance2;
    engine::Handle<engine::GameObject> m_LastInstance;

    void InitInstances();
    void StartRolling();
    void RollingInstance(engine::GameObject* piece);

    void Awake() override;
    void Start() override { StartRolling(); }
    void OnDestroy() override;
};

class ScrollingBG : public engine::Component {
public:
    float m_VelocityX = 0;
    float m_VelocityY = 0;
    int m_Order = 0;
    engine::Handle<engine::SpriteRenderer> m_MeshRender;
    engine::Handle<engine::SpriteRenderer> m_Mat;
    engine::Vec2 m_Offset;

    void Awake() override;
    void Update() override;
};

class EvnAnim : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    std::string m_AnimName;

    void StartAnim();

    void Awake() override;
    void Start() override { StartAnim(); }
};

class ReflexPlane : public engine::Component {
public:
    engine::Vec3 m_Normal{0, 1, 0};
    engine::Handle<engine::BoxCollider2D> m_Collider;

    void CalcNormalVector();
    void Awake() override;
};

class SteamController : public engine::Component {
public:
    engine::Handle<engine::Collider2D> m_Collider;
};
