#pragma once
// Hit-testing: the topmost graphic under a screen point that catches pointers — active and
// enabled, `raycastTarget` set, its rectangle containing the point, the point inside every mask
// above it, and no group above it with `blocksRaycasts` off. Topmost = last in draw order
// (canvases by sort order, later siblings on top). The search runs topmost first and stops at the
// first hit, skipping subtrees that a group or a mask takes out of hit-testing.
#include "platform/os/Types.h"

namespace Platform {

class Graphic;

class Raycaster {
public:
    static Graphic* RaycastTopmost(Vec2 screen);
};

}  // namespace Platform
