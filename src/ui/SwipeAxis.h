#pragma once
// The axis of a swipe or of a one-axis scroller. The values are stored in scene data.
#include <cstdint>

namespace Tamsel::UI {

enum class SwipeAxis : std::int32_t { Horizontal = 0, Vertical = 1 };

}  // namespace Tamsel::UI
