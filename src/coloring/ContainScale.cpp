/*
 * Recomputes the scale on waking and on every update, from the parent's current rectangle.
 */
#include "coloring/ContainScale.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Fernlark::Coloring {

void ContainScale::Describe(Platform::TypeBuilder<ContainScale>&) {}

float ContainScale::FitScale(Platform::Vec2 area, Platform::Vec2 size) {
    // An empty side leaves the scale at 1 and avoids dividing by zero.
    if (size.x <= 0.0f || size.y <= 0.0f || area.x <= 0.0f || area.y <= 0.0f) return 1.0f;
    // The tighter axis wins: 1000 x 1000 in 800 x 600 gives min(0.8, 0.6) = 0.6.
    return std::min(area.x / size.x, area.y / size.y);
}

void ContainScale::Fit() {
    Platform::ElementRect& rect = GetSceneObject().Rect();
    const Platform::RectF parent = rect.ParentRect();
    const float k = FitScale({parent.width, parent.height}, rect.Size());
    rect.SetLocalScale(Platform::Vec2{k, k});
}

}  // namespace Fernlark::Coloring
