#pragma once
// Quadratic easing: k squared.
namespace Tamsel::Tween {

class Quadratic {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
