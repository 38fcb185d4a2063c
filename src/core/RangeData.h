#pragma once
// A closed range of seconds or values. The first use clamps it once to [0, 1000] (the minimum
// first, then the maximum to at least the minimum); later uses take it as it is.
#include "platform/scene/TypeInfo.h"

namespace Tamsel {

struct RangeData {
    FERN_RECORD(RangeData)

    float m_min = 0.0f;
    float m_max = 0.0f;
    bool m_hasClamped = false;

    RangeData() = default;
    explicit RangeData(float def) : m_min(def), m_max(def) {}
    RangeData(float min, float max) : m_min(min), m_max(max) {}

    void Clamp();
    // Clamp(), then max when the two ends are (nearly) equal, else a uniform draw in [min, max)
    // from a new generator.
    float GetRand();
};

}  // namespace Tamsel
