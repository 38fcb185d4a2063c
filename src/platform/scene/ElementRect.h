#pragma once
// The rectangle every scene object carries, with the semantics of the common UI engines:
//  - anchors (min, max) are fractions of the parent's rectangle; the anchor reference point is
//    the point between them lerped by the pivot;
//  - anchored position = offset of the pivot from that reference point, in the parent's units;
//  - size delta = size minus the anchor span (so with equal anchors it is the size);
//  - pivot in 0..1 of the own size; scale and rotation act about the pivot; displayed size is
//    scale x size, size is never changed by scale;
//  - local space has its origin at the pivot, in unscaled own units.
// A root rectangle (no parent) is placed in screen pixels (origin bottom-left, y up): the screen
// is its parent rectangle. World space equals screen space.
//
// The size and the local-to-world transform are cached: computed on first use from the parent's
// cached values, and marked stale (with every descendant's) when a property changes to a new
// value, when the object changes parent, or when the screen size changes. Drawing and hit-testing
// a tree that did not move costs no matrix products beyond the first.
#include "platform/os/Types.h"

#include <array>
#include <cstdint>

namespace Platform {

class SceneObject;

class ElementRect {
public:
    explicit ElementRect(SceneObject& owner) : m_owner(&owner) {}

    // --- raw properties -----------------------------------------------------------------
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec3 LocalScale() const { return m_localScale; }
    Vec3 LocalEulerAngles() const { return m_localEuler; }   // as set; drawing uses z only

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps the anchored position, so the rectangle moves on screen.
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec3 v);
    void SetLocalScale(Vec2 v) { SetLocalScale(Vec3{v.x, v.y, m_localScale.z}); }
    void SetLocalEulerAngles(Vec3 degrees);
    void SetRotation(float degreesZ) { SetLocalEulerAngles({m_localEuler.x, m_localEuler.y, degreesZ}); }

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // --- derived ------------------------------------------------------------------------
    // The parent's rectangle in the parent's local space (screen rectangle for a root).
    RectF ParentRect() const;
    // Own size: size delta plus the anchor span of the parent's size.
    Vec2 Size() const;
    // Own rectangle in local space (origin at the pivot).
    RectF LocalRect() const;
    // Changes the size keeping the pivot in place (lower offset -= d*pivot, upper += d*(1-pivot)).
    void SetSize(Vec2 size);
    // Rotation about the view axis normalised to [0, 360).
    float RotationZ() const;

    // Pivot position in the parent's local space.
    Vec2 LocalPosition() const;
    // Local -> parent-local and local -> world (screen pixels) transforms.
    Affine2D LocalToParent() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }

    Vec2 WorldPosition() const;                 // of the pivot
    std::array<Vec2, 4> WorldCorners() const;    // bottom-left, top-left, top-right, bottom-right
    Vec2 LossyScale() const;                    // product of the scales up the chain
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;
    // True when the screen point lies inside the own rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;

    // Places the pivot at a world point by changing the anchored position.
    void SetWorldPosition(Vec2 world);
    // Sets position, rotation (z) and scale (x, y) so that LocalToWorld() equals `world` as far
    // as a rectangle can show it (a shear from non-uniformly scaled, rotated parents is dropped).
    // Anchors, pivot and size delta are kept. Used to keep an object's place when reparenting.
    void SetWorldTransform(const Affine2D& world);

    // Screen size used for root rectangles; set by the frame loop (drawable pixels).
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();

    SceneObject& Owner() const { return *m_owner; }
    void CopyValuesFrom(const ElementRect& other);

    // Marks the cached size and world transform of this rectangle and of all below it stale
    // (the scene object calls it when the parent changes).
    void InvalidateCache();

private:
    struct Cache {
        Vec2 size;
        Affine2D localToWorld;
        std::uint64_t screenGeneration = 0;
        bool valid = false;
    };
    bool CacheIsCurrent() const;
    const Cache& Current() const;
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        InvalidateCache();
    }

    mutable Cache m_cache;
    SceneObject* m_owner;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0, 0};
    Vec2 m_sizeDelta{100, 100};
    Vec3 m_localScale{1, 1, 1};
    Vec3 m_localEuler{0, 0, 0};
};

}  // namespace Platform
