/*
 * Implements the showcase components: list rows built once and refilled by index, a counter driven
 * by skeleton events, and a dropper that clones a template object. Each finds its partners at run
 * time by component or by path, and does nothing when a partner it needs is missing.
 */
#include "engine/runtime/EngineDemo.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void DemoListAdapter::Start() {
    if (auto* list = GetGameObject()->GetComponent<RecyclingListView>()) list->SetAdapter(this);
}

GameObject* DemoListAdapter::CreateCell(Transform* parent) {
    GameObject* cell = GameObject::Create("Cell", parent);
    cell->AddComponent<RectTransform>();
    auto* background = cell->AddComponent<Image>();
    background->SetSprite(Resources::Load<Sprite>("Sprites/UI/panel"));
    GameObject* label = GameObject::Create("Label", cell->GetTransform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({-24, 0});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(22);
    text->SetColor(Color::Black());
    text->SetAlignment(TextAnchor::MiddleLeft);
    return cell;
}

// Finds the label by the name CreateCell gave it, so the two must agree. Only the text changes,
// which lets one cell serve different rows; index 0 reads "Row 1".
void DemoListAdapter::BindCell(GameObject* cell, int index) {
    Transform* label = cell->GetTransform()->Find("Label");
    auto* text = label ? label->GetGameObject()->GetComponent<Text>() : nullptr;
    if (text) text->SetText(fmt::format("Row {}", index + 1));
}

void DemoFireCounter::Start() {
    GameObject* skeletonObject = GameObject::Find(m_SkeletonPath);
    // The label is optional: without it the animations still play and events are still counted.
    // Without an animation state, nothing is started.
    if (GameObject* label = GameObject::Find(m_LabelPath)) m_Label = label->GetComponent<Text>();
    auto* skeleton = skeletonObject ? skeletonObject->GetComponent<anim::SkeletonAnimation>() : nullptr;
    anim::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state) return;
    state->SetAnimation(0, "walk", true);
    state->SetAnimation(1, "fire", true);
    // The listener belongs to the animation state and may be called after this component is gone,
    // so it holds a handle and tests it instead of capturing a bare pointer.
    Handle<DemoFireCounter> self(this);
    state->AddEventListener("fire", [self](anim::TrackEntry&, const anim::Event&) {
        if (!self) return;
        self->m_Count++;
        if (self->m_Label) self->m_Label->SetText(fmt::format("fire events: {}", self->m_Count));
    });
}

void DemoCrateDropper::DropCrate() {
    // The template crate is inactive, and the finders skip inactive objects: walk down from its root.
    size_t slash = m_CratePath.find('/');
    GameObject* root = GameObject::Find(m_CratePath.substr(0, slash));
    Transform* found = root && slash != std::string::npos
                           ? root->GetTransform()->Find(m_CratePath.substr(slash + 1))
                           : nullptr;
    GameObject* original = found ? found->GetGameObject() : nullptr;
    if (!original) return;
    GameObject* crate = Instantiate(original);
    if (!crate) return;
    ++m_Dropped;
    // The count is raised first, so successive crates land at x = -1, 0, 1, 2, -2 and then repeat,
    // all at height 4.5.
    crate->GetTransform()->SetPosition(Vec3(-2.0f + static_cast<float>(m_Dropped % 5), 4.5f, 0));
    // Activated only after being moved, so the crate first becomes active at its drop point and
    // not at the template's position.
    crate->SetActive(true);
}

void RegisterDemoComponents() {
    RegisterComponent<DemoListAdapter>("DemoListAdapter").Field("m_ItemCount", &DemoListAdapter::m_ItemCount);
    RegisterComponent<DemoFireCounter>("DemoFireCounter")
        .Field("m_SkeletonPath", &DemoFireCounter::m_SkeletonPath)
        .Field("m_LabelPath", &DemoFireCounter::m_LabelPath);
    RegisterComponent<DemoCrateDropper>("DemoCrateDropper")
        .Field("m_CratePath", &DemoCrateDropper::m_CratePath);
}

}  // namespace engine
