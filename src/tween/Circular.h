#pragma once
// Circular easing: a quarter circle.
namespace Tamsel::Tween {

class Circular {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
