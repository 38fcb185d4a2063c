/*
 * Converts easings between numbers, names and JSON. EasingName is the one range check: Read uses
 * it to detect numbers without a curve and to search the names.
 */
#include "tween/Easing.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

#include <array>
#include <string>

namespace Tamsel::Tween {
namespace {

// Indexed by the enum's number, so the order must match Easing. A list shorter than kEasingCount
// would still compile and leave null entries, which the name search in Read must not compare with.
constexpr std::array<const char*, kEasingCount> kNames = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad",   "InCubic",   "OutCubic",    "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InExpo",      "OutExpo",   "InOutExpo",   "InCirc",
    "OutCirc",   "InOutCirc", "InQuint",    "OutQuint",    "InOutQuint", "InBounce",   "OutBounce",
    "InOutBounce", "InBack",  "OutBack",    "InOutBack"};

}  // namespace

const char* EasingName(Easing easing) {
    const auto i = static_cast<std::int32_t>(easing);
    if (i < 0 || i >= kEasingCount) return nullptr;
    return kNames[static_cast<std::size_t>(i)];
}

}  // namespace Tamsel::Tween

namespace Platform {

bool FieldCodec<Tamsel::Tween::Easing>::Read(const Json& j, Tamsel::Tween::Easing& out, LoadContext& ctx) {
    using Tamsel::Tween::Easing;
    if (j.is_number_integer()) {
        const long long v = j.get<long long>();
        // Tested before narrowing, because 4294967296 would otherwise wrap to 0 and pass as
        // Linear.
        if (v < INT32_MIN || v > INT32_MAX) {
            ctx.Error("easing " + std::to_string(v) + " is not a 32-bit number");
            return false;
        }
        out = static_cast<Easing>(static_cast<std::int32_t>(v));
        if (!Tamsel::Tween::EasingName(out)) {
            std::string where = ctx.File() + ": " + ctx.objectPath;
            // Without a component type the warning names just the file and the object path.
            if (!ctx.componentType.empty()) where += ": " + ctx.componentType + "." + ctx.field;
            Log::Warning(where + ": easing " + std::to_string(v) + " has no curve; the tween runs linearly");
        }
        return true;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        // The match is exact, including case: "outback" ends in the error below.
        for (int i = 0; i < Tamsel::Tween::kEasingCount; ++i)
            if (name == Tamsel::Tween::EasingName(static_cast<Easing>(i))) {
                out = static_cast<Easing>(i);
                return true;
            }
        ctx.Error("unknown easing \"" + name + "\"");
        return false;
    }
    ctx.Error("expected an easing number or name");
    return false;
}

// Writes the number even if the value was read by name, so "OutBack" becomes 23. Numbers without a
// curve survive a load and save unchanged.
Json FieldCodec<Tamsel::Tween::Easing>::Write(const Tamsel::Tween::Easing& v) { return static_cast<std::int32_t>(v); }

}  // namespace Platform
