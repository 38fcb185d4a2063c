#pragma once
// Changes an element's colour (r, g, b, a) through a chain of ColorData segments; By adds
// channel by channel.
#include "tween/CTweenBase.h"
#include "tween/ColorData.h"

#include <vector>

namespace Tamsel::Tween {

class CTweenColor : public CTweenBase<TweenColorData> {
public:
    // Without an id the id is the object's name; without a loop the chain plays once.
    CTweenColor(Platform::SceneObject& go, Platform::Color color, float duration, float delay, Easing ease, TargetType type);
    CTweenColor(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ColorData> data);
    CTweenColor(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ColorData> data, LoopData loop);

    void Play() override;

    const std::vector<ColorData>& Records() const { return m_data; }

private:
    std::vector<ColorData> m_data;
};

}  // namespace Tamsel::Tween
