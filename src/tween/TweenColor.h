#pragma once
// A colour tween configured in a scene: an image's or label's colour through ColorData segments.
// Scene fields: m_tweenData (m_id, m_otherTarget), m_type (TargetType), m_colorData, m_loopData.
#include "tween/CTweenColor.h"
#include "tween/TweenComponentBase.h"

#include <vector>

namespace Tamsel::Tween {

class TweenColor : public TweenComponentBase<CTweenColor> {
    FERN_COMPONENT(TweenColor)
public:
    const std::vector<ColorData>& Records() const { return m_colorData; }

protected:
    std::unique_ptr<CTweenColor> Build(Platform::SceneObject& target) override;

private:
    std::vector<ColorData> m_colorData;
};

}  // namespace Tamsel::Tween
