/*
 * Finds the upright box around a mask's four world corners, so a 10 by 10 square turned 45 degrees
 * gives bounds about 14.1 wide.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Platform {

void Mask::Describe(TypeBuilder<Mask>&) {}

RectF Mask::ScreenRect() const {
    const auto c = GetSceneObject().Rect().WorldCorners();
    // Starting from a real corner keeps the origin out of the bounds.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Platform
