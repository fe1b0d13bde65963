#include "engine/render/RenderGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxMitre = 2.0f;
// Cuts per segment for a repeating texture; beyond this the rest of the segment stretches one repeat.
constexpr int kMaxCutsPerSegment = 64;

Vec2 Perpendicular(Vec2 d) {
    return {-d.y, d.x};
}

// The offset from a point to the left edge of the line there.
Vec2 JoinOffset(Vec2 prevDir, Vec2 nextDir, float halfWidth) {
    Vec2 n1 = Perpendicular(prevDir), n2 = Perpendicular(nextDir);
    Vec2 sum = n1 + n2;
    Vec2 mitre = sum.SqrLength() > 1e-8f ? sum.Normalized() : n1;
    float cosHalf = Vec2::Dot(mitre, n1);
    float length = cosHalf > 1e-3f ? std::min(1.0f / cosHalf, kMaxMitre) : kMaxMitre;
    return mitre * (halfWidth * length);
}

Vec2 Direction(Vec2 from, Vec2 to) {
    return (to - from).Normalized();
}

struct Edge {
    Vec2 left, right;
    Color color;
    float u;
};

Vertex Corner(Vec2 p, Color c, float u, float v, Rect uv) {
    return {p, c, {uv.x + u * uv.w, uv.y + v * uv.h}};
}

void AppendPiece(std::vector<Vertex>& out, const Edge& a, const Edge& b, float ua, float ub, Rect uv) {
    AppendQuad(out, Corner(a.left, a.color, ua, 0, uv), Corner(b.left, b.color, ub, 0, uv),
               Corner(b.right, b.color, ub, 1, uv), Corner(a.right, a.color, ua, 1, uv));
}

Edge Interpolate(const Edge& a, const Edge& b, float t) {
    return {Vec2::Lerp(a.left, b.left, t), Vec2::Lerp(a.right, b.right, t), Color::Lerp(a.color, b.color, t),
            Lerp(a.u, b.u, t)};
}

void AppendRepeated(std::vector<Vertex>& out, const Edge& a, const Edge& b, Rect uv) {
    float lo = std::min(a.u, b.u), hi = std::max(a.u, b.u);
    float span = b.u - a.u;
    Edge from = a;
    int cuts = 0;
    // Walk the whole numbers between the two ends in the direction the segment runs.
    float k = span >= 0 ? std::floor(lo) + 1 : std::ceil(hi) - 1;
    while (std::fabs(span) > 1e-6f && k > lo && k < hi && cuts < kMaxCutsPerSegment) {
        Edge to = Interpolate(a, b, (k - a.u) / span);
        float base = std::floor((from.u + to.u) * 0.5f);
        AppendPiece(out, from, to, from.u - base, to.u - base, uv);
        from = to;
        k += span >= 0 ? 1 : -1;
        ++cuts;
    }
    float base = std::floor((from.u + b.u) * 0.5f);
    AppendPiece(out, from, b, from.u - base, b.u - base, uv);
}

// u at the end of a loop's closing segment, continuing at the rate u grew along the open line.
float ClosingU(std::span<const StripPoint> points) {
    float open = 0;
    for (size_t i = 1; i < points.size(); ++i)
        open += Vec2::Distance(points[i - 1].position, points[i].position);
    float closing = Vec2::Distance(points.back().position, points.front().position);
    float grown = points.back().u - points.front().u;
    return points.back().u + (open > 1e-6f ? grown * closing / open : 0.0f);
}

}  // namespace

ScreenQuad QuadFromEdges(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 ex = b - a, ey = c - a;
    float w = ex.Length(), h = ey.Length();
    Vec2 centre = a + (ex + ey) * 0.5f;
    ScreenQuad quad;
    quad.dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    float rotation = w > 0 ? std::atan2(ex.y, ex.x) * kRad2Deg : 0.0f;
    // On screen (y down) an upright image has its "up" edge turning counter-clockwise from its x edge;
    // the other way round it is mirrored, which DrawTexture expresses as a vertical flip.
    bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
    quad.flipY = mirrored;
    // A half turn equals flipping both ways: trade it for flips to keep the rotation within ±90°.
    if (std::fabs(rotation) > 90.0f) {
        rotation += rotation > 0 ? -180.0f : 180.0f;
        quad.flipX = true;
        quad.flipY = !quad.flipY;
    }
    quad.rotationDeg = std::fabs(rotation) < 1e-4f ? 0.0f : rotation;
    return quad;
}

Rect BoundsOf(std::span<const Vec3> points) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec3& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

void AppendQuad(std::vector<Vertex>& out, Vertex p0, Vertex p1, Vertex p2, Vertex p3) {
    out.push_back(p0);
    out.push_back(p1);
    out.push_back(p2);
    out.push_back(p0);
    out.push_back(p2);
    out.push_back(p3);
}

void AppendStrip(std::vector<Vertex>& out, std::span<const StripPoint> points, bool loop, bool repeatU,
                 Rect uvRect) {
    size_t n = points.size();
    if (n < 2) return;
    auto edgeAt = [&](size_t i) {
        const StripPoint& p = points[i];
        bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
        Vec2 prev = hasPrev ? Direction(points[(i + n - 1) % n].position, p.position) : Vec2{};
        Vec2 next = hasNext ? Direction(p.position, points[(i + 1) % n].position) : Vec2{};
        if (!hasPrev) prev = next;
        if (!hasNext) next = prev;
        Vec2 offset = JoinOffset(prev, next, p.halfWidth);
        return Edge{p.position + offset, p.position - offset, p.color, p.u};
    };
    Edge first = edgeAt(0);
    Edge from = first;
    size_t segments = loop ? n : n - 1;
    for (size_t i = 1; i <= segments; ++i) {
        Edge to = i < n ? edgeAt(i) : first;
        if (i == n) to.u = ClosingU(points);
        if (repeatU) {
            AppendRepeated(out, from, to, uvRect);
        } else {
            AppendPiece(out, from, to, from.u, to.u, uvRect);
        }
        from = to;
    }
}

}  // namespace engine
