#include "platform/ui/Raycaster.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace Platform {
namespace {

// Topmost first: the reverse of the draw order (later siblings and their subtrees, then the
// object's own graphics, last component first). The first hit ends the search. A subtree is
// skipped whole when a group in it lets raycasts through or a mask in it excludes the point, so
// the cost grows with what could be hit, not with everything drawn.
Graphic* HitNode(SceneObject& o, Vec2 screen) {
    if (!o.ActiveSelf() || o.IsDestroying()) return nullptr;
    const int count = o.ComponentCount();
    for (int i = 0; i < count; ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled() || dynamic_cast<Graphic*>(c)) continue;   // most components are graphics
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (!g->BlocksRaycasts()) return nullptr;
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            const RectF r = m->ScreenRect();
            if (r.width <= 0 || r.height <= 0 || !r.Contains(screen)) return nullptr;
        }
    }
    for (int i = o.ChildCount(); i-- > 0;)
        if (Graphic* hit = HitNode(*o.Child(i), screen)) return hit;
    for (int i = count; i-- > 0;)
        if (auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i)); g && g->Enabled() && g->RaycastTarget() && g->HitTest(screen))
            return g;
    return nullptr;
}

}  // namespace

Graphic* Raycaster::RaycastTopmost(Vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject& o = (*it)->GetSceneObject();
        if (!o.ActiveInHierarchy()) continue;
        if (Graphic* hit = HitNode(o, screen)) return hit;
    }
    return nullptr;
}

}  // namespace Platform
