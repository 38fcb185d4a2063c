#include "platform/scene/ElementRect.h"

#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Platform {
namespace {

// The frame loop sets the real drawable size before the first frame; until then (tools, tests)
// layout resolves against a portrait phone screen so root rectangles are never degenerate.
Vec2 g_screenSize{1080.0f, 1920.0f};
// Bumped when the screen size changes: every cache made before is stale.
std::uint64_t g_screenGeneration = 1;

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

}  // namespace

void ElementRect::SetAnchorMin(Vec2 v) { Assign(m_anchorMin, v); }
void ElementRect::SetAnchorMax(Vec2 v) { Assign(m_anchorMax, v); }
void ElementRect::SetAnchors(Vec2 min, Vec2 max) {
    Assign(m_anchorMin, min);
    Assign(m_anchorMax, max);
}
void ElementRect::SetPivot(Vec2 v) { Assign(m_pivot, v); }
void ElementRect::SetAnchoredPosition(Vec2 v) { Assign(m_anchoredPosition, v); }
void ElementRect::SetSizeDelta(Vec2 v) { Assign(m_sizeDelta, v); }
void ElementRect::SetLocalScale(Vec3 v) { Assign(m_localScale, v); }
void ElementRect::SetLocalEulerAngles(Vec3 degrees) { Assign(m_localEuler, degrees); }

bool ElementRect::CacheIsCurrent() const { return m_cache.valid && m_cache.screenGeneration == g_screenGeneration; }

// A current cache implies a current cache all the way up (computing one computes the parent's
// first, and a change makes everything below stale), so the walk stops at the first stale one.
void ElementRect::InvalidateCache() {
    if (!CacheIsCurrent()) return;
    m_cache.valid = false;
    for (int i = 0; i < m_owner->ChildCount(); ++i) m_owner->Child(i)->Rect().InvalidateCache();
}

const ElementRect::Cache& ElementRect::Current() const {
    if (CacheIsCurrent()) return m_cache;
    RectF parentRect{0.0f, 0.0f, g_screenSize.x, g_screenSize.y};
    Affine2D parentToWorld;
    if (const SceneObject* parent = m_owner->Parent()) {
        const ElementRect& p = parent->Rect();
        const Cache& pc = p.Current();
        parentRect = {-p.m_pivot.x * pc.size.x, -p.m_pivot.y * pc.size.y, pc.size.x, pc.size.y};
        parentToWorld = pc.localToWorld;
    }
    m_cache.size = m_sizeDelta + Vec2::Scale(m_anchorMax - m_anchorMin, Vec2{parentRect.width, parentRect.height});
    const Vec2 ref{parentRect.x + parentRect.width * (m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x),
                   parentRect.y + parentRect.height * (m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y)};
    m_cache.localToWorld = parentToWorld * Affine2D::TRS(ref + m_anchoredPosition, m_localEuler.z, m_localScale.XY());
    m_cache.screenGeneration = g_screenGeneration;
    m_cache.valid = true;
    return m_cache;
}

Vec2 ElementRect::OffsetMin() const { return m_anchoredPosition - Vec2::Scale(m_sizeDelta, m_pivot); }

Vec2 ElementRect::OffsetMax() const {
    return m_anchoredPosition + Vec2::Scale(m_sizeDelta, Vec2{1.0f - m_pivot.x, 1.0f - m_pivot.y});
}

void ElementRect::SetOffsetMin(Vec2 v) {
    const Vec2 d = v - OffsetMin();
    Assign(m_sizeDelta, m_sizeDelta - d);
    Assign(m_anchoredPosition, m_anchoredPosition + Vec2::Scale(d, Vec2{1.0f - m_pivot.x, 1.0f - m_pivot.y}));
}

void ElementRect::SetOffsetMax(Vec2 v) {
    const Vec2 d = v - OffsetMax();
    Assign(m_sizeDelta, m_sizeDelta + d);
    Assign(m_anchoredPosition, m_anchoredPosition + Vec2::Scale(d, m_pivot));
}

RectF ElementRect::ParentRect() const {
    if (const SceneObject* parent = m_owner->Parent()) return parent->Rect().LocalRect();
    return {0.0f, 0.0f, g_screenSize.x, g_screenSize.y};
}

Vec2 ElementRect::Size() const { return Current().size; }

RectF ElementRect::LocalRect() const {
    const Vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// Lower offset -= d * pivot and upper offset += d * (1 - pivot): together the size delta grows by
// d while the anchored position (the pivot) stays where it is.
void ElementRect::SetSize(Vec2 size) { Assign(m_sizeDelta, m_sizeDelta + (size - Size())); }

float ElementRect::RotationZ() const {
    // Whole degrees, halves to even (the current rounding mode), then into [0, 360).
    float r = std::nearbyint(m_localEuler.z);
    r = std::fmod(r, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r == 0.0f || r >= 360.0f) r = 0.0f;   // also turns -0 into 0
    return r;
}

Vec2 ElementRect::LocalPosition() const {
    const RectF parent = ParentRect();
    // Anchor reference point: between the anchors, lerped by the pivot.
    const Vec2 ref{parent.x + parent.width * (m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x),
                   parent.y + parent.height * (m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y)};
    return ref + m_anchoredPosition;
}

Affine2D ElementRect::LocalToParent() const {
    return Affine2D::TRS(LocalPosition(), m_localEuler.z, m_localScale.XY());
}

Affine2D ElementRect::LocalToWorld() const { return Current().localToWorld; }

Vec2 ElementRect::WorldPosition() const { return LocalToWorld().Apply({0.0f, 0.0f}); }

std::array<Vec2, 4> ElementRect::WorldCorners() const {
    const Affine2D m = LocalToWorld();
    const RectF r = LocalRect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

Vec2 ElementRect::LossyScale() const {
    Vec2 s = m_localScale.XY();
    for (const SceneObject* p = m_owner->Parent(); p; p = p->Parent()) s = Vec2::Scale(s, p->Rect().m_localScale.XY());
    return s;
}

Vec2 ElementRect::ScreenToLocal(Vec2 screen) const { return WorldToLocal().Apply(screen); }

Vec2 ElementRect::LocalToScreen(Vec2 local) const { return LocalToWorld().Apply(local); }

bool ElementRect::ContainsScreenPoint(Vec2 screen) const {
    const Affine2D m = LocalToWorld();
    if (m.Determinant() == 0.0f) return false;   // collapsed to a line or a point: nothing to hit
    return LocalRect().Contains(m.Inverse().Apply(screen));
}

void ElementRect::SetWorldPosition(Vec2 world) {
    Affine2D parentToWorld;
    if (const SceneObject* parent = m_owner->Parent()) parentToWorld = parent->Rect().LocalToWorld();
    if (parentToWorld.Determinant() == 0.0f) return;   // no parent-local point maps there
    const Vec2 target = parentToWorld.Inverse().Apply(world);
    Assign(m_anchoredPosition, m_anchoredPosition + (target - LocalPosition()));
}

void ElementRect::SetWorldTransform(const Affine2D& world) {
    Affine2D parentToWorld;
    if (const SceneObject* parent = m_owner->Parent()) parentToWorld = parent->Rect().LocalToWorld();
    if (parentToWorld.Determinant() == 0.0f) return;
    const Affine2D local = parentToWorld.Inverse() * world;
    // local = T * R(angle) * S(sx, sy): first column is sx * (cos, sin); the determinant is sx * sy.
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float angle = m_localEuler.z;
    float sy = m_localScale.y;
    if (sx > 0.0f) {
        angle = std::atan2(local.b, local.a) * kRadToDeg;
        sy = local.Determinant() / sx;
    } else {
        // The first axis collapsed: take the angle from the second column.
        const float len = std::sqrt(local.c * local.c + local.d * local.d);
        if (len > 0.0f) {
            angle = std::atan2(-local.c, local.d) * kRadToDeg;
            sy = len;
        }
    }
    Assign(m_localEuler, Vec3{m_localEuler.x, m_localEuler.y, angle});
    Assign(m_localScale, Vec3{sx, sy, m_localScale.z});
    // The local position depends on the pivot, anchors and parent only, not on rotation or scale.
    Assign(m_anchoredPosition, m_anchoredPosition + (Vec2{local.tx, local.ty} - LocalPosition()));
}

void ElementRect::SetScreenSize(Vec2 pixels) {
    if (pixels == g_screenSize) return;
    g_screenSize = pixels;
    ++g_screenGeneration;
}

Vec2 ElementRect::ScreenSize() { return g_screenSize; }

void ElementRect::CopyValuesFrom(const ElementRect& other) {
    m_anchorMin = other.m_anchorMin;
    m_anchorMax = other.m_anchorMax;
    m_pivot = other.m_pivot;
    m_anchoredPosition = other.m_anchoredPosition;
    m_sizeDelta = other.m_sizeDelta;
    m_localScale = other.m_localScale;
    m_localEuler = other.m_localEuler;
    InvalidateCache();
}

}  // namespace Platform
