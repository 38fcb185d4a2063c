#include "platform/ui/DrawListBuilder.h"

#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"

namespace Platform {

DrawList DrawListBuilder::Build() {
    DrawList list;
    BuildInto(list);
    return list;
}

void DrawListBuilder::BuildInto(DrawList& list) {
    CanvasWalker::Walk([&list](Graphic& g, const WalkState& s) {
        // A mask that clips to nothing hides the graphic entirely.
        if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return;
        Color tint = g.GetColor();
        tint.a *= s.alpha;
        if (tint.a <= 0.0f) return;
        list.SetClip(s.clipped, s.clip);
        try {
            g.Populate(list, tint);
        } catch (...) {
            // The message is built only when needed: this runs for every graphic every frame.
            ExceptionBoundary::LogCurrent(g.GetTypeInfo().name + ".Populate (" + g.GetSceneObject().Path() + ")");
        }
    });
    list.SetClip(false, {});
}

}  // namespace Platform
