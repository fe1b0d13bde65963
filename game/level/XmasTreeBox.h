#pragma once
// The Christmas tree a kill may leave behind under the merry-Christmas perk: it opens where it stands.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class SceneStoryMode;
class ZombieController;

class XmasTreeBox : public engine::Component {
public:
    ENGINE_METHODS(XmasTreeBox, engine::Component, {"EmptyStep", &XmasTreeBox::EmptyStep})

    bool ENDLESS_COLLIDE_GROUND = false;
    engine::Handle<engine::anim::SkeletonAnimation> m_TreeAnim;
    engine::Handle<engine::Rigidbody2D> m_Rb2d;
    engine::Handle<SceneStoryMode> m_SceneStoryMode;

    void Awake() override;
    void FixedUpdate() override;
    void StartSpawn(ZombieController* enemy);
    void SpawnPresent(ZombieController*) {}
    void CollideGroundInEndless();
    // The play scene, looked up once and kept.
    SceneStoryMode* GetSceneStoryMode();

private:
    void EmptyStep() {}
};
