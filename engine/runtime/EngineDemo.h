#pragma once
// Components of the engine's showcase scene "EngineDemo": a scrolling list fed by a recycling adapter,
// a counter of a skeleton's "fire" events, and a button that drops another crate on the platforms.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingListView.h"

namespace engine {

class Text;
namespace anim {
class SkeletonAnimation;
}

// Feeds the RecyclingListView on its object with m_ItemCount rows reading "Row N".
class DemoListAdapter : public Component, public ListAdapter {
public:
    void Start() override;
    int GetItemCount() override { return m_ItemCount; }
    GameObject* CreateCell(Transform* parent) override;
    void BindCell(GameObject* cell, int index) override;

    int m_ItemCount = 40;
};

// Plays "walk" on the skeleton found at m_SkeletonPath with "fire" layered above it, and shows how many
// "fire" events arrived in the text found at m_LabelPath (paths as GameObject::Find takes them).
class DemoFireCounter : public Component {
public:
    void Start() override;
    int FireCount() const { return m_Count; }

    std::string m_SkeletonPath;
    std::string m_LabelPath;

private:
    Handle<Text> m_Label;
    int m_Count = 0;
};

// The method "DropCrate" (a button calls it by name) clones the object at m_CratePath above the platforms.
class DemoCrateDropper : public Component {
public:
    void DropCrate();
    ENGINE_METHODS(DemoCrateDropper, Component, {"DropCrate", &DemoCrateDropper::DropCrate})

    std::string m_CratePath;

private:
    int m_Dropped = 0;
};

void RegisterDemoComponents();

}  // namespace engine
