#pragma once
// The one traversal of the interface that drawing and hit-testing share: root canvases in draw
// order, each depth-first in pre-order (later siblings on top), through active objects only,
// carrying what the ancestors impose on a graphic: the intersected mask rectangle, the product of
// the group alphas, whether every group lets raycasts through and is interactable.
#include "platform/os/Types.h"

#include <functional>

namespace Platform {

class Graphic;
class Canvas;

struct WalkState {
    bool clipped = false;
    RectF clip;                 // screen rectangle, when clipped (may be empty)
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

class CanvasWalker {
public:
    using Visit = std::function<void(Graphic&, const WalkState&)>;
    // Every active, enabled graphic under every active root canvas, bottom first.
    static void Walk(const Visit& visit);
    static void WalkCanvas(Canvas& canvas, const Visit& visit);
};

}  // namespace Platform
