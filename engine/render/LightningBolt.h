#pragma once
// A lightning bolt: a jagged, flickering line drawn between two points, or along a path of points.
//
// Ends: the start and the end are each an object (followed every frame, the position offset added) or,
// without an object, the position itself in world space. Path mode: with two or more path objects the
// bolt runs from each path object to the next instead, and the ends are not used.
//
// Shape: each stretch between two points is split into 2^generations pieces by midpoint displacement;
// the chaos factor is the largest sideways step as a fraction of the stretch's length. The shape is kept
// as fractions of its stretch, so a bolt keeps its look while its ends move.
//
// Timing: in continuous mode (the default) it draws while enabled and picks a new shape every `duration`
// seconds of game time. In manual mode it draws nothing until Trigger(), which shows one shape for
// `duration` seconds; SetManualMode(false) goes back to drawing continuously. Shapes come from its own
// seeded generator ("seed"; 0 takes one from its creation number), so headless runs repeat exactly.
//
// Drawn as two strips: a faint glow `glowWidth` times wider under a bright core; width and colour run
// from their start to their end values along the whole bolt.
//
// Template fields: "startObject", "endObject", "startPosition", "endPosition", "pathObjects",
// "generations", "chaosFactor", "duration", "manualMode", "startWidth", "endWidth", "startColor",
// "endColor", "glowWidth", "glowAlpha", "seed", "sortingOrder", "sortingLayerName".
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class LightningBolt : public Renderer {
public:
    static constexpr int kMaxGenerations = 8;

    void SetStartObject(GameObject* object) { m_StartObject = Handle<GameObject>(object); }
    void SetEndObject(GameObject* object) { m_EndObject = Handle<GameObject>(object); }
    GameObject* GetStartObject() const { return m_StartObject.Get(); }
    GameObject* GetEndObject() const { return m_EndObject.Get(); }
    void SetStartPosition(Vec3 position) { m_StartPosition = position; }
    void SetEndPosition(Vec3 position) { m_EndPosition = position; }
    void SetPathObjects(std::vector<Handle<GameObject>> objects) { m_PathObjects = std::move(objects); }
    const std::vector<Handle<GameObject>>& GetPathObjects() const { return m_PathObjects; }

    bool IsManualMode() const { return m_ManualMode; }
    void SetManualMode(bool manual);
    // Shows one new shape for `duration` seconds (any mode).
    void Trigger();
    // True while something is drawn: continuous mode, or a triggered shape not yet over.
    bool IsShowing() const;

    // Restarts the shape generator from `seed` (0: from the creation number) with a new shape.
    void SetSeed(int seed);
    void SetGenerations(int generations);
    int GetGenerations() const { return m_Generations; }
    void SetChaosFactor(float chaos) { m_ChaosFactor = chaos; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    void SetColors(Color start, Color end) {
        m_StartColor = start;
        m_EndColor = end;
    }

    // The world points of the bolt as it would be drawn now (empty while nothing shows or without two
    // ends). For tests and for effects placed along the bolt.
    const std::vector<Vec3>& CurrentPoints();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    std::optional<Rect> GetWorldBounds() const override;
    void Draw(const RenderContext& context) override;

private:
    friend void RegisterRenderComponents();

    // The points the bolt joins, in order (the two ends, or the path objects).
    void CollectAnchors(std::vector<Vec3>& anchors) const;
    void NewShape();
    void BuildPoints(const std::vector<Vec3>& anchors, std::vector<Vec3>& out) const;
    float NextRandom();  // -1..1

    Handle<GameObject> m_StartObject;
    Handle<GameObject> m_EndObject;
    Vec3 m_StartPosition;
    Vec3 m_EndPosition;
    std::vector<Handle<GameObject>> m_PathObjects;
    int m_Generations = 5;
    float m_ChaosFactor = 0.15f;
    float m_Duration = 0.05f;
    bool m_ManualMode = false;
    float m_StartWidth = 0.08f;
    float m_EndWidth = 0.05f;
    Color m_StartColor{0.85f, 0.95f, 1.0f, 1.0f};
    Color m_EndColor{0.55f, 0.75f, 1.0f, 1.0f};
    float m_GlowWidth = 3.0f;
    float m_GlowAlpha = 0.3f;
    int m_Seed = 0;

    uint32_t m_RandomState = 1;
    float m_ShapeAge = 0;
    float m_TriggeredLeft = 0;  // manual mode: seconds the triggered shape still shows
    // Sideways offsets of the inner points of one stretch, as fractions of its length; one pattern per
    // stretch, (2^generations - 1) values each.
    std::vector<float> m_Offsets;
    int m_OffsetStretches = 0;
    std::vector<Vec3> m_Anchors;  // kept between frames
    std::vector<Vec3> m_Points;
    mutable std::vector<Vec3> m_BoundsAnchors;
    std::vector<WorldStripPoint> m_World;
    std::vector<StripPoint> m_Strip;
    std::vector<Vertex> m_Vertices;
};

}  // namespace engine
