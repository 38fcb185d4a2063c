/*
 * Turns colour records into segments of four floats and plays them with the stored loop settings.
 * Play reads the element's current colour as the start of the chain, so playing again begins from
 * whatever colour the element has by then.
 */
#include "tween/CTweenColor.h"

#include "tween/TweenChain.h"

namespace Tamsel::Tween {

CTweenColor::CTweenColor(Platform::SceneObject& go, Platform::Color color, float duration, float delay, Easing ease,
                         TargetType type)
    : CTweenBase(go.Name(), type, go), m_data{ColorData(color, TweenData(ease, TimeData(duration, delay)))} {}

CTweenColor::CTweenColor(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ColorData> data)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)) {}

CTweenColor::CTweenColor(std::string id, TargetType type, Platform::SceneObject& go, std::vector<ColorData> data,
                         LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {}

void CTweenColor::Play() {
    m_tween.Play(TweenChain::Build(m_tween.Values(), TweenColorData::kSize, m_data,
                                   [](const ColorData& d) {
                                       // The channel order has to match that of the starting
                                       // values, or channels would blend into each other.
                                       return std::vector<float>{d.m_color.r, d.m_color.g, d.m_color.b, d.m_color.a};
                                   }),
                 m_loop);
}

}  // namespace Tamsel::Tween
