#pragma once
// A count-up timer: UpdateTimer adds Multiplier x dT and reports whether the time is not up yet.
#include "core/TimerData.h"

namespace Tamsel::Chrono {

class Timer {
public:
    explicit Timer(float max) : m_data(max) {}
    explicit Timer(int max) : m_data(static_cast<float>(max)) {}
    explicit Timer(const TimerData& timerData) : m_data(timerData) {}

    // Cur += Multiplier x dT; true while Cur <= Max, false once it has gone past.
    bool UpdateTimer(float dT);
    void Reset() { m_data.SetCur(0.0f); }
    // Gives back time: Cur = clamp(Cur - time, 0, Max).
    void AddTime(float time);
    float GetCurrentTime() const { return m_data.Cur(); }
    // Time left: Max - Cur.
    float GetDeltaTime() const { return m_data.Max() - m_data.Cur(); }
    float GetPercentage() const { return m_data.Cur() / m_data.Max(); }

    TimerData& Data() { return m_data; }
    const TimerData& Data() const { return m_data; }

private:
    TimerData m_data;
};

}  // namespace Tamsel::Chrono
