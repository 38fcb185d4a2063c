/*
 * Turns scale records into a chain of x, y segments. Constructors store either one record or a
 * whole moved-in vector; Play then builds the segments from the values m_tween reports at that
 * moment and passes them on with the loop.
 */
#include "tween/CTweenScale.h"

#include "tween/TweenChain.h"

namespace Tamsel::Tween {

// ScaleData takes the easing before the delay, the reverse of the parameters here, so the two
// change places in the call.
CTweenScale::CTweenScale(std::string id, Platform::SceneObject& go, Platform::Vec2 scale, float duration, float delay,
                         Easing ease, TargetType type)
    : CTweenBase(std::move(id), type, go), m_data{ScaleData(scale, duration, ease, delay)} {}

CTweenScale::CTweenScale(Platform::SceneObject& go, Platform::Vec2 scale, float duration, float delay, Easing ease,
                         TargetType type)
    : CTweenBase(go.Name(), type, go), m_data{ScaleData(scale, duration, ease, delay)} {}

CTweenScale::CTweenScale(TargetType type, Platform::SceneObject& go, ScaleData data)
    : CTweenBase(go.Name(), type, go), m_data{data} {}

CTweenScale::CTweenScale(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ScaleData> data)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)) {}

CTweenScale::CTweenScale(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ScaleData> data,
                         LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {}

void CTweenScale::Play() {
    // The records are passed without a move, so they stay available for a later Play. The lambda
    // must return x before y, as TweenScaleData defines.
    m_tween.Play(TweenChain::Build(m_tween.Values(), TweenScaleData::kSize, m_data,
                                   [](const ScaleData& d) { return std::vector<float>{d.m_scale.x, d.m_scale.y}; }),
                 m_loop);
}

}  // namespace Tamsel::Tween
