#pragma once
// A move tween configured in a scene: moves the anchored position through MoveData segments.
// Scene fields: m_tweenData (m_id, m_otherTarget), m_type (TargetType), m_moveData, m_loopData.
#include "tween/CTweenMove.h"
#include "tween/TweenComponentBase.h"

#include <vector>

namespace Tamsel::Tween {

class TweenMove : public TweenComponentBase<CTweenMove> {
    FERN_COMPONENT(TweenMove)
public:
    const std::vector<MoveData>& Records() const { return m_moveData; }

protected:
    std::unique_ptr<CTweenMove> Build(Platform::SceneObject& target) override;

private:
    std::vector<MoveData> m_moveData;
};

}  // namespace Tamsel::Tween
