#pragma once
// Exponential easing with powers of two; exactly 0 and 1 at the ends.
namespace Tamsel::Tween {

class Exponential {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
