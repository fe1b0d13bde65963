#pragma once
// Canvases: the roots of UI trees. A canvas draws its tree over the world, in screen space. Canvases sort
// by sortingOrder (higher on top); a canvas nested in another one is part of its parent's drawing unless
// it sets overrideSorting, which makes it sort on its own.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/LayoutVersion.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0 };

class Canvas : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

    // The CanvasScaler's factor when the canvas has an enabled one, else m_ScaleFactor. A factor other
    // than the last one given moves the layout version on (what was laid out with the old one is stale).
    float GetScaleFactor() const;
    // Sorts and draws on its own: a top-level canvas or one with overrideSorting.
    bool IsSortRoot() const;
    // The nearest canvas above this one, nullptr for a top-level canvas.
    Canvas* GetParentCanvas() const;
    // The top-most canvas of this tree.
    Canvas* GetRootCanvas();
    RectTransform* GetRectTransform();
    // Order in which canvases were enabled, the tie-break between equal sorting orders.
    unsigned long long EnableSerial() const { return m_EnableSerial; }
    // The layout version of the last change inside this canvas's tree (see UiLayoutVersion::BumpWithin).
    uint64_t ChangedVersion() const { return m_ChangedVersion; }

    // Every enabled canvas on an active object.
    static const std::vector<Canvas*>& Enabled();
    // The sort-root canvases, bottom first (sortingOrder, then enable order). `out` is reused.
    static void SortRoots(std::vector<Canvas*>& out);

    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    // False for a play screen whose buttons the game answers with its own keys (the arrows and Enter steer
    // and act there): Tab, the arrows and Enter never select or press its widgets; Escape still presses its
    // cancel button.
    bool m_TakesFocus = true;
    float m_ScaleFactor = 1.0f;

private:
    friend class UiLayoutVersion;
    unsigned long long m_EnableSerial = 0;
    uint64_t m_ChangedVersion = 0;
    mutable float m_LastFactor = 0;
};

// Scales a canvas to the screen. ScaleWithScreenSize blends the width and height ratios of the screen to
// the reference resolution (logarithmically, by m_MatchWidthOrHeight: 0 width, 1 height); Expand and
// Shrink take the smaller or larger ratio. ConstantPixelSize uses m_ScaleFactor as it is.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    void OnEnable() override { UiLayoutVersion::Bump(); }
    void OnDisable() override { UiLayoutVersion::Bump(); }

    float ComputeScaleFactor(Size2i screen) const;
    Vec2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 resolution) {
        m_ReferenceResolution = resolution;
        UiLayoutVersion::Bump();
    }
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) {
        m_MatchWidthOrHeight = Clamp01(match);
        UiLayoutVersion::Bump();
    }

    ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_ReferenceResolution{1136, 640};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0;
    float m_ScaleFactor = 1.0f;
};

// Fades and switches a whole subtree: alpha multiplies every graphic below it, interactable off makes the
// widgets below refuse input, blocksRaycasts off lets pointer events pass through the subtree.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = Clamp01(alpha); }
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool value) {
        if (value != m_Interactable) UiFocusVersion::Bump();
        m_Interactable = value;
    }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }

    // Product of the enabled groups' alphas from the object up to the root (or a group ignoring its
    // parents).
    static float AlphaAt(const GameObject* object);
    // False when an enabled group on the way up is not interactable.
    static bool InteractableAt(const GameObject* object);
    // False when an enabled group on the way up does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject* object);

    // Groups that exist (destroyed ones until they are freed): with none, the walks up the tree above
    // have nothing to find, and every widget asks each frame.
    static int Existing() { return Counted::s_Existing; }

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;

private:
    // A member rather than the group's own constructors, so that every way a group is made is counted.
    struct Counted {
        Counted() { ++s_Existing; }
        Counted(const Counted&) { ++s_Existing; }
        Counted& operator=(const Counted&) { return *this; }
        ~Counted() { --s_Existing; }
        static inline int s_Existing = 0;
    };
    Counted m_Counted;
};

}  // namespace engine
