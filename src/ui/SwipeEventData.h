#pragma once
// One report of a swipe: the pointer's movement since the previous pointer event and its
// position, both in screen pixels (origin bottom-left, y up).
#include "platform/os/Types.h"
#include "ui/SwipeAxis.h"

namespace Tamsel::UI {

class SwipeEventData {
public:
    SwipeEventData() = default;
    SwipeEventData(Platform::Vec2 delta, Platform::Vec2 pos) : m_delta(delta), m_pos(pos) {}

    Platform::Vec2 Delta() const { return m_delta; }
    Platform::Vec2 Pos() const { return m_pos; }

    // Horizontal when |Delta.x| > |Delta.y|, else Vertical (a tie is Vertical).
    SwipeAxis Axis() const;
    // +1 rightwards or downwards, -1 leftwards or upwards, 0 for no movement. Screen y grows
    // upwards, so a vertical direction is the negated sign of Delta.y.
    int Direction() const;

private:
    Platform::Vec2 m_delta;
    Platform::Vec2 m_pos;
};

}  // namespace Tamsel::UI
