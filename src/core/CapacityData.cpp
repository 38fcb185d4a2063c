/*
 * Steps the counter by one and reports whether it could.
 */
#include "core/CapacityData.h"

#include <algorithm>

namespace Tamsel {

bool CapacityData::Add() {
    if (m_cur == m_max) return false;
    ++m_cur;
    return true;
}

bool CapacityData::Remove() {
    // 64 bits keep INT32_MIN - 1 from overflowing.
    const std::int64_t next = static_cast<std::int64_t>(m_cur) - 1;
    m_cur = static_cast<std::int32_t>(std::max<std::int64_t>(next, 0));
    return next >= 0;
}

}  // namespace Tamsel
