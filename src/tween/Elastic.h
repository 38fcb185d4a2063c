#pragma once
// Elastic easing (a decaying sine). Not selectable through Easing.
namespace Tamsel::Tween {

class Elastic {
public:
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Tamsel::Tween
