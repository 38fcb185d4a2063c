#pragma once
// A scale tween configured in a scene: x and y scale through ScaleData segments.
// Scene fields: m_tweenData (m_id, m_otherTarget), m_type (TargetType), m_scaleData, m_loopData.
#include "tween/CTweenScale.h"
#include "tween/TweenComponentBase.h"

#include <vector>

namespace Tamsel::Tween {

class TweenScale : public TweenComponentBase<CTweenScale> {
    FERN_COMPONENT(TweenScale)
public:
    const std::vector<ScaleData>& Records() const { return m_scaleData; }

protected:
    std::unique_ptr<CTweenScale> Build(Platform::SceneObject& target) override;

private:
    std::vector<ScaleData> m_scaleData;
};

}  // namespace Tamsel::Tween
