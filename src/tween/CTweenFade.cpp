/*
 * Drives a single alpha value through a chain of FadeData records. The constructors and Init only
 * store the records, the loop and the flip flag; Play builds the segments, starting from the alpha
 * the element has at that moment, which the flip may have just changed.
 */
#include "tween/CTweenFade.h"

#include "tween/TweenChain.h"

namespace Tamsel::Tween {

CTweenFade::CTweenFade(Platform::SceneObject& go, float alpha, float duration, TargetType type, bool shouldFlipOnStart)
    : CTweenBase(go.Name(), type, go),
      m_data{FadeData(alpha, duration, Easing::Linear, 0.0f)},
      m_shouldFlipOnStart(shouldFlipOnStart) {}

CTweenFade::CTweenFade(Platform::SceneObject& go, float alpha, float duration, float delay, Easing ease, TargetType type)
    : CTweenBase(go.Name(), type, go), m_data{FadeData(alpha, duration, ease, delay)} {}

CTweenFade::CTweenFade(TargetType type, Platform::SceneObject& go, FadeData fadeData)
    : CTweenBase(go.Name(), type, go), m_data{fadeData} {}

CTweenFade::CTweenFade(std::string id, TargetType type, Platform::SceneObject& go, std::vector<FadeData> fadeData,
                       bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, go), m_data(std::move(fadeData)), m_shouldFlipOnStart(shouldFlipOnStart) {}

CTweenFade::CTweenFade(TargetType type, Platform::SceneObject& go, std::vector<FadeData> fadeData,
                       bool shouldFlipOnStart)
    : CTweenBase(go.Name(), type, go), m_data(std::move(fadeData)), m_shouldFlipOnStart(shouldFlipOnStart) {}

CTweenFade::CTweenFade(std::string id, TargetType type, Platform::SceneObject& go, std::vector<FadeData> fadeData,
                       LoopData loopData, bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, go, loopData),
      m_data(std::move(fadeData)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}

void CTweenFade::Init(std::vector<FadeData> fadeData, LoopData loopData, bool flipOnStart) {
    // Starts nothing and leaves a running fade going; the new settings count from the next Play.
    m_data = std::move(fadeData);
    m_loop = loopData;
    m_shouldFlipOnStart = flipOnStart;
}

void CTweenFade::Play() {
    // The flip looks at the last record: a chain ending at 1 starts from 0, one ending at 0 or 0.5
    // starts from 1. It must come before Build, because SetValues applies the alpha at once and
    // Values() then reads it back as the start; the other way round the fade would begin at the
    // old alpha.
    if (m_shouldFlipOnStart && !m_data.empty()) m_tween.SetValues({m_data.back().m_alpha >= 1.0f ? 0.0f : 1.0f});
    m_tween.Play(TweenChain::Build(m_tween.Values(), TweenFadeData::kSize, m_data,
                                   [](const FadeData& d) { return std::vector<float>{d.m_alpha}; }),
                 m_loop);
}

}  // namespace Tamsel::Tween
