/*
 * Builds its segments in its own loop, since a start angle may have to be adjusted before use.
 * Play walks the records in order, carries the end of one segment over as the start of the next,
 * and hands the list to m_tween with the loop.
 */
#include "tween/CTweenRotation.h"

namespace Tamsel::Tween {

CTweenRotation::CTweenRotation(TargetType type, Platform::SceneObject& go, RotationData data)
    : CTweenBase(go.Name(), type, go), m_data{data} {}

CTweenRotation::CTweenRotation(Platform::SceneObject& go, float rotation, float duration, Easing ease, TargetType type)
    : CTweenBase(go.Name(), type, go), m_data{RotationData(rotation, duration, ease, 0.0f)} {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject& go, RotationData data)
    : CTweenBase(std::move(id), type, go), m_data{data} {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject& go,
                               std::vector<RotationData> data)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)) {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject& go,
                               std::vector<RotationData> data, LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {}

void CTweenRotation::Play() {
    std::vector<float> current = m_tween.Values();
    // Without a current value the chain starts from 0 degrees.
    float previousEnd = current.empty() ? 0.0f : current[0];
    std::vector<TweenLerpData> segments;
    segments.reserve(m_data.size());
    for (const RotationData& d : m_data) {
        // At most one turn is taken off. From 150, two By 90 records give 150 to 240, then -120 to
        // -30: 240 and -120 are the same angle, so the element does not jump between segments.
        const float start = previousEnd > 180.0f ? previousEnd - 360.0f : previousEnd;
        const float end = d.m_tween.m_tweenType == TweenType::By ? start + d.m_rotation : d.m_rotation;
        segments.emplace_back(start, end, d.m_tween);
        previousEnd = end;
    }
    m_tween.Play(std::move(segments), m_loop);
}

}  // namespace Tamsel::Tween
