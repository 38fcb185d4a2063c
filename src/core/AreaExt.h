#pragma once
// Overlap test of centred rectangles.
#include "core/Area.h"

namespace Tamsel {

class AreaExt {
public:
    // True when the rectangles overlap or touch: r1.top >= r2.bottom, r1.right >= r2.left,
    // r1.left <= r2.right and r1.bottom <= r2.top.
    static bool Intersects(const Area& r1, const Area& r2);
};

}  // namespace Tamsel
