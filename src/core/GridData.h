#pragma once
// A grid cell: row and column.
#include "platform/scene/TypeInfo.h"

#include <cstdint>

namespace Tamsel {

struct GridData {
    FERN_RECORD(GridData)

    std::int32_t m_row = 0;
    std::int32_t m_col = 0;

    GridData() = default;
    GridData(std::int32_t r, std::int32_t c) : m_row(r), m_col(c) {}

    // [0] is the row, any other index the column.
    std::int32_t& operator[](int index) { return index == 0 ? m_row : m_col; }
    std::int32_t operator[](int index) const { return index == 0 ? m_row : m_col; }
    bool IsEqual(const GridData& other) const { return m_row == other.m_row && m_col == other.m_col; }
};

}  // namespace Tamsel
