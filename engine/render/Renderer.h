#pragma once
// Base of every component the world renderer draws: sprites, lines, trails, particles and world-space
// text. A renderer takes part while its component is enabled and its object is active in the hierarchy;
// each camera draws the renderers on the layers of its culling mask whose bounds meet its view, ordered
// by sorting layer, then sorting order, then creation order (so equal keys keep a stable order from
// frame to frame).
//
// Other modules add drawable kinds by deriving from Renderer and overriding GetWorldBounds and Draw. A
// kind that overrides OnEnable or OnDisable calls Renderer's too: they put it on and take it off the
// list the world renderer draws from.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RenderDevice;

// What a renderer needs to draw for one camera.
struct RenderContext {
    RenderDevice& device;
    const Camera& camera;

    // World point to screen pixels (y down).
    Vec2 ToScreen(Vec3 world) const;
    // Screen pixels per world unit at the depth of `worldZ`.
    float PixelsPerUnit(float worldZ) const;
};

// Named sorting layers, each with an order: a renderer on a layer of higher order draws above every
// renderer on a layer of lower order, whatever their sorting orders. "Default" (order 0) always exists;
// an empty name means "Default". An unknown name counts as "Default" and is logged once.
class SortingLayers {
public:
    // Replaces the table: the layers in drawing order, the first drawn first (at the bottom). Orders are
    // the positions in the list, shifted so that "Default" is 0; when the list lacks "Default", it sits
    // at order 0 below all of them.
    static void SetLayers(const std::vector<std::string>& namesBottomToTop);
    static void SetLayerOrder(const std::string& name, int order);
    // Back to the single "Default" layer.
    static void Reset();
    static int OrderOf(const std::string& name);
    static bool Exists(const std::string& name);
    // Changes each time the table changes, so renderers can cache their resolved order.
    static int Version();
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    void OnEnable() override;
    void OnDisable() override;

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& GetSortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name);
    // The order of the sorting layer (SortingLayers), resolved from the name.
    int GetSortingLayerOrder() const;

    // True when some camera drew it in the latest rendered frame.
    bool isVisible() const;

    // The axis-aligned world rectangle it covers, at the depth of its transform; nothing when there is
    // nothing to draw (no sprite, no points, no particles, no text).
    virtual std::optional<Rect> GetWorldBounds() const = 0;
    // Draws for one camera. Called only while active and enabled.
    virtual void Draw(const RenderContext& context) = 0;
    // The depth used for projection and culling: the transform's z unless a kind says otherwise.
    virtual float GetDepth() const;
    // True for a kind that shows only inside a sprite mask (SpriteMask.h); the world renderer clips it.
    virtual bool ShowsInsideMask() const { return false; }

    // Every renderer that is enabled on an active object, in no particular order.
    static const std::vector<Renderer*>& Enabled();
    // Creation number: the last key of the drawing order.
    unsigned long long CreationOrder() const { return m_CreationOrder; }
    void MarkDrawn(long long frame) { m_DrawnFrame = frame; }

    // Adds the fields every renderer kind has ("sortingOrder", "sortingLayerName") to a registration.
    template <typename Builder>
    static Builder& RegisterCommonFields(Builder& builder) {
        builder.Field("sortingOrder", &Renderer::m_SortingOrder)
            .Field("sortingLayerName", &Renderer::m_SortingLayerName);
        return builder;
    }

protected:
    int m_SortingOrder = 0;
    std::string m_SortingLayerName;

private:
    void Unlist();

    unsigned long long m_CreationOrder;
    int m_ListIndex = -1;
    long long m_DrawnFrame = -1;
    mutable int m_LayerVersion = -1;
    mutable int m_LayerOrder = 0;
    mutable std::string m_ResolvedName;
};

}  // namespace engine
