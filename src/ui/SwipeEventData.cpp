/*
 * Reduces a pointer movement to its dominant axis and a sign; both methods must keep the same
 * comparison, so that axis and direction agree on a tie.
 */
#include "ui/SwipeEventData.h"

#include <cmath>

namespace Tamsel::UI {

namespace {
int Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }
}  // namespace

SwipeAxis SwipeEventData::Axis() const {
    return std::fabs(m_delta.x) > std::fabs(m_delta.y) ? SwipeAxis::Horizontal : SwipeAxis::Vertical;
}

int SwipeEventData::Direction() const {
    if (std::fabs(m_delta.x) > std::fabs(m_delta.y)) return Sign(m_delta.x);
    return -Sign(m_delta.y);
}

}  // namespace Tamsel::UI
