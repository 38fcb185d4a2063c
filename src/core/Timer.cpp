/*
 * Advances and rewinds a timer's current value: UpdateTimer may run past the maximum, while
 * AddTime clamps its result.
 */
#include "core/Timer.h"

#include "core/MathExtensions.h"

namespace Tamsel::Chrono {

bool Timer::UpdateTimer(float dT) {
    m_data.SetCur(m_data.Cur() + m_data.Multiplier() * dT);
    return m_data.Cur() <= m_data.Max();
}

void Timer::AddTime(float time) {
    m_data.SetCur(MathExtensions::Clamp(m_data.Cur() - time, 0.0f, m_data.Max()));
}

}  // namespace Tamsel::Chrono
