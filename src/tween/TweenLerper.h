#pragma once
// A chain of segments played in order over one ITweenTargetData, with loops.
//
// A loop count of n plays the chain n + 1 times (a negative count loops for ever). With Restart
// every repetition starts again at the first segment's start; with Yoyo the direction reverses
// at each end and every segment's start and end are exchanged, so count 3 goes forward, back,
// forward, back and ends at the start. The next segment starts on the update after the previous
// one ended.
#include "tween/ITweenTargetData.h"
#include "tween/LoopData.h"
#include "tween/TweenLerpData.h"

#include <vector>

namespace Tamsel::Tween {

class TweenLerper {
public:
    // `target` (the tween's value object) outlives the lerper.
    TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, LoopData loopData);

    // Advances the current segment; writes its values into the target. False once the chain
    // and its loops are over.
    bool Lerping(float dt);
    // Ends the current segment: the target gets its exact end values.
    void SetDone();
    // Jumps to the end of the last segment, whatever loops remain.
    void FastForward();
    // Loops, direction and segment index back to the beginning, then Reset().
    void Replay();
    // Every segment back to its start, with fresh delays.
    void Reset();
    // Exchanges start and end of every segment.
    void Swap();
    // Moves to the next segment; at an end, loops or reports the end (false).
    bool ShouldLoop();

    const std::vector<TweenLerpData>& Nodes() const { return m_nodes; }

private:
    ITweenTargetData* m_target;
    std::vector<TweenLerpData> m_nodes;
    LoopData m_loopData;
    std::int32_t m_curLoop = 0;
    std::int32_t m_delta = 1;
};

}  // namespace Tamsel::Tween
