#pragma once
// Draws the canvases once per frame in the Render phase, after the world: sort-root canvases from the
// lowest sortingOrder up, each tree in hierarchy order (an object's graphics, then its children), with
// canvas-group alpha and mask clipping. Before drawing, each canvas is laid out (rectangles and layout
// groups). The same walk answers pointer raycasts for the event system, top canvas first. Steady-state
// frames allocate nothing: lists are reused and text layouts are cached by the labels.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Canvas;
class GameObject;
class RenderDevice;
struct UiDrawContext;

class UiTree {
public:
    // Order of the UI among the Render phase handlers: after the world (0), before the frame ends.
    static constexpr int kRenderOrder = 500;
    // Order of the event system among the Input phase handlers: after input is read.
    static constexpr int kEventOrder = 100;

    static UiTree& Instance();

    // Lays out and draws every canvas on `device`.
    void Render(RenderDevice& device);
    // Lays out every canvas without drawing (for code that needs positions before the first frame).
    // Nothing is done when nothing the layout depends on changed since the last pass.
    void LayoutAll();
    // Layout passes run so far (for tests: an unchanged UI runs none).
    int LayoutPasses() const { return m_LayoutPasses; }
    // Top-level canvases laid out so far, over all passes (a pass lays out only the trees that changed).
    int CanvasLayouts() const { return m_CanvasLayouts; }
    // A new screen size or canvas scale factor moves the layout version on (checked as each frame's
    // input is handled and before each pass, so a resized window is laid out anew).
    void NoticeScreenChange();
    // The top-most raycast target under a screen point (top-left origin), or nullptr.
    GameObject* RaycastTop(Vec2 screenPoint);
    // Drawn for every visible object in the walk, after its graphics and before its children, so that
    // drawables of other modules (canvas skeletons) keep their place among the UI: covered by what comes
    // later and by higher canvases.
    using NodeDrawHook = std::function<void(GameObject*, RenderDevice&)>;
    void SetNodeDrawHook(NodeDrawHook hook) { m_NodeDrawHook = std::move(hook); }

private:
    void DrawNode(GameObject* object, UiDrawContext& context, bool isRoot);
    // The ring around the widget that has the keyboard's focus, over everything else.
    void DrawFocusRing(RenderDevice& device);
    void RaycastNode(GameObject* object, Vec2 point, bool isRoot, GameObject*& best);

    std::vector<Canvas*> m_Roots;
    NodeDrawHook m_NodeDrawHook;
    Size2i m_Screen{0, 0};
    uint64_t m_LaidOutVersion = 0;
    uint64_t m_FactorsCheckedAt = 0;  // the layout version the canvas scale factors were last asked at
    int m_LayoutPasses = 0;
    int m_CanvasLayouts = 0;
};

// Registers the UI component types with their template fields.
void RegisterUiComponents();

// Connects the UI to the frame loop: the event system after input, the canvases in the Render phase.
// Call once after each Engine::Reset (which drops phase handlers); it also resets the event system.
void InstallUiRenderer();

}  // namespace engine
