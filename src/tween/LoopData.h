#pragma once
// Loop settings of a tween chain: how many more times it plays (negative: for ever) and how.
#include "tween/TweenEnums.h"

namespace Tamsel::Tween {

struct LoopData {
    FERN_RECORD(LoopData)

    std::int32_t m_loopCount = 0;
    Loop m_loopType = Loop::Restart;

    LoopData() = default;
    explicit LoopData(std::int32_t count) : m_loopCount(count) {}
    LoopData(std::int32_t count, Loop loopType) : m_loopCount(count), m_loopType(loopType) {}
};

}  // namespace Tamsel::Tween
