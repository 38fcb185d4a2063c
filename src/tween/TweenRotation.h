#pragma once
// A rotation tween configured in a scene: the angle about the screen normal through RotationData segments.
// Scene fields: m_tweenData (m_id, m_otherTarget), m_type (TargetType), m_rotationData, m_loopData.
#include "tween/CTweenRotation.h"
#include "tween/TweenComponentBase.h"

#include <vector>

namespace Tamsel::Tween {

class TweenRotation : public TweenComponentBase<CTweenRotation> {
    FERN_COMPONENT(TweenRotation)
public:
    const std::vector<RotationData>& Records() const { return m_rotationData; }

protected:
    std::unique_ptr<CTweenRotation> Build(Platform::SceneObject& target) override;

private:
    std::vector<RotationData> m_rotationData;
};

}  // namespace Tamsel::Tween
