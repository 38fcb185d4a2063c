#pragma once
// One child of a PtdMovable walking the path: it starts on the segment nearest to where it
// stands and follows the path, each segment taking 1 / speed seconds.
#include "core/CPathwayable.h"

#include <span>

namespace Platform {
class ElementRect;
}

namespace Tamsel::Pretend {

class MovableUnit {
public:
    MovableUnit(Platform::ElementRect& rect, std::span<const Platform::Vec2> points, float speed, bool shouldLoop);
    void Move(float dt);
    Platform::ElementRect& Rect() const { return *m_rect; }

private:
    Platform::ElementRect* m_rect;
    CPathwayable m_pathway;
    bool m_shouldLoop;
    bool m_ended = false;
};

}  // namespace Tamsel::Pretend
