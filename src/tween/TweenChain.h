#pragma once
// Builds the segments of a code-built tween from its records: the first starts at the element's
// current values, each later one where the previous ends; a To record ends at its value, a By
// record at its start plus its value (per component).
#include "tween/TweenEnums.h"
#include "tween/TweenLerpData.h"

#include <vector>

namespace Tamsel::Tween::TweenChain {

// `valueOf(record)` gives the record's value as floats of the kind's size.
template <class Record, class ValueOf>
std::vector<TweenLerpData> Build(std::vector<float> start, std::size_t size, const std::vector<Record>& records,
                                 ValueOf valueOf) {
    start.resize(size, 0.0f);
    std::vector<TweenLerpData> segments;
    segments.reserve(records.size());
    for (const Record& record : records) {
        std::vector<float> end = valueOf(record);
        end.resize(size, 0.0f);
        if (record.m_tween.m_tweenType == TweenType::By)
            for (std::size_t i = 0; i < size; ++i) end[i] += start[i];
        segments.emplace_back(start, end, record.m_tween);
        start = std::move(end);
    }
    return segments;
}

}  // namespace Tamsel::Tween::TweenChain
