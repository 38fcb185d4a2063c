/*
 * Compares edges worked out from centre and size; a gap on either axis gives false.
 */
#include "core/AreaExt.h"

namespace Tamsel {

bool AreaExt::Intersects(const Area& r1, const Area& r2) {
    return r1.Top() >= r2.Bottom() && r1.Right() >= r2.Left() && r1.Left() <= r2.Right() && r1.Bottom() <= r2.Top();
}

}  // namespace Tamsel
