#pragma once
// Rotates an element about the screen normal through a chain of RotationData segments.
//
// A segment's start above 180 degrees is taken as its equivalent below 0 (270 becomes -90), so
// a To record takes the short way round. A By record adds its value to that same start: from
// 270, By 90 runs from -90 to 0, a quarter turn that ends where 360 would. (Adding it to the
// unadjusted 270 would give -90 to 360, an extra full turn the record never asked for.)
#include "tween/CTweenBase.h"
#include "tween/RotationData.h"

#include <vector>

namespace Tamsel::Tween {

class CTweenRotation : public CTweenBase<TweenRotationData> {
public:
    // Without an id the id is the object's name; without a loop the chain plays once.
    CTweenRotation(TargetType type, Platform::SceneObject& go, RotationData data);
    CTweenRotation(Platform::SceneObject& go, float rotation, float duration, Easing ease, TargetType type);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject& go, RotationData data);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject& go, std::vector<RotationData> data);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject& go, std::vector<RotationData> data,
                   LoopData loop);

    void Play() override;

    const std::vector<RotationData>& Records() const { return m_data; }

private:
    std::vector<RotationData> m_data;
};

}  // namespace Tamsel::Tween
