/*
 * Switches an element between two placements as the screen's proportions change. Awake stores the
 * rectangle the scene gave it as the portrait placement, and Apply compares the current shape with
 * the one last applied, writing to the rectangle only when they differ. The landscape placement
 * and the threshold come from scene data.
 */
#include "coloring/ScreenShapePlacement.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ScreenShapePlacement::Placement::Describe(Platform::RecordBuilder<Placement>& r) {
    r.Field("m_anchorMin", &Placement::m_anchorMin);
    r.Field("m_anchorMax", &Placement::m_anchorMax);
    r.Field("m_pos", &Placement::m_pos);
    r.Field("m_size", &Placement::m_size);
    r.Field("m_scale", &Placement::m_scale);
}

void ScreenShapePlacement::Describe(Platform::TypeBuilder<ScreenShapePlacement>& t) {
    t.Field("m_landscape", &ScreenShapePlacement::m_landscape);
    t.Field("m_landscapeFromRatio", &ScreenShapePlacement::m_landscapeFromRatio);
}

// At a threshold of 1, 1280 x 720 gives about 1.78 and is landscape, and a square screen is too. A
// height of zero counts as portrait, without a division.
bool ScreenShapePlacement::IsLandscape(Platform::Vec2 screen, float fromRatio) {
    return screen.y > 0.0f && screen.x / screen.y >= fromRatio;
}

void ScreenShapePlacement::Awake() {
    // Must come before Apply, which may overwrite the rectangle with the landscape values and so
    // lose the portrait ones.
    m_portrait = Capture(GetSceneObject().Rect());
    Apply();
}

void ScreenShapePlacement::Update(float) { Apply(); }

void ScreenShapePlacement::Apply() {
    const Shape shape = IsLandscape(Platform::ElementRect::ScreenSize(), m_landscapeFromRatio) ? Shape::Landscape : Shape::Portrait;
    // m_applied starts as None, so the first call always places the element. Later calls in the
    // same shape leave the rectangle untouched, including changes made to it elsewhere.
    if (shape == m_applied) return;
    m_applied = shape;
    Put(GetSceneObject().Rect(), shape == Shape::Landscape ? m_landscape : m_portrait);
}

ScreenShapePlacement::Placement ScreenShapePlacement::Capture(const Platform::ElementRect& rect) {
    Placement p;
    p.m_anchorMin = rect.AnchorMin();
    p.m_anchorMax = rect.AnchorMax();
    p.m_pos = rect.AnchoredPosition();
    p.m_size = rect.SizeDelta();
    p.m_scale = {rect.LocalScale().x, rect.LocalScale().y};
    return p;
}

void ScreenShapePlacement::Put(Platform::ElementRect& rect, const Placement& p) {
    rect.SetAnchors(p.m_anchorMin, p.m_anchorMax);
    rect.SetAnchoredPosition(p.m_pos);
    rect.SetSizeDelta(p.m_size);
    rect.SetLocalScale(p.m_scale);
}

}  // namespace Fernlark::Coloring
