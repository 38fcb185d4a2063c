/*
 * Registers the rotation component's scene fields and methods, and builds its runtime tween from
 * them.
 */
#include "tween/TweenRotation.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void TweenRotation::Describe(Platform::TypeBuilder<TweenRotation>& t) {
    t.Field("m_tweenData", &TweenRotation::m_tweenData);
    t.Field("m_type", &TweenRotation::m_type);
    t.Field("m_rotationData", &TweenRotation::m_rotationData);
    t.Field("m_loopData", &TweenRotation::m_loopData);
    t.Method("Play", &TweenRotation::Play);
    t.Method("Stop", &TweenRotation::Stop);
    t.Method("FastForward", &TweenRotation::FastForward);
}

// Reads the fields at the time of the call and keeps no pointer to the result; the caller is its
// sole owner.
std::unique_ptr<CTweenRotation> TweenRotation::Build(Platform::SceneObject& target) {
    return std::make_unique<CTweenRotation>(m_tweenData.m_id, m_type, target, m_rotationData, m_loopData);
}

}  // namespace Tamsel::Tween
