#pragma once
// One segment of a colour tween: the RGBA colour to reach or to add channel by channel.
#include "platform/os/Types.h"
#include "tween/TweenData.h"

namespace Tamsel::Tween {

struct ColorData {
    FERN_RECORD(ColorData)

    Platform::Color m_color = Platform::Color::Clear();
    TweenData m_tween;

    ColorData() = default;
    ColorData(Platform::Color color, TweenData tween) : m_color(color), m_tween(tween) {}
};

}  // namespace Tamsel::Tween
