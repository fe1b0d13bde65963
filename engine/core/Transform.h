#pragma once
// Position, rotation about z (degrees) and scale of a GameObject, relative to its parent. World values
// are composed through the parents when first read after a change and kept until the object or one of
// its parents moves, rotates, scales or is re-parented (the same arithmetic, so the same results).
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Hears when a watched transform's world placement changes (a move, turn or scale of its own or of a
// parent, or a new parent) and when its object's layer changes, so that a mirror of the object kept
// elsewhere (a physics body) is brought up to date only when something changed. A watcher hears of the
// first change after the world values were last brought up to date (RefreshWorld does it); it may
// hear of later ones again before that.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* m_NextWatcher = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : m_GameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* GetGameObject() const { return m_GameObject; }

    // Inline, as the other readers of kept world values: game code reads positions all the time, and a
    // fresh value costs a flag test and the arithmetic.
    Vec3 GetPosition() const { return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition; }
    void SetPosition(Vec3 world);
    Vec3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 local) {
        if (SameBits(local, m_LocalPosition)) return;
        MarkShifted();
        m_LocalPosition = local;
        if (m_ReportsMoves && s_MoveListener) s_MoveListener(*this);
    }
    float GetRotationZ() const {
        if (!m_Parent) return m_LocalRotationZ;
        UpdateWorld();
        return m_WorldRotationZ;
    }
    void SetRotationZ(float degrees);
    float GetLocalRotationZ() const { return m_LocalRotationZ; }
    void SetLocalRotationZ(float degrees) {
        if (!SameBits(degrees, m_LocalRotationZ)) MarkMoved();
        m_LocalRotationZ = degrees;
    }
    Vec3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 scale) {
        if (!SameBits(scale, m_LocalScale)) MarkMoved();
        m_LocalScale = scale;
    }
    // Product of the scales up to the root (rotation is not taken into account).
    Vec3 GetLossyScale() const {
        if (!m_Parent) return m_LocalScale;
        UpdateWorld();
        return m_LossyScale;
    }
    void Translate(Vec3 delta) { SetPosition(GetPosition() + delta); }
    // Unit vectors of the local x and y axes in world space.
    Vec2 GetRight() const;
    Vec2 GetUp() const;

    // Re-parents (nullptr: to the top level). With worldPositionStays the world position, rotation and
    // (approximately) scale are kept; otherwise the local values are. A parent inside this object's own
    // subtree is refused with a logged error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetParent() const { return m_Parent; }
    Transform* GetRoot();
    Transform* GetChild(int index) const;
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* ancestor) const;
    // Descendant by path of child names ("a/b/c"), any depth of path; nullptr when missing.
    Transform* Find(std::string_view path) const;

    // For objects whose local position other state derives (a UI rectangle): after a change of the local
    // position of a transform that asked for it, the one listener (if set) hears of it.
    using MoveListener = void (*)(Transform& moved);
    static void SetMoveListener(MoveListener listener);
    void SetReportsMoves(bool reports) { m_ReportsMoves = reports; }

    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 localDirection) const;

    // Watchers are not owned; one removes itself before it goes away.
    void AddWatcher(TransformWatcher* watcher);
    void RemoveWatcher(TransformWatcher* watcher);
    // Tells the watchers at once (the object's layer changed).
    void NotifyWatchers() const;
    // Brings the kept world values up to date now, so that the next change reaches the watchers.
    void RefreshWorld() const { UpdateWorld(); }

private:
    friend class Engine;
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
        Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
        Affine Then(const Affine& local) const;  // this * local
        Affine Inverse() const;
    };
    Affine LocalMatrix() const;
    const Affine& WorldMatrix() const {
        UpdateWorld();
        return m_World;
    }
    const Affine& InverseWorldMatrix() const;
    // Brings the kept world values up to date (parents first).
    void UpdateWorld() const {
        if (m_WorldStale) ComposeWorld();
    }
    void ComposeWorld() const;
    // Drops the kept world values of this object and its subtree. A subtree whose root is already
    // marked is marked throughout, so the walk stops there.
    void MarkMoved();
    // The same for a change of the local position alone: while nothing else changes before the world
    // values are composed again, only their translation needs composing.
    void MarkShifted();
    void MarkStale();
    // Bitwise, so that a change between 0 and -0 is a change.
    static bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

    GameObject* m_GameObject;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vec3 m_LocalPosition{0, 0, 0};
    float m_LocalRotationZ = 0;
    Vec3 m_LocalScale{1, 1, 1};
    // Kept world values, valid while m_WorldStale is false.
    mutable Affine m_World;
    mutable Affine m_InverseWorld;
    mutable Vec3 m_LossyScale{1, 1, 1};
    mutable float m_WorldRotationZ = 0;
    // Cosine and sine of the local rotation m_TurnFor, kept because most objects never turn while
    // their world values are composed again after every move.
    mutable float m_TurnFor = 0, m_TurnCos = 1, m_TurnSin = 0;
    mutable bool m_WorldStale = true;
    mutable bool m_InverseStale = true;
    // While the world values are stale: nothing but the local position changed since they were last
    // composed (no turn or scale of this object, no move of a parent, no new parent). Every change that
    // leaves them fresh passes through MarkMoved or MarkShifted, which set it.
    bool m_OnlyShifted = false;
    TransformWatcher* m_Watchers = nullptr;
    bool m_ReportsMoves = false;
    static inline MoveListener s_MoveListener = nullptr;
};

}  // namespace engine
