#pragma once
// Quintic easing: k to the fifth.
namespace Tamsel::Tween {

class Quintic {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
