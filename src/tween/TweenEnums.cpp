#include "tween/TweenEnums.h"

namespace Tamsel::Tween {

// Looks up a target type's name by its number; 4 or -1 falls outside the four names and gives the
// fallback.
const char* TargetTypeName(TargetType type) {
    const auto i = static_cast<std::int32_t>(type);
    constexpr auto& names = Platform::EnumNames<TargetType>::names;
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(names))) return "an unknown target";
    return names[i];
}

}  // namespace Tamsel::Tween
