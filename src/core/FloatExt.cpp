/*
 * Builds a vector or a colour from a run of floats. A run that is too short is logged as an error
 * but still converted, and values beyond those needed are ignored without a message.
 */
#include "core/FloatExt.h"

#include "platform/os/Log.h"

#include <string>

namespace Tamsel {

namespace {
float At(std::span<const float> values, std::size_t i) { return i < values.size() ? values[i] : 0.0f; }

void CheckLength(std::span<const float> values, std::size_t needed, const char* what) {
    if (values.size() < needed)
        Platform::Log::Error(std::string("FloatExt.") + what + ": " + std::to_string(needed) + " values needed, " +
                             std::to_string(values.size()) + " given; the missing ones read as 0");
}
}  // namespace

Platform::Vec2 FloatExt::ToVector2(std::span<const float> values) {
    CheckLength(values, 2, "ToVector2");
    return {At(values, 0), At(values, 1)};
}

Platform::Color FloatExt::ToColor(std::span<const float> values) {
    CheckLength(values, 4, "ToColor");
    // Three values leave the fourth component at 0.
    return {At(values, 0), At(values, 1), At(values, 2), At(values, 3)};
}

}  // namespace Tamsel
