/*
 * Composes, inverts and caches the placement of a tree of transforms. A change marks a fresh
 * object and its subtree stale and tells the watchers; the first read afterwards composes the
 * world values, parents first, and keeps them. So a fresh object has fresh ancestors and a stale
 * one a wholly stale subtree, which lets the marking walk stop early. World setters convert into
 * the parent's space and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Applies the local transform first, then this one. With this scaled by 2 at x 10 and a local x of
// 3, tx = 2 * 3 + 0 + 10 = 16.
Transform::Affine Transform::Affine::Then(const Affine& l) const {
    Affine r;
    r.a = a * l.a + c * l.b;
    r.b = b * l.a + d * l.b;
    r.c = a * l.c + c * l.d;
    r.d = b * l.c + d * l.d;
    r.tx = a * l.tx + c * l.ty + tx;
    r.ty = b * l.tx + d * l.ty + ty;
    r.sz = sz * l.sz;
    r.tz = sz * l.tz + tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    // A zero scale makes the determinant zero, so it is held 1e-12 away from zero, keeping its
    // sign.
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The translation is undone through the inverted 2x2 part, so r.a to r.d must be set first.
    // Scale 2 at x 10 gives r.a = 0.5 and r.tx = -5, and 16 maps back to 8 - 5 = 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    float z = std::fabs(sz) < 1e-12f ? 1e-12f : sz;
    r.sz = 1 / z;
    r.tz = -tz / z;
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    if (!SameBits(m_LocalRotationZ, m_TurnFor)) {
        const float rad = m_LocalRotationZ * kDeg2Rad;
        m_TurnFor = m_LocalRotationZ;
        m_TurnCos = std::cos(rad);
        m_TurnSin = std::sin(rad);
    }
    const float cs = m_TurnCos, sn = m_TurnSin;
    Affine m;
    m.a = cs * m_LocalScale.x;
    m.b = sn * m_LocalScale.x;
    m.c = -sn * m_LocalScale.y;
    m.d = cs * m_LocalScale.y;
    m.tx = m_LocalPosition.x;
    m.ty = m_LocalPosition.y;
    m.sz = m_LocalScale.z;
    m.tz = m_LocalPosition.z;
    return m;
}

void Transform::SetMoveListener(MoveListener listener) {
    s_MoveListener = listener;
}

void Transform::MarkMoved() {
    // Cleared even when already stale: after a shift followed by a turn, composing the translation
    // alone would keep the old rotation.
    m_OnlyShifted = false;
    if (!m_WorldStale) MarkStale();
}

void Transform::MarkShifted() {
    if (m_WorldStale) return;  // a shift adds nothing to what is already to be composed
    m_OnlyShifted = true;
    MarkStale();
}

// From fresh world values: the watchers hear of it, and the children are moved with this object.
void Transform::MarkStale() {
    // The local setters get here before they store the new value, so a watcher that reads the
    // placement from its callback still sees the old one. Children are marked as moved, not
    // shifted, because their parent's matrix changed.
    m_WorldStale = true;
    NotifyWatchers();
    for (Transform* child : m_Children) child->MarkMoved();
}

void Transform::AddWatcher(TransformWatcher* watcher) {
    // Removing first keeps a watcher added twice from linking to itself. The link lives in the
    // watcher, so it can be on one transform's list at a time.
    RemoveWatcher(watcher);
    watcher->m_NextWatcher = m_Watchers;
    m_Watchers = watcher;
}

void Transform::RemoveWatcher(TransformWatcher* watcher) {
    for (TransformWatcher** link = &m_Watchers; *link; link = &(*link)->m_NextWatcher) {
        if (*link != watcher) continue;
        *link = watcher->m_NextWatcher;
        watcher->m_NextWatcher = nullptr;
        return;
    }
}

void Transform::NotifyWatchers() const {
    // The next link is read after the callback, and RemoveWatcher nulls it, so a watcher that
    // removed itself here would end the walk early.
    for (TransformWatcher* w = m_Watchers; w; w = w->m_NextWatcher) w->OnTransformChanged();
}

void Transform::ComposeWorld() const {
    if (m_OnlyShifted) {
        // The parent's world values and this object's turn and scale are those last composed with (a
        // parent that moved since would have marked this object moved): the translation is composed as
        // Affine::Then composes it, the rest is unchanged.
        const Vec3 p = m_LocalPosition;
        if (m_Parent) {
            const Affine& up = m_Parent->m_World;
            m_World.tx = up.a * p.x + up.c * p.y + up.tx;
            m_World.ty = up.b * p.x + up.d * p.y + up.ty;
            m_World.tz = up.sz * p.z + up.tz;
        } else {
            m_World.tx = p.x;
            m_World.ty = p.y;
            m_World.tz = p.z;
        }
    } else if (m_Parent) {
        // The parent goes first, as its matrix, scale and angle all feed this object's. Angles are
        // summed without wrapping: 350 under 20 gives 370.
        m_Parent->UpdateWorld();
        m_World = m_Parent->m_World.Then(LocalMatrix());
        m_LossyScale = Vec3::Scale(m_Parent->m_LossyScale, m_LocalScale);
        m_WorldRotationZ = m_Parent->m_WorldRotationZ + m_LocalRotationZ;
    } else {
        m_World = LocalMatrix();
        m_LossyScale = m_LocalScale;
        m_WorldRotationZ = m_LocalRotationZ;
    }
    m_WorldStale = false;
    m_InverseStale = true;
}

const Transform::Affine& Transform::InverseWorldMatrix() const {
    // Must come first: composing the world matrix is what marks the kept inverse as stale.
    UpdateWorld();
    if (m_InverseStale) {
        m_InverseWorld = m_World.Inverse();
        m_InverseStale = false;
    }
    return m_InverseWorld;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotationZ(float degrees) {
    SetLocalRotationZ(m_Parent ? degrees - m_Parent->GetRotationZ() : degrees);
}

Vec2 Transform::GetRight() const {
    // Built from the angle alone, so scale does not affect the length. At 90 degrees this is (0,
    // 1) and GetUp is (-1, 0).
    float rad = GetRotationZ() * kDeg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

Vec2 Transform::GetUp() const {
    float rad = GetRotationZ() * kDeg2Rad;
    return {-std::sin(rad), std::cos(rad)};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return InverseWorldMatrix().Apply(world);
}

Vec3 Transform::TransformDirection(Vec3 dir) const {
    float rad = GetRotationZ() * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * dir.x - sn * dir.y, sn * dir.x + cs * dir.y, dir.z};
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[index];
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& siblings = m_Parent->m_Children;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    int from = static_cast<int>(at - siblings.begin());
    siblings.erase(at);
    // Clamped after the erase, so with three children a huge index becomes 2, the last slot.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (index != from) Engine::Instance().OnChildrenChanged(m_Parent);
}

// "a/b" looks for child "a", then for "b" under it. Empty parts and "." are skipped, so an empty
// path returns this object; among equal names the first sibling wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->m_GameObject->GetName() == part) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(this)) {
        LogError("cannot parent '{}' under its own descendant '{}'", m_GameObject->GetName(),
                 parent->m_GameObject->GetName());
        return;
    }
    Vec3 worldPos{}, lossy{};
    float worldRot = 0;
    if (worldPositionStays) {
        // Read before the links change, since afterwards these getters would answer for the new
        // parent.
        worldPos = GetPosition();
        worldRot = GetRotationZ();
        lossy = GetLossyScale();
    } else if (m_Parent) {
        // Only the local values are kept, so this object's world values need not be composed before the
        // drop below. The old parent's chain is still brought up to date and this object counted fresh:
        // which objects are fresh decides what later moves tell the watchers, and the drop then walks the
        // subtree and tells the watchers just as after a read of the world values.
        m_Parent->UpdateWorld();
        m_WorldStale = false;
    }
    Transform* oldParent = m_Parent;
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    m_Parent = parent;
    if (parent) parent->m_Children.push_back(this);
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        if (parent) {
            Vec3 ps = parent->GetLossyScale();
            // A parent scale near zero cannot be divided out, so the old world scale is used as it
            // is; otherwise 6 under a parent of 2 becomes 3.
            auto safeDiv = [](float v, float s) { return std::fabs(s) < 1e-12f ? v : v / s; };
            SetLocalScale({safeDiv(lossy.x, ps.x), safeDiv(lossy.y, ps.y), safeDiv(lossy.z, ps.z)});
        } else {
            SetLocalScale(lossy);
        }
    }
    Engine::Instance().OnParentChanged(m_GameObject, oldParent);
}

}  // namespace engine
