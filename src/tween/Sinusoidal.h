#pragma once
// Sinusoidal easing (a quarter or half cosine wave). Not selectable through Easing.
namespace Tamsel::Tween {

class Sinusoidal {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
