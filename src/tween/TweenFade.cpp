/*
 * Registers the fade component's scene fields and callable methods, and builds its runtime tween
 * from those fields.
 */
#include "tween/TweenFade.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void TweenFade::Describe(Platform::TypeBuilder<TweenFade>& t) {
    t.Field("m_tweenData", &TweenFade::m_tweenData);
    t.Field("m_type", &TweenFade::m_type);
    t.Field("m_fadeData", &TweenFade::m_fadeData);
    t.Field("m_loopData", &TweenFade::m_loopData);
    t.Field("m_shouldFlipOnStart", &TweenFade::m_shouldFlipOnStart);
    t.Method("Play", &TweenFade::Play);
    t.Method("Stop", &TweenFade::Stop);
    t.Method("FastForward", &TweenFade::FastForward);
}

std::unique_ptr<CTweenFade> TweenFade::Build(Platform::SceneObject& target) {
    auto tween = std::make_unique<CTweenFade>(m_tweenData.m_id, m_type, target, m_fadeData, m_loopData,
                                              m_shouldFlipOnStart);
    // Set up before it is returned, so the caller receives a prepared tween; the move, number,
    // rotation and scale builds do not make this call.
    tween->Setup();
    return tween;
}

}  // namespace Tamsel::Tween
