#pragma once
// Quartic easing: k to the fourth.
namespace Tamsel::Tween {

class Quartic {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
