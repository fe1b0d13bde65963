// The overlap test of a whole collider's area: the exact shapes count, not their bounding boxes; the
// collider never finds itself; the layer mask and disabled colliders are honoured.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

namespace {

using namespace engine;

class OverlapCollider : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        RegisterPhysicsComponents();
    }
    void TearDown() override { Engine::Instance().Reset(); }

    static GameObject* Circle(const char* name, Vec2 at, float radius, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return object;
    }

    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> names;
        for (Collider2D* c : found) names.push_back(c->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(OverlapCollider, FindsExactlyTheShapesInsideTheArea) {
    // A 2 x 2 swing box at the origin.
    GameObject* swing = GameObject::Create("Swing");
    auto* box = swing->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetTrigger(true);

    Circle("Inside", {0.5f, 0.5f}, 0.2f);
    Circle("Edge", {1.3f, 0}, 0.4f);  // reaches 0.1 into the box
    // Its bounding box meets the box's corner, the circle itself does not.
    Circle("NearCorner", {1.45f, 1.45f}, 0.5f);
    Circle("Far", {5, 0}, 0.5f);
    GameObject* off = Circle("Disabled", {0, 0}, 0.5f);
    off->GetComponent<CircleCollider2D>()->SetEnabled(false);
    Engine::Instance().Frame(0.02f);

    EXPECT_EQ(Names(box->OverlapCollider()), (std::vector<std::string>{"Edge", "Inside"}));
}

TEST_F(OverlapCollider, HonoursTheLayerMaskAndSurvivesAGoneCollider) {
    GameObject* blast = Circle("Blast", {0, 0}, 1.0f);
    Circle("Enemy", {0.5f, 0}, 0.3f, 9);
    Circle("Crate", {-0.5f, 0}, 0.3f, 10);
    Engine::Instance().Frame(0.02f);

    auto* area = blast->GetComponent<CircleCollider2D>();
    EXPECT_EQ(Names(Physics2D::OverlapCollider(area, LayerMask::Of(9))), (std::vector<std::string>{"Enemy"}));
    EXPECT_EQ(Names(Physics2D::OverlapCollider(area)), (std::vector<std::string>{"Crate", "Enemy"}));

    Destroy(blast);
    EXPECT_TRUE(Physics2D::OverlapCollider(area).empty());
}

}  // namespace
