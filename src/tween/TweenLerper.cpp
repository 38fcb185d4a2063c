/*
 * Walks a chain of segments, keeping the position in the target's CurIdx, where the target's user
 * can read it too. An update advances one segment and copies its values out; when the segment
 * ends, SetDone writes the exact end before ShouldLoop moves the index.
 */
#include "tween/TweenLerper.h"

#include <algorithm>

namespace Tamsel::Tween {

TweenLerper::TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, LoopData loopData)
    : m_target(&target), m_nodes(std::move(nodes)), m_loopData(loopData) {
    Replay();
}

bool TweenLerper::Lerping(float dt) {
    if (m_nodes.empty()) return false;
    TweenLerpData& node = m_nodes[static_cast<std::size_t>(m_target->CurIdx)];
    if (node.Lerping(dt)) {
        // Copies into the target's existing storage: no allocation once it has the size.
        m_target->TargetData.assign(node.Values().begin(), node.Values().end());
        return true;
    }
    SetDone();
    return ShouldLoop();
}

void TweenLerper::SetDone() {
    if (m_nodes.empty()) return;
    TweenLerpData& node = m_nodes[static_cast<std::size_t>(m_target->CurIdx)];
    node.Done();
    m_target->TargetData.assign(node.Values().begin(), node.Values().end());
}

void TweenLerper::FastForward() {
    if (m_nodes.empty()) return;
    m_target->CurIdx = static_cast<std::int32_t>(m_nodes.size()) - 1;
    SetDone();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    m_target->CurIdx = 0;
    Reset();
}

void TweenLerper::Reset() {
    for (auto& node : m_nodes) node.Replay();
}

void TweenLerper::Swap() {
    for (auto& node : m_nodes) node.Swap();
}

bool TweenLerper::ShouldLoop() {
    const auto count = static_cast<std::int32_t>(m_nodes.size());
    const std::int32_t next = m_target->CurIdx + m_delta;
    m_target->CurIdx = next;
    if (next >= 0 && next < count) return true;

    if (m_curLoop == 0) {
        // Three segments finished going forward give next = 3, clamped to 2, so that the index
        // names a real segment again for later calls.
        m_target->CurIdx = std::clamp(next, 0, std::max(count - 1, 0));
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        m_delta = -m_delta;
        // With three segments, next = 3 and the reversed step -1 give 2: that segment plays again
        // with its ends exchanged.
        m_target->CurIdx = next + m_delta;   // back to the segment just finished
        Swap();
    } else {
        m_target->CurIdx = 0;
    }
    // A negative count is left as it is, so it never reaches the 0 that ends the loops.
    if (m_curLoop > 0) --m_curLoop;
    // Must come after Swap, since each segment copies its start into its values here.
    Reset();
    return true;
}

}  // namespace Tamsel::Tween

