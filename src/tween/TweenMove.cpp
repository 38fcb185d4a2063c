/*
 * Registers the move component's scene fields and methods, and builds its runtime tween from them.
 */
#include "tween/TweenMove.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

// m_tweenData, m_type and m_loopData are inherited; m_moveData is the one field this class
// declares itself.
void TweenMove::Describe(Platform::TypeBuilder<TweenMove>& t) {
    t.Field("m_tweenData", &TweenMove::m_tweenData);
    t.Field("m_type", &TweenMove::m_type);
    t.Field("m_moveData", &TweenMove::m_moveData);
    t.Field("m_loopData", &TweenMove::m_loopData);
    t.Method("Play", &TweenMove::Play);
    t.Method("Stop", &TweenMove::Stop);
    t.Method("FastForward", &TweenMove::FastForward);
}

std::unique_ptr<CTweenMove> TweenMove::Build(Platform::SceneObject& target) {
    return std::make_unique<CTweenMove>(m_tweenData.m_id, m_type, target, m_moveData, m_loopData);
}

}  // namespace Tamsel::Tween
