#include "core/RangeData.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"  // completes the types the field codecs use

#include "core/MathExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tamsel {

void RangeData::Describe(Platform::RecordBuilder<RangeData>& r) {
    r.Field("m_min", &RangeData::m_min);
    r.Field("m_max", &RangeData::m_max);
}

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_min = MathExtensions::Clamp(m_min, 0.0f, 1000.0f);
    m_max = MathExtensions::Clamp(m_max, m_min, 1000.0f);
    m_hasClamped = true;
}

float RangeData::GetRand() {
    Clamp();
    // "Approximately equal": relative tolerance 1e-6, with a floor of 8 x the smallest positive float.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(m_min), std::fabs(m_max)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    if (std::fabs(m_max - m_min) < tolerance) return m_max;
    Platform::Random random = MathExtensions::GetRandom();
    const double u = random.Value01();
    return static_cast<float>(m_min + (static_cast<double>(m_max) - m_min) * u);
}

}  // namespace Tamsel
