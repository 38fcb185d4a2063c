#pragma once
// The easing curves a tween can select, by the number stored in tween data. The numbers are part
// of the scene-file format and never change: exponential comes before circular, quintic after
// circular and bounce before back. Sinusoidal and Elastic curves exist (Sinusoidal.h,
// Elastic.h) but have no number, so no tween selects them.
#include "platform/scene/TypeInfo.h"

#include <cstdint>

namespace Tamsel::Tween {

enum class Easing : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InExpo = 10,
    OutExpo = 11,
    InOutExpo = 12,
    InCirc = 13,
    OutCirc = 14,
    InOutCirc = 15,
    InQuint = 16,
    OutQuint = 17,
    InOutQuint = 18,
    InBounce = 19,
    OutBounce = 20,
    InOutBounce = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
};

inline constexpr int kEasingCount = 25;

// "OutBack" for Easing::OutBack; nullptr for a number without a curve.
const char* EasingName(Easing easing);

}  // namespace Tamsel::Tween

namespace Platform {

// Scene-file form of an easing: its number (as stored) or its name ("OutBack"). A number without
// a curve is not an error: it is kept, logged as a warning naming the file and field, and the
// tween runs linearly, which is what the dispatcher does with any such number. An unknown name is
// a load error, since a name can only be a typo.
template <>
struct FieldCodec<Tamsel::Tween::Easing> {
    static bool Read(const Json& j, Tamsel::Tween::Easing& out, LoadContext& ctx);
    static void Copy(Tamsel::Tween::Easing& d, const Tamsel::Tween::Easing& s, CloneContext&) { d = s; }
    static Json Write(const Tamsel::Tween::Easing& v);
};

}  // namespace Platform
