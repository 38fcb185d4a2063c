#pragma once
// Bounce easing: four parabolic hops.
namespace Tamsel::Tween {

class Bounce {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
