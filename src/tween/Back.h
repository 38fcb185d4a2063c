#pragma once
// Back easing: overshoots past the ends by the amount s (s2 for the InOut form).
namespace Tamsel::Tween {

class Back {
public:
    static const float s;    // 1.70158
    static const float s2;   // 1.70158 x 1.525 in single precision

    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
