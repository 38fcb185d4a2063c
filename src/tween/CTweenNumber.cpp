/*
 * Runs a number between two fixed values as a single segment.
 */
#include "tween/CTweenNumber.h"

namespace Tamsel::Tween {

CTweenNumber::CTweenNumber(std::string id, TargetType type, Platform::SceneObject& go, NumberData data)
    : CTweenBase(std::move(id), type, go), m_data(data) {}

CTweenNumber::CTweenNumber(std::string id, TargetType type, Platform::SceneObject& go, NumberData data, LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(data) {}

void CTweenNumber::Play() {
    // The start comes from the record, so no current value is read. The type is To because m_to is
    // an absolute end, not an amount to add.
    m_tween.Play(TweenLerpData(m_data.m_from, m_data.m_to, TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData)),
                 m_loop);
}

}  // namespace Tamsel::Tween
