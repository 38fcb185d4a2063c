#pragma once
// A bounded counter (0 .. Max) that can be reset to the value it started from.
#include <cstdint>

namespace Tamsel {

class CapacityData {
public:
    // Current and starting value 0.
    explicit CapacityData(std::int32_t max) : m_max(max) {}
    // Starting value `cur`.
    CapacityData(std::int32_t max, std::int32_t cur) : m_max(max), m_cur(cur), m_initCur(cur) {}
    // A copy takes the other's maximum and current value, and that current value becomes the
    // copy's starting value.
    CapacityData(const CapacityData& other) : m_max(other.m_max), m_cur(other.m_cur), m_initCur(other.m_cur) {}
    CapacityData& operator=(const CapacityData& other) {
        m_max = other.m_max;
        m_cur = other.m_cur;
        m_initCur = other.m_cur;
        return *this;
    }

    std::int32_t Max() const { return m_max; }
    void SetMax(std::int32_t max) { m_max = max; }
    std::int32_t Cur() const { return m_cur; }
    void SetCur(std::int32_t cur) { m_cur = cur; }

    bool IsAny() const { return m_cur > 0; }
    bool IsFull() const { return m_cur == m_max; }
    // Increments unless Cur equals Max; returns whether it did.
    bool Add();
    // Cur = max(Cur - 1, 0); returns whether Cur - 1 was 0 or more.
    bool Remove();
    void Reset() { m_cur = m_initCur; }

private:
    std::int32_t m_max = 0;
    std::int32_t m_cur = 0;
    std::int32_t m_initCur = 0;
};

}  // namespace Tamsel
