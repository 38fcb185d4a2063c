#pragma once
// Cubic easing: k cubed.
namespace Tamsel::Tween {

class Cubic {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
