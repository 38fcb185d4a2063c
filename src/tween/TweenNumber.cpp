/*
 * Registers the counting component's scene fields and methods, and builds its runtime tween from
 * them.
 */
#include "tween/TweenNumber.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void TweenNumber::Describe(Platform::TypeBuilder<TweenNumber>& t) {
    t.Field("m_tweenData", &TweenNumber::m_tweenData);
    t.Field("m_type", &TweenNumber::m_type);
    t.Field("m_numData", &TweenNumber::m_numData);
    t.Field("m_loopData", &TweenNumber::m_loopData);
    t.Method("Play", &TweenNumber::Play);
    t.Method("Stop", &TweenNumber::Stop);
    t.Method("FastForward", &TweenNumber::FastForward);
}

// m_numData is a single record, not a list as in the move tween, so one from/to pair describes the
// whole count.
std::unique_ptr<CTweenNumber> TweenNumber::Build(Platform::SceneObject& target) {
    return std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, target, m_numData, m_loopData);
}

}  // namespace Tamsel::Tween
