#pragma once
// A fade tween configured in a scene: an image's or label's alpha, or a group's opacity, through
// FadeData segments, optionally flipped to the opposite end first (see CTweenFade).
// Scene fields: m_tweenData (m_id, m_otherTarget), m_type (TargetType), m_fadeData, m_loopData,
// m_shouldFlipOnStart.
#include "tween/CTweenFade.h"
#include "tween/TweenComponentBase.h"

#include <vector>

namespace Tamsel::Tween {

class TweenFade : public TweenComponentBase<CTweenFade> {
    FERN_COMPONENT(TweenFade)
public:
    const std::vector<FadeData>& Records() const { return m_fadeData; }
    bool ShouldFlipOnStart() const { return m_shouldFlipOnStart; }

protected:
    std::unique_ptr<CTweenFade> Build(Platform::SceneObject& target) override;

private:
    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;
};

}  // namespace Tamsel::Tween
