/*
 * Registers the scale component's scene fields and methods, and builds its runtime tween from
 * them.
 */
#include "tween/TweenScale.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

// Scene data uses the quoted names, so renaming a member is harmless to scenes while changing a
// string is not.
void TweenScale::Describe(Platform::TypeBuilder<TweenScale>& t) {
    t.Field("m_tweenData", &TweenScale::m_tweenData);
    t.Field("m_type", &TweenScale::m_type);
    t.Field("m_scaleData", &TweenScale::m_scaleData);
    t.Field("m_loopData", &TweenScale::m_loopData);
    t.Method("Play", &TweenScale::Play);
    t.Method("Stop", &TweenScale::Stop);
    t.Method("FastForward", &TweenScale::FastForward);
}

std::unique_ptr<CTweenScale> TweenScale::Build(Platform::SceneObject& target) {
    return std::make_unique<CTweenScale>(m_tweenData.m_id, m_type, target, m_scaleData, m_loopData);
}

}  // namespace Tamsel::Tween
