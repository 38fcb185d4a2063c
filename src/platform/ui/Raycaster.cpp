#include "platform/ui/Raycaster.h"

#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"

namespace Platform {

Graphic* Raycaster::RaycastTopmost(Vec2 screen) {
    Graphic* top = nullptr;
    CanvasWalker::Walk([&](Graphic& g, const WalkState& s) {
        if (!g.RaycastTarget() || !s.blocksRaycasts) return;
        if (s.clipped && !s.clip.Contains(screen)) return;
        if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return;
        if (g.HitTest(screen)) top = &g;   // later in draw order = on top
    });
    return top;
}

}  // namespace Platform
