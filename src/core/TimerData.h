/*
 * Holds three independent floats and does no timing itself: nothing here advances m_cur or applies
 * m_multiplier, so code using the class does both. The setters store values as given, so m_cur may
 * pass m_max or be negative.
 */
#pragma once
// A timer's length, elapsed time and speed, in seconds.
namespace Tamsel::Chrono {

class TimerData {
public:
    explicit TimerData(float max) : m_max(max) {}
    TimerData(float max, float multiplier) : m_max(max), m_multiplier(multiplier) {}
    TimerData(const TimerData&) = default;
    TimerData& operator=(const TimerData&) = default;

    float Max() const { return m_max; }
    void SetMax(float max) { m_max = max; }
    float Cur() const { return m_cur; }
    void SetCur(float cur) { m_cur = cur; }
    float Multiplier() const { return m_multiplier; }
    void SetMultiplier(float multiplier) { m_multiplier = multiplier; }

private:
    float m_max = 0.0f;
    float m_cur = 0.0f;
    float m_multiplier = 1.0f;
};

}  // namespace Tamsel::Chrono
