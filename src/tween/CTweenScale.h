#pragma once
// Scales an element (x and y) through a chain of ScaleData segments.
#include "tween/CTweenBase.h"
#include "tween/ScaleData.h"

#include <vector>

namespace Tamsel::Tween {

class CTweenScale : public CTweenBase<TweenScaleData> {
public:
    // Without an id the id is the object's name; without a loop the chain plays once.
    CTweenScale(std::string id, Platform::SceneObject& go, Platform::Vec2 scale, float duration, float delay, Easing ease,
                TargetType type);
    CTweenScale(Platform::SceneObject& go, Platform::Vec2 scale, float duration, float delay, Easing ease, TargetType type);
    CTweenScale(TargetType type, Platform::SceneObject& go, ScaleData data);
    CTweenScale(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ScaleData> data);
    CTweenScale(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ScaleData> data, LoopData loop);

    void Play() override;

    const std::vector<ScaleData>& Records() const { return m_data; }

private:
    std::vector<ScaleData> m_data;
};

}  // namespace Tamsel::Tween
