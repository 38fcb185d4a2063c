/*
 * Visits the enabled graphics of the active canvases, handing each the clip, alpha and input flags
 * gathered on the way down. Walk takes the canvases in draw order and WalkNode recurses through
 * each tree.
 */
#include "platform/ui/CanvasWalker.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace Platform {
namespace {

// The state is passed by value, so what a node adds reaches its own graphics and its descendants
// but not its siblings.
void WalkNode(SceneObject& o, WalkState state, const CanvasWalker::Visit& visit) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    // Groups and masks are gathered before the graphics are visited, so they affect graphics on
    // the same object whatever the component order. Alphas multiply: 0.5 inside 0.5 gives 0.25.
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            state.alpha *= g->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
            state.interactable = state.interactable && g->Interactable();
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            const RectF r = m->ScreenRect();
            state.clip = state.clipped ? RectF::Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i)); g && g->Enabled()) visit(*g, state);
    for (int i = 0; i < o.ChildCount(); ++i) WalkNode(*o.Child(i), state, visit);
}

}  // namespace

void CanvasWalker::Walk(const Visit& visit) {
    for (Canvas* c : Canvas::RootCanvases()) WalkCanvas(*c, visit);
}

void CanvasWalker::WalkCanvas(Canvas& canvas, const Visit& visit) {
    // Inactive ancestors hide the canvas; RootCanvases only returns canvases reached through
    // active objects, and a canvas object itself must be active.
    if (!canvas.GetSceneObject().ActiveInHierarchy()) return;
    WalkNode(canvas.GetSceneObject(), WalkState{}, visit);
}

}  // namespace Platform
