/*
 * Names the scene fields and bindable methods of the colour tween component and builds its code
 * tween from those fields.
 */
#include "tween/TweenColor.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void TweenColor::Describe(Platform::TypeBuilder<TweenColor>& t) {
    t.Field("m_tweenData", &TweenColor::m_tweenData);
    t.Field("m_type", &TweenColor::m_type);
    t.Field("m_colorData", &TweenColor::m_colorData);
    t.Field("m_loopData", &TweenColor::m_loopData);
    t.Method("Play", &TweenColor::Play);
    t.Method("Stop", &TweenColor::Stop);
    t.Method("FastForward", &TweenColor::FastForward);
}

std::unique_ptr<CTweenColor> TweenColor::Build(Platform::SceneObject& target) {
    // Setup() calls this with the target already chosen, after dropping any earlier tween.
    return std::make_unique<CTweenColor>(m_tweenData.m_id, m_type, target, m_colorData, m_loopData);
}

}  // namespace Tamsel::Tween
