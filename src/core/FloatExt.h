#pragma once
// Float arrays (scene configuration) to pairs and colours. An array shorter than needed is logged
// and its missing entries read as 0.
#include "platform/os/Types.h"

#include <span>

namespace Tamsel {

class FloatExt {
public:
    // (values[0], values[1])
    static Platform::Vec2 ToVector2(std::span<const float> values);
    // (values[0], values[1], values[2], values[3])
    static Platform::Color ToColor(std::span<const float> values);
};

}  // namespace Tamsel
