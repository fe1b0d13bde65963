#pragma once
// A trail left behind a moving object. While emitting, after the frame's movement (late update) it
// adds the object's position as a new point once the object has moved at least minVertexDistance from
// the newest point; between points the trail's front end follows the object. Points older than `time`
// game seconds are dropped. Width and colour run from their start values at the object (age 0) to their end
// values at age `time`, so the tail fades out. Clear() drops every point (a pooled object that jumps to
// a new place calls it so no streak joins the old place to the new one).
//
// Template fields: "time", "startWidth", "endWidth", "startColor", "endColor", "minVertexDistance",
// "emitting", "sprite", "sortingOrder", "sortingLayerName".
#include <memory>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    static constexpr int kMaxPoints = 512;

    // Room for the points is made when the trail is made (a pooled bullet's, as its pool fills), so a
    // fight's first flights allocate nothing.
    void Awake() override;
    void LateUpdate() override;

    void Clear() { m_Points.clear(); }
    int GetPositionCount() const { return static_cast<int>(m_Points.size()); }
    // Oldest first.
    Vec3 GetPosition(int index) const;

    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    bool GetEmitting() const { return m_Emitting; }
    void SetEmitting(bool emitting) { m_Emitting = emitting; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    float GetStartWidth() const { return m_StartWidth; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    Color GetStartColor() const { return m_StartColor; }
    Color GetEndColor() const { return m_EndColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    void SetEndColor(Color color) { m_EndColor = color; }
    void SetColors(Color start, Color end) {
        m_StartColor = start;
        m_EndColor = end;
    }
    std::shared_ptr<const Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    std::optional<Rect> GetWorldBounds() const override;
    void Draw(const RenderContext& context) override;

private:
    friend void RegisterRenderComponents();
    struct TrailPoint {
        Vec3 position;
        double born;
    };
    void DropExpired(double now);
    // The points a trail of `seconds` holds at the highest frame rate it is drawn at.
    static size_t PointsToReserve(float seconds);
    bool HasHead() const;

    float m_Time = 1;
    float m_StartWidth = 0.2f;
    float m_EndWidth = 0;
    Color m_StartColor;
    Color m_EndColor{1, 1, 1, 0};
    float m_MinVertexDistance = 0.1f;
    bool m_Emitting = true;
    std::shared_ptr<Sprite> m_Sprite;

    std::vector<TrailPoint> m_Points;  // oldest first
    std::vector<WorldStripPoint> m_World;
    std::vector<StripPoint> m_Strip;
    std::vector<Vertex> m_Vertices;
};

}  // namespace engine
