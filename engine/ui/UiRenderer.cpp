/*
 * Keeps the canvases laid out, drawn and hit-tested, and makes the UI known to the component
 * registry and the frame loop. In a frame, the input handler first notices a changed screen or
 * scale factor and then runs the event system; the render handler later lays out stale trees and
 * walks the sort roots from first to last. Raycasts take the same roots from last to first, so
 * what is painted on top answers first. Both walks leave out nested sort roots, which have a turn
 * of their own in the root list. Layout is gated by the shared layout version: a pass runs only
 * when it has moved since the last one.
 */
#include "engine/ui/Rotator.h"
#include "engine/ui/UiRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/MainDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StateAnimator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

namespace engine {
namespace {

// A canvas that is disabled or does not sort by itself counts as a plain object here, so its
// content is drawn and hit within the walk of the canvas around it. The object a walk starts from
// can answer true as well, which is why the walkers ask only when isRoot is false.
bool IsNestedSortRoot(GameObject* object) {
    auto* canvas = object->GetComponent<Canvas>();
    return canvas && canvas->enabled() && canvas->IsSortRoot();
}

// Multiplies the context alpha by the object's groups; false when a group lets rays pass through.
bool ApplyGroups(GameObject* object, float& alpha) {
    bool blocks = true;
    // Groups on one object apply in component order. With 0.8 coming in and a group alpha of 0.5
    // the result is 0.4; if that group ignores its parents, the 0.8 is dropped and the result is
    // 0.5.
    for (const auto& c : object->GetAllComponents()) {
        auto* group = ComponentCast<CanvasGroup>(c.get());
        if (!group || !group->enabled() || group->IsDestroyed()) continue;
        alpha = group->m_IgnoreParentGroups ? group->m_Alpha : alpha * group->m_Alpha;
        // One group that does not block is enough: once false, the answer stays false whatever
        // later groups say.
        blocks = blocks && group->m_BlocksRaycasts;
    }
    return blocks;
}

// Concerns only what the mask's own object draws. DrawNode still asks for its clip rectangle and
// still walks its children.
bool HidesOwnGraphic(GameObject* object) {
    auto* mask = object->GetComponent<Mask>();
    return mask && mask->enabled() && !mask->m_ShowMaskGraphic;
}

// Gives nullptr at the top of a hierarchy, where there are no groups above to take into account.
GameObject* ParentObject(GameObject* object) {
    Transform* parent = object->GetTransform()->GetParent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace

// Built on first use and kept until the program ends. InstallUiRenderer does not clear it, so the
// versions, the counters and the hook outlive an engine reset.
UiTree& UiTree::Instance() {
    static UiTree tree;
    return tree;
}

void UiTree::NoticeScreenChange() {
    // UiScreen::Size never gives an empty size, while m_Screen starts as 0x0, so the first call
    // finds a difference and bumps the version.
    Size2i screen = UiScreen::Size();
    if (!(screen == m_Screen)) {
        m_Screen = screen;
        UiLayoutVersion::Bump();
    }
    // A factor is worked out from the screen size, checked above, and from canvas and scaler settings,
    // whose every change moves the version on: with the version where the last look left it, every
    // factor is still the one found then. (It is asked twice a frame: for the input, and for the layout.)
    if (UiLayoutVersion::Current() == m_FactorsCheckedAt) return;
    for (Canvas* canvas : Canvas::Enabled()) {
        // Asking is enough: a factor found changed bumps the version.
        if (canvas->isActiveAndEnabled() && !canvas->GetParentCanvas()) canvas->GetScaleFactor();
    }
    // Read again after the loop, so that bumps made by the loop itself count as seen. If the
    // version was 7 on entry and a changed factor moved it to 8, 8 is stored and the second call
    // of the frame returns early; storing 7 would ask every canvas again.
    m_FactorsCheckedAt = UiLayoutVersion::Current();
}

void UiTree::LayoutAll() {
    // Must come before the version test, or a resize would go unnoticed by this pass and be laid
    // out a frame late.
    NoticeScreenChange();
    if (m_LaidOutVersion == UiLayoutVersion::Current()) return;
    // Sorted only for a pass (and for drawing): most frames change nothing the layout depends on.
    Canvas::SortRoots(m_Roots);
    // Changes the pass itself makes (a fitter resizing a rectangle) move the version on, so the next
    // frame runs another pass, as it takes for nested layouts to settle.
    const uint64_t since = m_LaidOutVersion;
    // Stored before the layout runs, and after `since` has kept the old value. Say the last pass
    // stored 5 and the version is now 8: 8 is stored, and a fitter then bumps to 9. The next call
    // sees 9 against 8 and lays out the canvases whose changed version is above 8; one last
    // changed at 8 is left alone.
    m_LaidOutVersion = UiLayoutVersion::Current();
    ++m_LayoutPasses;
    // A tree none of whose canvases saw a change since the last pass is as that pass left it.
    const bool everywhere = UiLayoutVersion::LastEverywhere() > since;
    for (Canvas* canvas : m_Roots) {
        if (canvas->GetParentCanvas()) continue;  // nested ones are laid out with their root
        if (!everywhere && canvas->ChangedVersion() <= since) continue;
        ++m_CanvasLayouts;
        RectTransform* rt = canvas->GetRectTransform();
        rt->RefreshActiveSubtree();
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
}

void UiTree::Render(RenderDevice& device) {
    LayoutAll();
    // Layout positions are read by game code and hit tests; the drawing itself only by whoever looks.
    if (!device.DrawsWorld()) return;
    // Sorted afresh for drawing: a sorting order written straight into a canvas's field moves no version.
    Canvas::SortRoots(m_Roots);
    for (Canvas* canvas : m_Roots) {
        GameObject* root = canvas->GetGameObject();
        if (!Object::IsAlive(root) || !root->activeInHierarchy()) continue;
        GameObject* parent = ParentObject(root);
        // A nested sort root starts its own walk and inherits no context, so the alpha of the
        // groups above it is fetched here. It is asked of the parent, not of the root, because
        // DrawNode applies the root's own groups: 0.5 above and 0.5 on the root give 0.25.
        UiDrawContext context{device, parent ? CanvasGroup::AlphaAt(parent) : 1.0f};
        DrawNode(root, context, true);
    }
    DrawFocusRing(device);
}

void UiTree::DrawFocusRing(RenderDevice& device) {
    if (!FocusOrder::ShowsFocus()) return;
    GameObject* selected = EventSystem::Instance().GetCurrentSelectedGameObject();
    // The selection can outlast its widget, so an object that died or was hidden in the meantime
    // gets no ring.
    if (!Object::IsAlive(selected) || !selected->activeInHierarchy()) return;
    auto* rect = selected->GetComponent<RectTransform>();
    if (!rect) return;
    constexpr float kGap = 4, kWidth = 3;
    const Rect r = rect->GetScreenRect();
    // Grown by the gap on all four sides: a widget at (100, 50) of 80x30 gets a ring at (96, 46)
    // of 88x38. The gap is added twice to the size because the origin has already moved back by
    // one.
    const Rect ring{r.x - kGap, r.y - kGap, r.w + 2 * kGap, r.h + 2 * kGap};
    // The dark outline is two units wider and goes first, so the yellow one on top leaves a dark
    // edge showing and the ring stands out on light and dark backgrounds alike.
    device.DrawRectOutline(ring, Color{0.1f, 0.1f, 0.1f, 0.9f}, kWidth + 2);
    device.DrawRectOutline(ring, Color{1.0f, 0.85f, 0.2f, 1.0f}, kWidth);
}

// Paints depth first: the object's graphics, then the hook, then the children in order, so a later
// sibling covers an earlier one. The context is shared by the whole walk, so whatever a node
// changes in it, or pushes on the device, has to be undone before it returns.
void UiTree::DrawNode(GameObject* object, UiDrawContext& context, bool isRoot) {
    if (!object->activeInHierarchy() || object->IsDestroyed()) return;
    if (!isRoot && IsNestedSortRoot(object)) return;  // drawn in its own turn
    float savedAlpha = context.alpha;
    // The returned flag is ignored on purpose: whether a group blocks rays has no bearing on how
    // it is drawn.
    ApplyGroups(object, context.alpha);
    // At zero alpha the whole subtree is left out, hook and children included, not just this
    // object's graphics.
    if (context.alpha > 0) {
        if (!HidesOwnGraphic(object)) {
            const auto& components = object->GetAllComponents();
            for (size_t i = 0; i < components.size(); ++i) {
                auto* graphic = ComponentCast<Graphic>(components[i].get());
                if (graphic && graphic->enabled() && !graphic->IsDestroyed()) graphic->DrawGraphic(context);
            }
            // The hook receives the device but not the context, so a hook that wants to fade with
            // the canvas groups has to find the alpha itself. The clips of the objects above are
            // in force here; this object's own clip is not yet.
            if (m_NodeDrawHook) m_NodeDrawHook(object, context.device);
        }
        Rect clip;
        // Worked out after the object's own graphics, so a mask clips its children and not itself.
        // The push and the pop depend on the same flag, with no return between them, which keeps
        // the device's clip stack balanced.
        bool clipped = ClipRectOf(object, clip);
        if (clipped) context.device.PushClipRect(clip);
        for (Transform* child : object->GetTransform()->GetChildren())
            DrawNode(child->GetGameObject(), context, false);
        if (clipped) context.device.PopClipRect();
    }
    // Without this, the next sibling would be multiplied by this object's groups too: after a
    // sibling at 0.5, an ungrouped one would also be drawn at half alpha.
    context.alpha = savedAlpha;
}

// Returns the object that holds the graphic hit, which may be a label inside a button and not the
// button itself. It sorts for itself because it may be asked before the frame's Render, when
// sorting orders can have changed since the last sort.
GameObject* UiTree::RaycastTop(Vec2 screenPoint) {
    Canvas::SortRoots(m_Roots);
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it) {
        GameObject* root = (*it)->GetGameObject();
        if (!Object::IsAlive(root) || !root->activeInHierarchy()) continue;
        GameObject* parent = ParentObject(root);
        // As with alpha in Render, the groups above a nested root are outside its walk and have to
        // be asked separately. The root's own groups are checked in RaycastNode.
        if (parent && !CanvasGroup::BlocksRaycastsAt(parent)) continue;
        GameObject* best = nullptr;
        RaycastNode(root, screenPoint, true, best);
        // The first canvas with a hit ends the search; one without a hit lets the point through to
        // the next canvas below.
        if (best) return best;
    }
    return nullptr;
}

// Visits objects in drawing order and overwrites `best` at each hit, so the last one painted wins.
// With a panel, a button in it and a label in the button all under the point, `best` goes from
// panel to button to label. The walk therefore cannot stop at the first hit.
void UiTree::RaycastNode(GameObject* object, Vec2 point, bool isRoot, GameObject*& best) {
    if (!object->activeInHierarchy() || object->IsDestroyed()) return;
    if (!isRoot && IsNestedSortRoot(object)) return;
    // Only fills the parameter; the result is not used. Alpha does not affect hits: a fully faded
    // object still catches the pointer unless a group stops blocking rays.
    float alpha = 1;
    if (!ApplyGroups(object, alpha)) return;  // the whole subtree lets rays pass
    // HidesOwnGraphic is not asked here, so a mask whose graphic is not shown can still be hit
    // through it.
    for (const auto& c : object->GetAllComponents()) {
        auto* graphic = ComponentCast<Graphic>(c.get());
        if (!graphic || !graphic->enabled() || graphic->IsDestroyed() || !graphic->m_RaycastTarget) continue;
        if (graphic->HitTest(point)) {
            best = object;  // later in drawing order means on top
            break;
        }
    }
    Rect clip;
    // Tested after the object's own graphics, matching DrawNode: the clip cuts off the children
    // only. A hit already recorded on this object stays.
    if (ClipRectOf(object, clip) && !clip.Contains(point)) return;
    for (Transform* child : object->GetTransform()->GetChildren())
        RaycastNode(child->GetGameObject(), point, false, best);
}

namespace {

// A template because each component has its own builder type. The fields go onto the builder
// passed in, so a field added here reaches images, raw images and texts alike.
template <typename T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    b.Field("m_Color", &T::m_Color).Field("m_RaycastTarget", &T::m_RaycastTarget);
}

// Shared by Button, Toggle, Slider and InputField; a field added here must exist in all four.
template <typename T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    b.Field("m_Interactable", &T::m_Interactable)
        .Field("m_Transition", &T::m_Transition)
        .Field("m_TargetGraphic", &T::m_TargetGraphic)
        .Field("m_NormalColor", &T::m_NormalColor)
        .Field("m_HighlightedColor", &T::m_HighlightedColor)
        .Field("m_PressedColor", &T::m_PressedColor)
        .Field("m_SelectedColor", &T::m_SelectedColor)
        .Field("m_DisabledColor", &T::m_DisabledColor)
        .Field("m_ColorMultiplier", &T::m_ColorMultiplier);
}

// Holds no spacing, since rows and the grid each register an m_Spacing of their own; adding one
// here would register the name twice.
template <typename T>
void LayoutGroupFields(ComponentTypeBuilder<T>& b) {
    b.Field("m_PaddingLeft", &T::m_PaddingLeft)
        .Field("m_PaddingRight", &T::m_PaddingRight)
        .Field("m_PaddingTop", &T::m_PaddingTop)
        .Field("m_PaddingBottom", &T::m_PaddingBottom)
        .Field("m_ChildAlignment", &T::m_ChildAlignment);
}

// For the horizontal and vertical groups, which take the same fields. It adds the padding fields
// itself, so callers must not call LayoutGroupFields as well.
template <typename T>
void RowFields(ComponentTypeBuilder<T>& b) {
    LayoutGroupFields(b);
    b.Field("m_Spacing", &T::m_Spacing)
        .Field("m_ChildControlWidth", &T::m_ChildControlWidth)
        .Field("m_ChildControlHeight", &T::m_ChildControlHeight)
        .Field("m_ChildForceExpandWidth", &T::m_ChildForceExpandWidth)
        .Field("m_ChildForceExpandHeight", &T::m_ChildForceExpandHeight);
}

// The quoted names are what templates refer to, while the member pointers say where the values go.
// A C++ member can be renamed freely; changing a quoted name cuts off the templates that use it.
void RegisterStructure() {
    RegisterComponent<RectTransform>("RectTransform")
        .Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta);
    RegisterComponent<Canvas>("Canvas")
        .Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder)
        .Field("m_OverrideSorting", &Canvas::m_OverrideSorting)
        .Field("m_ScaleFactor", &Canvas::m_ScaleFactor)
        .Field("m_TakesFocus", &Canvas::m_TakesFocus);
    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
        .Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
    RegisterComponent<SafeArea>("SafeArea")
        .Field("m_ConformX", &SafeArea::m_ConformX)
        .Field("m_ConformY", &SafeArea::m_ConformY);
    RegisterComponent<Mask>("Mask").Field("m_ShowMaskGraphic", &Mask::m_ShowMaskGraphic);
    // Has no fields to set, but needs registering all the same so that templates can name the
    // type.
    RegisterComponent<RectMask2D>("RectMask2D");
    RegisterComponent<Rotator>("Rotator")
        .Field("m_DegreesPerSecond", &Rotator::m_DegreesPerSecond)
        .Field("m_IgnoreTimeScale", &Rotator::m_IgnoreTimeScale);
    RegisterComponent<Unmask>("Unmask")
        .Field("m_FitTarget", &Unmask::m_FitTarget)
        .Field("m_FitOnLateUpdate", &Unmask::m_FitOnLateUpdate);
}

void RegisterGraphics() {
    // Kept in a variable because GraphicFields takes the builder by non-const reference, which a
    // temporary cannot bind to. The widgets and layout groups below do the same.
    auto image = RegisterComponent<Image>("Image");
    GraphicFields(image);
    image.Field("m_Sprite", &Image::m_Sprite)
        .Field("m_Type", &Image::m_Type)
        .Field("m_FillMethod", &Image::m_FillMethod)
        .Field("m_FillOrigin", &Image::m_FillOrigin)
        .Field("m_FillAmount", &Image::m_FillAmount)
        .Field("m_FillClockwise", &Image::m_FillClockwise)
        .Field("m_PreserveAspect", &Image::m_PreserveAspect);
    auto raw = RegisterComponent<RawImage>("RawImage");
    GraphicFields(raw);
    // Here the template name and the member differ: m_Texture fills m_TexturePath.
    raw.Field("m_Texture", &RawImage::m_TexturePath)
        .Field("m_UvPosition", &RawImage::m_UvPosition)
        .Field("m_UvSize", &RawImage::m_UvSize);
    auto text = RegisterComponent<Text>("Text");
    GraphicFields(text);
    text.Field("m_Text", &Text::m_Text)
        .Field("m_Font", &Text::m_Font)
        .Field("m_FontSize", &Text::m_FontSize)
        .Field("m_FontStyle", &Text::m_FontStyle)
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_RichText", &Text::m_RichText)
        .Field("m_BestFit", &Text::m_BestFit)
        .Field("m_MinSize", &Text::m_MinSize)
        .Field("m_MaxSize", &Text::m_MaxSize)
        .Field("m_LineSpacing", &Text::m_LineSpacing)
        .Field("m_HorizontalOverflow", &Text::m_HorizontalOverflow)
        .Field("m_VerticalOverflow", &Text::m_VerticalOverflow);
}

void RegisterWidgets() {
    auto button = RegisterComponent<Button>("Button");
    SelectableFields(button);
    // Targets and methods are two halves of one list, matched by index: entry 2 of the methods is
    // called on entry 2 of the targets. The value-changed and end-edit pairs of the other widgets
    // follow the same pattern.
    button.Field("m_OnClickTargets", &Button::m_OnClickTargets)
        .Field("m_OnClickMethods", &Button::m_OnClickMethods)
        .Field("m_Submit", &Button::m_Submit)
        .Field("m_Cancel", &Button::m_Cancel);
    RegisterComponent<ToggleGroup>("ToggleGroup").Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
    auto toggle = RegisterComponent<Toggle>("Toggle");
    SelectableFields(toggle);
    // m_Graphic is separate from the m_TargetGraphic that SelectableFields registers, so a
    // template can set both on one toggle.
    toggle.Field("m_IsOn", &Toggle::m_IsOn)
        .Field("m_Group", &Toggle::m_Group)
        .Field("m_Graphic", &Toggle::m_Graphic)
        .Field("m_OnValueChangedTargets", &Toggle::m_OnValueChangedTargets)
        .Field("m_OnValueChangedMethods", &Toggle::m_OnValueChangedMethods);
    auto slider = RegisterComponent<Slider>("Slider");
    SelectableFields(slider);
    slider.Field("m_MinValue", &Slider::m_MinValue)
        .Field("m_MaxValue", &Slider::m_MaxValue)
        .Field("m_WholeNumbers", &Slider::m_WholeNumbers)
        .Field("m_Value", &Slider::m_Value)
        .Field("m_Direction", &Slider::m_Direction)
        .Field("m_FillRect", &Slider::m_FillRect)
        .Field("m_HandleRect", &Slider::m_HandleRect)
        .Field("m_OnValueChangedTargets", &Slider::m_OnValueChangedTargets)
        .Field("m_OnValueChangedMethods", &Slider::m_OnValueChangedMethods);
    auto input = RegisterComponent<InputField>("InputField");
    SelectableFields(input);
    input.Field("m_Text", &InputField::m_Text)
        .Field("m_TextComponent", &InputField::m_TextComponent)
        .Field("m_Placeholder", &InputField::m_Placeholder)
        .Field("m_CharacterLimit", &InputField::m_CharacterLimit)
        .Field("m_ContentType", &InputField::m_ContentType)
        .Field("m_ReadOnly", &InputField::m_ReadOnly)
        .Field("m_OnValueChangedTargets", &InputField::m_OnValueChangedTargets)
        .Field("m_OnValueChangedMethods", &InputField::m_OnValueChangedMethods)
        .Field("m_OnEndEditTargets", &InputField::m_OnEndEditTargets)
        .Field("m_OnEndEditMethods", &InputField::m_OnEndEditMethods);
    // From here on the widgets do not go through SelectableFields, so templates have no colour or
    // interactable fields to set on them.
    RegisterComponent<ScrollRect>("ScrollRect")
        .Field("m_Content", &ScrollRect::m_Content)
        .Field("m_Viewport", &ScrollRect::m_Viewport)
        .Field("m_Horizontal", &ScrollRect::m_Horizontal)
        .Field("m_Vertical", &ScrollRect::m_Vertical)
        .Field("m_MovementType", &ScrollRect::m_MovementType)
        .Field("m_Elasticity", &ScrollRect::m_Elasticity)
        .Field("m_Inertia", &ScrollRect::m_Inertia)
        .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate)
        .Field("m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity);
    RegisterComponent<RecyclingListView>("RecyclingListView")
        .Field("m_CellExtent", &RecyclingListView::m_CellExtent)
        .Field("m_Spacing", &RecyclingListView::m_Spacing)
        .Field("m_PaddingStart", &RecyclingListView::m_PaddingStart)
        .Field("m_PaddingEnd", &RecyclingListView::m_PaddingEnd);
    RegisterComponent<OnScreenStick>("OnScreenStick")
        .Field("m_Background", &OnScreenStick::m_Background)
        .Field("m_Handle", &OnScreenStick::m_Handle)
        .Field("m_HandleRange", &OnScreenStick::m_HandleRange)
        .Field("m_DeadZone", &OnScreenStick::m_DeadZone)
        .Field("m_AxisOptions", &OnScreenStick::m_AxisOptions);
    RegisterComponent<OnScreenButton>("OnScreenButton");
}

void RegisterLayout() {
    RegisterComponent<LayoutElement>("LayoutElement")
        .Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout)
        .Field("m_MinWidth", &LayoutElement::m_MinWidth)
        .Field("m_MinHeight", &LayoutElement::m_MinHeight)
        .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
        .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight)
        .Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth)
        .Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight);
    auto horizontal = RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RowFields(horizontal);
    auto vertical = RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    RowFields(vertical);
    // Takes only the shared padding and alignment, not RowFields: the grid has a cell size in
    // place of the child-control and force-expand switches.
    auto grid = RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupFields(grid);
    grid.Field("m_CellSize", &GridLayoutGroup::m_CellSize)
        .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
        .Field("m_StartCorner", &GridLayoutGroup::m_StartCorner)
        .Field("m_StartAxis", &GridLayoutGroup::m_StartAxis)
        .Field("m_Constraint", &GridLayoutGroup::m_Constraint)
        .Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
        .Field("m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit)
        .Field("m_VerticalFit", &ContentSizeFitter::m_VerticalFit);
}

}  // namespace

// Touches only the registry, not the frame loop, so it can be used without installing the
// handlers. A new component type has to be reached from here for templates to use it.
void RegisterUiComponents() {
    RegisterStructure();
    RegisterGraphics();
    RegisterWidgets();
    RegisterLayout();
    RegisterStateAnimator();
}

// Each call adds both handlers again, so a second call without an engine reset in between would
// process events and draw the UI twice a frame.
void InstallUiRenderer() {
    RegisterUiComponents();
    EventSystem::Instance().Reset();
    Transform::SetMoveListener(&RectTransform::OnTransformMoved);
    Engine& engine = Engine::Instance();
    // The screen is checked before events are processed, so that input handled in the frame of a
    // resize already works with the new layout version.
    engine.AddPhaseHandler(
        Phase::Input,
        [](float, float) {
            UiTree::Instance().NoticeScreenChange();
            EventSystem::Instance().Process();
        },
        UiTree::kEventOrder);
    // Without a main device Render is not called at all, so no layout runs in this phase either;
    // code that needs positions then has to call LayoutAll.
    engine.AddPhaseHandler(
        Phase::Render,
        [](float, float) {
            if (RenderDevice* device = MainRenderDevice()) UiTree::Instance().Render(*device);
        },
        UiTree::kRenderOrder);
}

}  // namespace engine
