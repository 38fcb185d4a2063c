/*
 * Sizes an image to cover its whole parent at its own proportions, letting the excess reach past
 * the edges. Fit does the work only when the parent's size differs from the one it last handled.
 */
#include "coloring/BackgroundCover.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace Fernlark::Coloring {

void BackgroundCover::Describe(Platform::TypeBuilder<BackgroundCover>&) {}

Platform::Vec2 BackgroundCover::CoverSize(Platform::Vec2 area, float aspect) {
    if (aspect <= 0.0f || area.x <= 0.0f || area.y <= 0.0f) return area;
    // The wider area fixes the width: 200 by 100 at aspect 1.6 gives 200 by 125, while 100 by 100
    // gives 160 by 100.
    if (area.x / area.y > aspect) return {area.x, area.x / aspect};
    return {area.y * aspect, area.y};
}

void BackgroundCover::Fit() {
    Platform::ElementRect& rect = GetSceneObject().Rect();
    const Platform::RectF parent = rect.ParentRect();
    const Platform::Vec2 area{parent.width, parent.height};
    if (area == m_fittedFor) return;
    m_fittedFor = area;
    auto* image = GetSceneObject().GetComponent<Platform::Image>();
    const Platform::Vec2 native = image ? image->NativeSize() : Platform::Vec2{0, 0};
    if (native.x <= 0.0f || native.y <= 0.0f) return;
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(CoverSize(area, native.x / native.y));
}

}  // namespace Fernlark::Coloring
