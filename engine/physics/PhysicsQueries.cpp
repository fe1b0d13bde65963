// Ray casts, shape casts and overlaps. Broad-phase candidates are always confirmed against the exact
// shapes; a collider made of several pieces is reported once, at its nearest hit.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsAxisRay.h"
#include "engine/physics/PhysicsBounds.h"
#include "engine/physics/PhysicsSquareOverlap.h"
#include "engine/physics/PhysicsTreeWalks.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// The fixtures a query under `mask` looks at, as PhysicsWorld::Impl::PassesQuery decides.
WalkFilter QueryFilter(const PhysicsWorld::Impl& impl, LayerMask mask) {
    return {mask.value, impl.settings.queriesHitTriggers};
}

// The fixtures passing the query's filter whose proxies meet `box`, in the broad phase's order.
template <typename F>
void QueryAABB(const PhysicsWorld::Impl& impl, const b2AABB& box, LayerMask mask, F f) {
    WalkBox(*impl.world, box, QueryFilter(impl, mask), f, impl.QueryNodeLayers());
}

// The hits of a ray, filtered by the walk: every hit, or only the nearest so far.
struct RayCollector {
    RayCollector(const PhysicsWorld::Impl& impl, bool closestOnly, std::vector<RaycastHit>& into)
        : hits(into), m_Impl(impl), m_ClosestOnly(closestOnly) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        RaycastHit hit;
        hit.collider = m_Impl.ColliderHandle(PhysicsWorld::Impl::ColliderIndex(fixture));
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        if (m_ClosestOnly) hits.clear();
        hits.push_back(hit);
        return m_ClosestOnly ? fraction : 1.0f;
    }

    std::vector<RaycastHit>& hits;

private:
    const PhysicsWorld::Impl& m_Impl;
    bool m_ClosestOnly;
};

b2AABB PointBox(b2Vec2 p) {
    const b2Vec2 d(b2_linearSlop, b2_linearSlop);
    return {p - d, p + d};
}

// Clips a requested distance to something Box2D can cast.
float CastLength(float distance) {
    if (std::isnan(distance) || distance < 0) return 0;
    return std::min(distance, kMaxCastDistance);
}

bool UnitDirection(Vec2 direction, b2Vec2& unit) {
    const float length = direction.Length();
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    unit = ToB2(direction / length);
    return true;
}

// One hit per collider (the nearest), nearest first; equal distances in collider order. A cast meets
// few colliders, so the ones already kept are looked through rather than put in a set.
void NearestPerCollider(std::vector<RaycastHit>& hits, std::vector<RaycastHit>& out) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider.index < b.collider.index;
    });
    out.clear();
    for (const RaycastHit& hit : hits) {
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const RaycastHit& kept) { return kept.collider.index == hit.collider.index; });
        if (!seen) out.push_back(hit);
    }
}

// Working lists of the casts, kept warm: the game casts rays on every step (queries run on the main
// thread only, and a cast calls nothing that casts again).
struct CastScratch {
    std::vector<RaycastHit> hits;
    std::vector<uint32_t> inside;
    std::vector<RaycastHit> nearest;  // what the first-hit casts choose from
    std::vector<ColliderId> found;    // what the first-hit overlaps choose from
};
CastScratch& Scratch() {
    static CastScratch scratch;
    return scratch;
}

b2PolygonShape QueryBox(Vec2 size) {
    b2PolygonShape box;
    const float hx = std::max(std::fabs(size.x), b2_linearSlop) * 0.5f;
    const float hy = std::max(std::fabs(size.y), b2_linearSlop) * 0.5f;
    // Unturned and about the origin: the form taking a centre and an angle would only multiply the
    // corners and normals by 1 and 0 (exactly, for finite sizes) after a sine and a cosine.
    if (std::isfinite(hx) && std::isfinite(hy))
        box.SetAsBox(hx, hy);
    else
        box.SetAsBox(hx, hy, b2Vec2(0, 0), 0);
    box.m_radius = 0;  // queries test the exact box, without Box2D's collision skin
    return box;
}

b2CircleShape QueryCircle(float radius) {
    b2CircleShape circle;
    circle.m_radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    return circle;
}

b2Transform QueryTransform(Vec2 position, float degrees) {
    // Nearly every query is unturned; sin(+0) and cos(+0) are exactly 0 and 1 (not so for -0).
    if (degrees == 0 && !std::signbit(degrees)) {
        b2Rot unturned;
        unturned.SetIdentity();
        return b2Transform(ToB2(position), unturned);
    }
    return b2Transform(ToB2(position), b2Rot(std::isfinite(degrees) ? degrees * kDeg2Rad : 0));
}

}  // namespace

// The layer comes from the fixture's tag, which SetLayer keeps in step with the collider's: most of the
// fixtures a query meets are on other layers, and their slots need not be read.
bool PhysicsWorld::Impl::PassesQuery(const b2Fixture* fixture, LayerMask mask) const {
    return QueryFilter(*this, mask).Passes(fixture);
}

namespace {

// Adds the collider of a fixture (passing the query's filter) that holds `point`, unless it is listed.
bool NoteIfContaining(const b2Fixture* fixture, b2Vec2 point, std::vector<uint32_t>& found) {
    if (!fixture->TestPoint(point)) return false;
    const uint32_t index = PhysicsWorld::Impl::ColliderIndex(fixture);
    if (std::find(found.begin(), found.end(), index) == found.end()) found.push_back(index);
    return true;
}

// Colliders (passing the mask) with a piece containing `point`.
void CollidersContaining(const PhysicsWorld::Impl& impl, b2Vec2 point, LayerMask mask, bool first,
                         std::vector<uint32_t>& found) {
    found.clear();
    QueryAABB(impl, PointBox(point), mask,
              [&](b2Fixture* fixture) { return !(NoteIfContaining(fixture, point, found) && first); });
}

RaycastHit StartInsideHit(const PhysicsWorld::Impl& impl, uint32_t index, b2Vec2 origin, b2Vec2 direction) {
    RaycastHit hit;
    hit.collider = impl.ColliderHandle(index);
    hit.point = FromB2(origin);
    hit.normal = FromB2(-direction);
    return hit;
}

// Hits of colliders the cast starts inside: reported at distance 0, or left out altogether.
void HandleStartInside(const PhysicsWorld::Impl& impl, const std::vector<uint32_t>& inside, b2Vec2 origin,
                       b2Vec2 direction, std::vector<RaycastHit>& hits) {
    if (inside.empty()) return;
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&](const RaycastHit& h) {
                                  return std::find(inside.begin(), inside.end(), h.collider.index) !=
                                         inside.end();
                              }),
               hits.end());
    if (!impl.settings.queriesStartInColliders) return;
    for (uint32_t index : inside) hits.push_back(StartInsideHit(impl, index, origin, direction));
}

// The ray's hits into `hits` and the colliders holding its start into `inside`, in one walk: what
// b2World::RayCast and CollidersContaining would have found, in their orders.
void CastRayWithStart(const PhysicsWorld::Impl& impl, b2Vec2 start, b2Vec2 end, LayerMask mask, bool closestOnly,
                      std::vector<RaycastHit>& hits, std::vector<uint32_t>& inside) {
    struct Context {
        RayCollector collector;
        b2Vec2 start;
        std::vector<uint32_t>& inside;
    } context{RayCollector(impl, closestOnly, hits), start, inside};
    inside.clear();
    const b2AABB around = PointBox(start);
    RayWalk walk;
    walk.filter = QueryFilter(impl, mask);
    walk.nodeLayers = impl.QueryNodeLayers();
    walk.report = [](void* c, b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        return static_cast<Context*>(c)->collector.ReportFixture(fixture, point, normal, fraction);
    };
    walk.around = &around;
    walk.nearby = [](void* c, b2Fixture* fixture) {
        auto* context = static_cast<Context*>(c);
        NoteIfContaining(fixture, context->start, context->inside);
    };
    walk.context = &context;
    b2RayCastInput input;
    input.p1 = start;
    input.p2 = end;
    input.maxFraction = 1.0f;
    // Every hit wanted: along an axis a cheaper walk finds them, or leaves them to the ray walk.
    if (!closestOnly && WalkAxisRay(*impl.world, input, walk)) return;
    hits.clear();
    inside.clear();
    WalkRay(*impl.world, input, walk);
}

void CastRay(const PhysicsWorld::Impl& impl, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
             bool all, std::vector<RaycastHit>& out) {
    out.clear();
    b2Vec2 unit;
    if (!UnitDirection(direction, unit) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
    const float length = CastLength(distance);
    const b2Vec2 start = ToB2(origin);
    CastScratch& scratch = Scratch();
    std::vector<RaycastHit>& hits = scratch.hits;
    hits.clear();
    if (length > 0) {
        CastRayWithStart(impl, start, start + length * unit, mask, !all, hits, scratch.inside);
    } else {
        CollidersContaining(impl, start, mask, false, scratch.inside);
    }
    for (RaycastHit& hit : hits) hit.distance = hit.fraction * length;
    HandleStartInside(impl, scratch.inside, start, unit, hits);
    NearestPerCollider(hits, out);
}

// The query shape's bounds, widened so that no piece the exact test would call touching lies outside
// them: Box2D counts shapes closer than 10 * b2_epsilon as overlapping, far less than the slop.
b2AABB ReachOf(const b2AABB& box) {
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    return {box.lowerBound - margin, box.upperBound + margin};
}

// The broad phase hands on pieces whose fattened bounds meet the query; the bounds of the piece where
// it stands now rule most of the near misses out before the exact (iterative) test. A box query over a
// box piece, both square to the axes, is mostly decided by their outlines alone, which need no bounds:
// outlines that overlap deep inside lie within the bounds and the reach, which hold them.
bool OverlapsAtStart(const b2Shape& cast, const b2Transform& start, const SquareSide& square, const b2AABB& reach,
                     const b2Fixture* fixture) {
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
        const SquareOverlap answer = TestSquareOverlap(square, *shape, xf);
        if (answer == SquareOverlap::Overlapping) return true;
        if (answer == SquareOverlap::Apart) continue;
        if (!b2TestOverlap(BoundsOf(*shape, xf, child), reach)) continue;
        if (b2TestOverlap(&cast, 0, shape, child, start, xf)) return true;
    }
    return false;
}

void CastAgainst(const PhysicsWorld::Impl& impl, const b2Shape& cast, const b2Transform& start,
                 b2Vec2 translation, float length, const b2Fixture* fixture, std::vector<RaycastHit>& hits) {
    const b2Shape* shape = fixture->GetShape();
    b2ShapeCastInput input;
    input.proxyB.Set(&cast, 0);
    input.transformA = fixture->GetBody()->GetTransform();
    input.transformB = start;
    input.translationB = translation;
    for (int child = 0; child < shape->GetChildCount(); ++child) {
        input.proxyA.Set(shape, child);
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) continue;
        RaycastHit hit;
        hit.collider = impl.ColliderHandle(PhysicsWorld::Impl::ColliderIndex(fixture));
        hit.point = FromB2(output.point);
        hit.normal = FromB2(output.normal);
        hit.fraction = output.lambda;
        hit.distance = output.lambda * length;
        hits.push_back(hit);
    }
}

void CastShape(const PhysicsWorld::Impl& impl, const b2Shape& cast, const b2Transform& start, Vec2 direction,
               float distance, LayerMask mask, std::vector<RaycastHit>& out) {
    out.clear();
    b2Vec2 unit;
    if (!UnitDirection(direction, unit)) return;
    const float length = CastLength(distance);
    const b2Vec2 translation = length * unit;
    b2AABB swept, end;
    cast.ComputeAABB(&swept, start, 0);
    const b2AABB reach = ReachOf(swept);
    cast.ComputeAABB(&end, b2Transform(start.p + translation, start.q), 0);
    swept.Combine(end);

    const SquareSide square = SquareSideOf(cast, start);
    CastScratch& scratch = Scratch();
    std::vector<RaycastHit>& hits = scratch.hits;
    std::vector<uint32_t>& inside = scratch.inside;
    hits.clear();
    inside.clear();
    QueryAABB(impl, swept, mask, [&](b2Fixture* fixture) {
        const uint32_t index = PhysicsWorld::Impl::ColliderIndex(fixture);
        if (OverlapsAtStart(cast, start, square, reach, fixture)) {
            if (std::find(inside.begin(), inside.end(), index) == inside.end()) inside.push_back(index);
        } else if (length > 0) {
            CastAgainst(impl, cast, start, translation, length, fixture, hits);
        }
        return true;
    });
    HandleStartInside(impl, inside, start.p, unit, hits);
    NearestPerCollider(hits, out);
}

// Hands `visit` each fixture passing the mask that overlaps the query shape, in the broad phase's order,
// until it answers false.
template <typename F>
void VisitOverlaps(const PhysicsWorld::Impl& impl, const b2Shape& query, const b2Transform& xf, LayerMask mask,
                   F visit) {
    const b2AABB box = BoundsOf(query, xf, 0);
    const b2AABB reach = ReachOf(box);
    const SquareSide square = SquareSideOf(query, xf);
    QueryAABB(impl, box, mask, [&](b2Fixture* fixture) {
        return !OverlapsAtStart(query, xf, square, reach, fixture) || visit(fixture);
    });
}

void OverlapShape(const PhysicsWorld::Impl& impl, const b2Shape& query, const b2Transform& xf, LayerMask mask,
                  bool first, std::vector<ColliderId>& found) {
    found.clear();
    VisitOverlaps(impl, query, xf, mask, [&](b2Fixture* fixture) {
        const ColliderId id = impl.ColliderHandle(PhysicsWorld::Impl::ColliderIndex(fixture));
        if (std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
        return !first;
    });
}

RaycastHit FirstOf(const std::vector<RaycastHit>& hits, const PhysicsWorld::Impl& impl) {
    if (hits.empty()) return {};
    RaycastHit hit = hits.front();
    hit.owner = impl.colliders[hit.collider.index].def.owner;
    return hit;
}

void SetOwners(std::vector<RaycastHit>& hits, const PhysicsWorld::Impl& impl) {
    for (RaycastHit& hit : hits) hit.owner = impl.colliders[hit.collider.index].def.owner;
}

ColliderId FirstOf(const std::vector<ColliderId>& found) {
    return found.empty() ? ColliderId{} : found.front();
}

// The nearest point of one piece to `p`; sets `inside` when `p` lies in the piece.
b2Vec2 ClosestOnPiece(const b2Fixture* fixture, int child, b2Vec2 p, bool& inside) {
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 centre = b2Mul(xf, circle->m_p);
        b2Vec2 d = p - centre;
        const float length = d.Length();
        inside = length <= circle->m_radius;
        return inside ? p : centre + (circle->m_radius / length) * d;
    }
    b2CircleShape point;
    point.m_radius = 0;
    b2DistanceInput input;
    input.proxyA.Set(shape, child);
    input.proxyB.Set(&point, 0);
    input.transformA = xf;
    input.transformB = b2Transform(p, b2Rot(0));
    input.useRadii = false;  // polygons and edges: their exact outline, not the collision skin
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    inside = shape->GetType() == b2Shape::e_polygon && fixture->TestPoint(p);
    return inside ? p : output.pointA;
}

}  // namespace

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    std::vector<RaycastHit>& nearest = Scratch().nearest;
    CastRay(*m_Impl, origin, direction, distance, mask, false, nearest);
    return FirstOf(nearest, *m_Impl);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 LayerMask mask) const {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, distance, mask, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit>& hits) const {
    CastRay(*m_Impl, origin, direction, distance, mask, true, hits);
    SetOwners(hits, *m_Impl);
}

RaycastHit PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                 LayerMask mask) const {
    const b2PolygonShape box = QueryBox(size);
    std::vector<RaycastHit>& nearest = Scratch().nearest;
    CastShape(*m_Impl, box, QueryTransform(origin, angle), direction, distance, mask, nearest);
    return FirstOf(nearest, *m_Impl);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                 float distance, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    BoxCastAll(origin, size, angle, direction, distance, mask, hits);
    return hits;
}

void PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit>& hits) const {
    const b2PolygonShape box = QueryBox(size);
    CastShape(*m_Impl, box, QueryTransform(origin, angle), direction, distance, mask, hits);
    SetOwners(hits, *m_Impl);
}

RaycastHit PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                    LayerMask mask) const {
    const b2CircleShape circle = QueryCircle(radius);
    std::vector<RaycastHit>& nearest = Scratch().nearest;
    CastShape(*m_Impl, circle, QueryTransform(origin, 0), direction, distance, mask, nearest);
    return FirstOf(nearest, *m_Impl);
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    LayerMask mask) const {
    std::vector<RaycastHit> hits;
    CircleCastAll(origin, radius, direction, distance, mask, hits);
    return hits;
}

void PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                 std::vector<RaycastHit>& hits) const {
    const b2CircleShape circle = QueryCircle(radius);
    CastShape(*m_Impl, circle, QueryTransform(origin, 0), direction, distance, mask, hits);
    SetOwners(hits, *m_Impl);
}

ColliderId PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
    const b2PolygonShape box = QueryBox(size);
    OverlapShape(*m_Impl, box, QueryTransform(center, angle), mask, true, Scratch().found);
    return FirstOf(Scratch().found);
}

std::vector<ColliderId> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                    LayerMask mask) const {
    std::vector<ColliderId> found;
    OverlapBoxAll(center, size, angle, mask, found);
    return found;
}

void PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask,
                                 std::vector<ColliderId>& found) const {
    const b2PolygonShape box = QueryBox(size);
    OverlapShape(*m_Impl, box, QueryTransform(center, angle), mask, false, found);
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<ColliderId>& found) const {
    const b2CircleShape circle = QueryCircle(radius);
    OverlapShape(*m_Impl, circle, QueryTransform(center, 0), mask, false, found);
}

ColliderId PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
    const b2CircleShape circle = QueryCircle(radius);
    OverlapShape(*m_Impl, circle, QueryTransform(center, 0), mask, true, Scratch().found);
    return FirstOf(Scratch().found);
}

std::vector<ColliderId> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
    std::vector<ColliderId> found;
    OverlapCircleAll(center, radius, mask, found);
    return found;
}

std::vector<ColliderId> PhysicsWorld::OverlapCollider(ColliderId collider, LayerMask mask) const {
    std::vector<ColliderId> found;
    OverlapCollider(collider, mask, found);
    return found;
}

void PhysicsWorld::OverlapCollider(ColliderId collider, LayerMask mask, std::vector<ColliderId>& found) const {
    found.clear();
    const ColliderSlot* slot = m_Impl->Get(collider);
    if (!slot) return;
    for (const b2Fixture* own : slot->fixtures) {
        const b2Shape* shape = own->GetShape();
        const b2Transform& xf = own->GetBody()->GetTransform();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            QueryAABB(*m_Impl, box, mask, [&](b2Fixture* fixture) {
                const uint32_t index = Impl::ColliderIndex(fixture);
                if (index == collider.index) return true;
                const b2Shape* other = fixture->GetShape();
                const b2Transform& otherXf = fixture->GetBody()->GetTransform();
                for (int piece = 0; piece < other->GetChildCount(); ++piece) {
                    if (!b2TestOverlap(shape, child, other, piece, xf, otherXf)) continue;
                    const ColliderId id = m_Impl->ColliderHandle(index);
                    if (std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
                    break;
                }
                return true;
            });
        }
    }
}

ColliderId PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
    std::vector<uint32_t>& found = Scratch().inside;
    CollidersContaining(*m_Impl, ToB2(point), mask, true, found);
    return found.empty() ? ColliderId{} : m_Impl->ColliderHandle(found.front());
}

std::vector<ColliderId> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) const {
    std::vector<ColliderId> found;
    OverlapPointAll(point, mask, found);
    return found;
}

void PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<ColliderId>& found) const {
    std::vector<uint32_t>& indices = Scratch().inside;
    CollidersContaining(*m_Impl, ToB2(point), mask, false, indices);
    found.clear();
    for (uint32_t index : indices) found.push_back(m_Impl->ColliderHandle(index));
}

Vec2 PhysicsWorld::ClosestPoint(ColliderId id, Vec2 point) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    if (!slot || slot->fixtures.empty() || !m_Impl->bodies[slot->body].body->IsEnabled()) return point;
    const b2Vec2 p = ToB2(point);
    b2Vec2 best = p;
    float bestDistance = std::numeric_limits<float>::max();
    for (const b2Fixture* fixture : slot->fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            bool inside = false;
            const b2Vec2 candidate = ClosestOnPiece(fixture, child, p, inside);
            if (inside) return point;
            const float distance = b2DistanceSquared(candidate, p);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return FromB2(best);
}

}  // namespace engine
