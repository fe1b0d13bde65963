#pragma once
// Screen-space geometry shared by the world renderers: rotated quads for DrawTexture, bounds, and the
// triangle strips of lines and trails.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A parallelogram given by corner a and its two edges, as DrawTexture takes it: an axis-aligned
// destination rotated clockwise about its centre, with flips. Of the equivalent forms the one with the
// smaller rotation is chosen, so an upright mirrored image is a plain flip with no rotation.
struct ScreenQuad {
    Rect dst;
    float rotationDeg = 0;
    bool flipX = false;
    bool flipY = false;
};

// a: the image's lower-left corner on screen, b: its lower-right, c: its upper-left.
ScreenQuad QuadFromEdges(Vec2 a, Vec2 b, Vec2 c);

// The smallest world rectangle holding the points (x, y only).
Rect BoundsOf(std::span<const Vec3> points);
Rect Union(Rect a, Rect b);
bool Overlaps(Rect a, Rect b);

// Two triangles: p0 p1 p2 and p0 p2 p3.
void AppendQuad(std::vector<Vertex>& out, Vertex p0, Vertex p1, Vertex p2, Vertex p3);

// One point of a line on screen.
struct StripPoint {
    Vec2 position;
    float halfWidth = 0;  // pixels
    Color color;
    float u = 0;  // texture coordinate along the line
};

// Appends the triangles of a line through the points, with mitred joins (the mitre is capped at twice
// the half width). With `loop` the last point joins the first. With `repeatU` each segment is cut where
// u crosses a whole number, so a texture repeats along the line on any device. Each repeat maps onto
// `uvRect` (texture coordinates: the part of the texture holding the image), its left side to the left
// edge of the line.
void AppendStrip(std::vector<Vertex>& out, std::span<const StripPoint> points, bool loop, bool repeatU,
                 Rect uvRect = {0, 0, 1, 1});

}  // namespace engine
