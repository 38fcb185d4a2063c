#pragma once
// A counting tween configured in a scene: a label counts from NumberData.m_from to m_to in whole numbers.
// Scene fields: m_tweenData (m_id, m_otherTarget), m_type (TargetType), m_numData, m_loopData.
#include "tween/CTweenNumber.h"
#include "tween/TweenComponentBase.h"

#include <vector>

namespace Tamsel::Tween {

class TweenNumber : public TweenComponentBase<CTweenNumber> {
    FERN_COMPONENT(TweenNumber)
public:
    const NumberData& Records() const { return m_numData; }

protected:
    std::unique_ptr<CTweenNumber> Build(Platform::SceneObject& target) override;

private:
    NumberData m_numData;
};

}  // namespace Tamsel::Tween
