#pragma once
// A rectangular clipping mask: while enabled, the drawing and the hit-testing of everything in
// its object's subtree are cut to the axis-aligned screen bounds of its rectangle. Nested masks
// intersect.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Platform {

class Mask : public Component {
    FERN_COMPONENT(Mask)
public:
    // The screen rectangle this mask clips to.
    RectF ScreenRect() const;
};

}  // namespace Platform
