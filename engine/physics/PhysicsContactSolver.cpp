#include "engine/physics/PhysicsContactSolver.h"

#include <bit>
#include <cstdint>

// The library's switch for solving two-point manifolds as one block (on unless a program turns it off).
extern bool g_blockSolve;

namespace engine {

namespace {

// A body's transform as the solver puts it together from its centre of mass and angle.
b2Transform TransformAt(const b2Vec2& c, float a, const b2Vec2& localCenter, KnownRotation& rotation) {
    b2Transform xf;
    xf.q = rotation.At(a);
    xf.p = c - b2Mul(xf.q, localCenter);
    return xf;
}

// Where a point of a contact stands now, its normal and its separation, from the manifold's local data.
struct PositionManifold {
    b2Vec2 normal, point;
    float separation;
};

template <typename Constraint>
PositionManifold PositionManifoldOf(const Constraint& pc, const b2Transform& xfA, const b2Transform& xfB,
                                    int32 index) {
    PositionManifold m;
    switch (pc.type) {
        case b2Manifold::e_circles: {
            const b2Vec2 pointA = b2Mul(xfA, pc.localPoint);
            const b2Vec2 pointB = b2Mul(xfB, pc.localPoints[0]);
            m.normal = pointB - pointA;
            m.normal.Normalize();
            m.point = 0.5f * (pointA + pointB);
            m.separation = b2Dot(pointB - pointA, m.normal) - pc.radiusA - pc.radiusB;
            break;
        }
        case b2Manifold::e_faceA: {
            m.normal = b2Mul(xfA.q, pc.localNormal);
            const b2Vec2 planePoint = b2Mul(xfA, pc.localPoint);
            const b2Vec2 clipPoint = b2Mul(xfB, pc.localPoints[index]);
            m.separation = b2Dot(clipPoint - planePoint, m.normal) - pc.radiusA - pc.radiusB;
            m.point = clipPoint;
            break;
        }
        case b2Manifold::e_faceB: {
            m.normal = b2Mul(xfB.q, pc.localNormal);
            const b2Vec2 planePoint = b2Mul(xfB, pc.localPoint);
            const b2Vec2 clipPoint = b2Mul(xfA, pc.localPoints[index]);
            m.separation = b2Dot(clipPoint - planePoint, m.normal) - pc.radiusA - pc.radiusB;
            m.point = clipPoint;
            m.normal = -m.normal;  // from A to B
            break;
        }
    }
    return m;
}

}  // namespace

b2Rot KnownRotation::At(float a) {
    if (std::bit_cast<uint32_t>(a) != std::bit_cast<uint32_t>(angle)) {
        angle = a;
        q.Set(a);
    }
    return q;
}

IslandContactSolver::IslandContactSolver(size_t reservedContacts) {
    m_VelocityConstraints.reserve(reservedContacts);
    m_PositionConstraints.reserve(reservedContacts);
}

void IslandContactSolver::Begin(const b2TimeStep& step, std::span<b2Contact* const> contacts,
                                std::span<const int32> ends, std::span<const IslandBody> bodies,
                                b2Position* positions, b2Velocity* velocities, KnownRotation* rotations) {
    m_Contacts = contacts;
    m_Positions = positions;
    m_Velocities = velocities;
    m_Rotations = rotations;
    const size_t count = contacts.size();
    m_VelocityConstraints.resize(count);
    m_PositionConstraints.resize(count);
    for (size_t i = 0; i < count; ++i) {
        b2Contact* contact = contacts[i];
        const float radiusA = contact->GetFixtureA()->GetShape()->m_radius;
        const float radiusB = contact->GetFixtureB()->GetShape()->m_radius;
        const b2Manifold* manifold = contact->GetManifold();
        const int32 pointCount = manifold->pointCount;
        const int32 indexA = ends[2 * i];
        const int32 indexB = ends[2 * i + 1];
        const IslandBody& bodyA = bodies[static_cast<size_t>(indexA)];
        const IslandBody& bodyB = bodies[static_cast<size_t>(indexB)];

        VelocityConstraint& vc = m_VelocityConstraints[i];
        vc.friction = contact->GetFriction();
        vc.restitution = contact->GetRestitution();
        vc.threshold = contact->GetRestitutionThreshold();
        vc.tangentSpeed = contact->GetTangentSpeed();
        vc.indexA = indexA;
        vc.indexB = indexB;
        vc.invMassA = bodyA.invMass;
        vc.invMassB = bodyB.invMass;
        vc.invIA = bodyA.invI;
        vc.invIB = bodyB.invI;
        vc.pointCount = pointCount;
        vc.K.SetZero();
        vc.normalMass.SetZero();

        PositionConstraint& pc = m_PositionConstraints[i];
        pc.indexA = indexA;
        pc.indexB = indexB;
        pc.invMassA = bodyA.invMass;
        pc.invMassB = bodyB.invMass;
        pc.localCenterA = bodyA.localCenter;
        pc.localCenterB = bodyB.localCenter;
        pc.invIA = bodyA.invI;
        pc.invIB = bodyB.invI;
        pc.localNormal = manifold->localNormal;
        pc.localPoint = manifold->localPoint;
        pc.pointCount = pointCount;
        pc.radiusA = radiusA;
        pc.radiusB = radiusB;
        pc.type = manifold->type;

        for (int32 j = 0; j < pointCount; ++j) {
            const b2ManifoldPoint& cp = manifold->points[j];
            VelocityPoint& vcp = vc.points[j];
            if (step.warmStarting) {
                vcp.normalImpulse = step.dtRatio * cp.normalImpulse;
                vcp.tangentImpulse = step.dtRatio * cp.tangentImpulse;
            } else {
                vcp.normalImpulse = 0.0f;
                vcp.tangentImpulse = 0.0f;
            }
            vcp.rA.SetZero();
            vcp.rB.SetZero();
            vcp.normalMass = 0.0f;
            vcp.tangentMass = 0.0f;
            vcp.velocityBias = 0.0f;
            pc.localPoints[j] = cp.localPoint;
        }
    }
    InitializeVelocityConstraints();
}

void IslandContactSolver::InitializeVelocityConstraints() {
    for (size_t i = 0; i < m_VelocityConstraints.size(); ++i) {
        VelocityConstraint& vc = m_VelocityConstraints[i];
        const PositionConstraint& pc = m_PositionConstraints[i];
        const b2Manifold* manifold = m_Contacts[i]->GetManifold();
        const int32 indexA = vc.indexA;
        const int32 indexB = vc.indexB;
        const float mA = vc.invMassA;
        const float mB = vc.invMassB;
        const float iA = vc.invIA;
        const float iB = vc.invIB;
        const b2Vec2 cA = m_Positions[indexA].c;
        const b2Vec2 vA = m_Velocities[indexA].v;
        const float wA = m_Velocities[indexA].w;
        const b2Vec2 cB = m_Positions[indexB].c;
        const b2Vec2 vB = m_Velocities[indexB].v;
        const float wB = m_Velocities[indexB].w;
        const b2Transform xfA = TransformAt(cA, m_Positions[indexA].a, pc.localCenterA, m_Rotations[indexA]);
        const b2Transform xfB = TransformAt(cB, m_Positions[indexB].a, pc.localCenterB, m_Rotations[indexB]);

        b2WorldManifold worldManifold;
        worldManifold.Initialize(manifold, xfA, pc.radiusA, xfB, pc.radiusB);
        vc.normal = worldManifold.normal;

        for (int32 j = 0; j < vc.pointCount; ++j) {
            VelocityPoint& vcp = vc.points[j];
            vcp.rA = worldManifold.points[j] - cA;
            vcp.rB = worldManifold.points[j] - cB;
            const float rnA = b2Cross(vcp.rA, vc.normal);
            const float rnB = b2Cross(vcp.rB, vc.normal);
            const float kNormal = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            vcp.normalMass = kNormal > 0.0f ? 1.0f / kNormal : 0.0f;
            const b2Vec2 tangent = b2Cross(vc.normal, 1.0f);
            const float rtA = b2Cross(vcp.rA, tangent);
            const float rtB = b2Cross(vcp.rB, tangent);
            const float kTangent = mA + mB + iA * rtA * rtA + iB * rtB * rtB;
            vcp.tangentMass = kTangent > 0.0f ? 1.0f / kTangent : 0.0f;
            // A velocity bias for restitution.
            vcp.velocityBias = 0.0f;
            const float vRel = b2Dot(vc.normal, vB + b2Cross(wB, vcp.rB) - vA - b2Cross(wA, vcp.rA));
            if (vRel < -vc.threshold) vcp.velocityBias = -vc.restitution * vRel;
        }

        // Two points are solved as one block when their matrix is well conditioned; else as one point.
        if (vc.pointCount == 2 && g_blockSolve) {
            const VelocityPoint& vcp1 = vc.points[0];
            const VelocityPoint& vcp2 = vc.points[1];
            const float rn1A = b2Cross(vcp1.rA, vc.normal);
            const float rn1B = b2Cross(vcp1.rB, vc.normal);
            const float rn2A = b2Cross(vcp2.rA, vc.normal);
            const float rn2B = b2Cross(vcp2.rB, vc.normal);
            const float k11 = mA + mB + iA * rn1A * rn1A + iB * rn1B * rn1B;
            const float k22 = mA + mB + iA * rn2A * rn2A + iB * rn2B * rn2B;
            const float k12 = mA + mB + iA * rn1A * rn2A + iB * rn1B * rn2B;
            const float maxConditionNumber = 1000.0f;
            if (k11 * k11 < maxConditionNumber * (k11 * k22 - k12 * k12)) {
                vc.K.ex.Set(k11, k12);
                vc.K.ey.Set(k12, k22);
                vc.normalMass = vc.K.GetInverse();
            } else {
                vc.pointCount = 1;
            }
        }
    }
}

void IslandContactSolver::WarmStart() {
    for (const VelocityConstraint& vc : m_VelocityConstraints) {
        const float mA = vc.invMassA;
        const float iA = vc.invIA;
        const float mB = vc.invMassB;
        const float iB = vc.invIB;
        b2Vec2 vA = m_Velocities[vc.indexA].v;
        float wA = m_Velocities[vc.indexA].w;
        b2Vec2 vB = m_Velocities[vc.indexB].v;
        float wB = m_Velocities[vc.indexB].w;
        const b2Vec2 normal = vc.normal;
        const b2Vec2 tangent = b2Cross(normal, 1.0f);
        for (int32 j = 0; j < vc.pointCount; ++j) {
            const VelocityPoint& vcp = vc.points[j];
            const b2Vec2 P = vcp.normalImpulse * normal + vcp.tangentImpulse * tangent;
            wA -= iA * b2Cross(vcp.rA, P);
            vA -= mA * P;
            wB += iB * b2Cross(vcp.rB, P);
            vB += mB * P;
        }
        m_Velocities[vc.indexA].v = vA;
        m_Velocities[vc.indexA].w = wA;
        m_Velocities[vc.indexB].v = vB;
        m_Velocities[vc.indexB].w = wB;
    }
}

void IslandContactSolver::SolveVelocityConstraints() {
    for (VelocityConstraint& vc : m_VelocityConstraints) {
        const float mA = vc.invMassA;
        const float iA = vc.invIA;
        const float mB = vc.invMassB;
        const float iB = vc.invIB;
        const int32 pointCount = vc.pointCount;
        b2Vec2 vA = m_Velocities[vc.indexA].v;
        float wA = m_Velocities[vc.indexA].w;
        b2Vec2 vB = m_Velocities[vc.indexB].v;
        float wB = m_Velocities[vc.indexB].w;
        const b2Vec2 normal = vc.normal;
        const b2Vec2 tangent = b2Cross(normal, 1.0f);
        const float friction = vc.friction;

        // Friction first: not sinking in matters more.
        for (int32 j = 0; j < pointCount; ++j) {
            VelocityPoint& vcp = vc.points[j];
            const b2Vec2 dv = vB + b2Cross(wB, vcp.rB) - vA - b2Cross(wA, vcp.rA);
            const float vt = b2Dot(dv, tangent) - vc.tangentSpeed;
            float lambda = vcp.tangentMass * (-vt);
            const float maxFriction = friction * vcp.normalImpulse;
            const float newImpulse = b2Clamp(vcp.tangentImpulse + lambda, -maxFriction, maxFriction);
            lambda = newImpulse - vcp.tangentImpulse;
            vcp.tangentImpulse = newImpulse;
            const b2Vec2 P = lambda * tangent;
            vA -= mA * P;
            wA -= iA * b2Cross(vcp.rA, P);
            vB += mB * P;
            wB += iB * b2Cross(vcp.rB, P);
        }

        if (pointCount == 1 || !g_blockSolve) {
            for (int32 j = 0; j < pointCount; ++j) {
                VelocityPoint& vcp = vc.points[j];
                const b2Vec2 dv = vB + b2Cross(wB, vcp.rB) - vA - b2Cross(wA, vcp.rA);
                const float vn = b2Dot(dv, normal);
                float lambda = -vcp.normalMass * (vn - vcp.velocityBias);
                const float newImpulse = b2Max(vcp.normalImpulse + lambda, 0.0f);
                lambda = newImpulse - vcp.normalImpulse;
                vcp.normalImpulse = newImpulse;
                const b2Vec2 P = lambda * normal;
                vA -= mA * P;
                wA -= iA * b2Cross(vcp.rA, P);
                vB += mB * P;
                wB += iB * b2Cross(vcp.rB, P);
            }
        } else {
            // The two points' impulses as one linear complementarity problem, tried case by case: both
            // pushing, only the first, only the second, neither.
            VelocityPoint& cp1 = vc.points[0];
            VelocityPoint& cp2 = vc.points[1];
            const b2Vec2 a(cp1.normalImpulse, cp2.normalImpulse);
            const b2Vec2 dv1 = vB + b2Cross(wB, cp1.rB) - vA - b2Cross(wA, cp1.rA);
            const b2Vec2 dv2 = vB + b2Cross(wB, cp2.rB) - vA - b2Cross(wA, cp2.rA);
            float vn1 = b2Dot(dv1, normal);
            float vn2 = b2Dot(dv2, normal);
            b2Vec2 b;
            b.x = vn1 - cp1.velocityBias;
            b.y = vn2 - cp2.velocityBias;
            b -= b2Mul(vc.K, a);

            auto apply = [&](const b2Vec2& x) {
                const b2Vec2 d = x - a;
                const b2Vec2 P1 = d.x * normal;
                const b2Vec2 P2 = d.y * normal;
                vA -= mA * (P1 + P2);
                wA -= iA * (b2Cross(cp1.rA, P1) + b2Cross(cp2.rA, P2));
                vB += mB * (P1 + P2);
                wB += iB * (b2Cross(cp1.rB, P1) + b2Cross(cp2.rB, P2));
                cp1.normalImpulse = x.x;
                cp2.normalImpulse = x.y;
            };
            b2Vec2 x = -b2Mul(vc.normalMass, b);
            if (x.x >= 0.0f && x.y >= 0.0f) {
                apply(x);
            } else {
                x.x = -cp1.normalMass * b.x;
                x.y = 0.0f;
                vn2 = vc.K.ex.y * x.x + b.y;
                if (x.x >= 0.0f && vn2 >= 0.0f) {
                    apply(x);
                } else {
                    x.x = 0.0f;
                    x.y = -cp2.normalMass * b.y;
                    vn1 = vc.K.ey.x * x.y + b.x;
                    if (x.y >= 0.0f && vn1 >= 0.0f) {
                        apply(x);
                    } else {
                        x.x = 0.0f;
                        x.y = 0.0f;
                        vn1 = b.x;
                        vn2 = b.y;
                        if (vn1 >= 0.0f && vn2 >= 0.0f) apply(x);
                        // Otherwise no case fits; the impulses stay as they were.
                    }
                }
            }
        }

        m_Velocities[vc.indexA].v = vA;
        m_Velocities[vc.indexA].w = wA;
        m_Velocities[vc.indexB].v = vB;
        m_Velocities[vc.indexB].w = wB;
    }
}

void IslandContactSolver::StoreImpulses() {
    for (size_t i = 0; i < m_VelocityConstraints.size(); ++i) {
        const VelocityConstraint& vc = m_VelocityConstraints[i];
        b2Manifold* manifold = m_Contacts[i]->GetManifold();
        for (int32 j = 0; j < vc.pointCount; ++j) {
            manifold->points[j].normalImpulse = vc.points[j].normalImpulse;
            manifold->points[j].tangentImpulse = vc.points[j].tangentImpulse;
        }
    }
}

bool IslandContactSolver::SolvePositionConstraints() {
    float minSeparation = 0.0f;
    for (const PositionConstraint& pc : m_PositionConstraints) {
        const int32 indexA = pc.indexA;
        const int32 indexB = pc.indexB;
        const float mA = pc.invMassA;
        const float iA = pc.invIA;
        const float mB = pc.invMassB;
        const float iB = pc.invIB;
        b2Vec2 cA = m_Positions[indexA].c;
        float aA = m_Positions[indexA].a;
        b2Vec2 cB = m_Positions[indexB].c;
        float aB = m_Positions[indexB].a;
        for (int32 j = 0; j < pc.pointCount; ++j) {
            const b2Transform xfA = TransformAt(cA, aA, pc.localCenterA, m_Rotations[indexA]);
            const b2Transform xfB = TransformAt(cB, aB, pc.localCenterB, m_Rotations[indexB]);
            const PositionManifold psm = PositionManifoldOf(pc, xfA, xfB, j);
            const b2Vec2 normal = psm.normal;
            const float separation = psm.separation;
            const b2Vec2 rA = psm.point - cA;
            const b2Vec2 rB = psm.point - cB;
            minSeparation = b2Min(minSeparation, separation);
            // Large corrections are cut short, and a little overlap is allowed.
            const float C = b2Clamp(b2_baumgarte * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);
            const float rnA = b2Cross(rA, normal);
            const float rnB = b2Cross(rB, normal);
            const float K = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            const float impulse = K > 0.0f ? -C / K : 0.0f;
            const b2Vec2 P = impulse * normal;
            cA -= mA * P;
            aA -= iA * b2Cross(rA, P);
            cB += mB * P;
            aB += iB * b2Cross(rB, P);
        }
        m_Positions[indexA].c = cA;
        m_Positions[indexA].a = aA;
        m_Positions[indexB].c = cB;
        m_Positions[indexB].a = aB;
    }
    // The separation is never pushed above -b2_linearSlop, so it is not expected there.
    return minSeparation >= -3.0f * b2_linearSlop;
}

void IslandContactSolver::Report(b2ContactListener* listener) const {
    if (!listener) return;
    for (size_t i = 0; i < m_VelocityConstraints.size(); ++i) {
        const VelocityConstraint& vc = m_VelocityConstraints[i];
        b2ContactImpulse impulse;
        impulse.count = vc.pointCount;
        for (int32 j = 0; j < vc.pointCount; ++j) {
            impulse.normalImpulses[j] = vc.points[j].normalImpulse;
            impulse.tangentImpulses[j] = vc.points[j].tangentImpulse;
        }
        listener->PostSolve(m_Contacts[i], &impulse);
    }
}

}  // namespace engine
