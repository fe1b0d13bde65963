#pragma once
// The trigger child of every hero bullet: it relays what the bullet touches to the bullet on its parent.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine
class BulletController;

class E_BulletTriggerProcess : public engine::Component {
public:
    engine::Handle<BulletController> m_BulletMain;
    engine::Handle<engine::BoxCollider2D> m_BoxCollider;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
