/*
 * Finds the root canvases by walking down from the scene roots, sorts them, and fits each one's
 * rectangle to the screen. LayoutAll gathers the list afresh on every call, so no registry has to
 * be kept in step with the scene. Layout takes its factor from an enabled CanvasScaler on the same
 * object, stores it for ScaleFactor() and writes size, scale and position into the object's
 * ElementRect.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

Canvas* EnabledCanvasOn(const SceneObject& o) {
    for (Canvas* c : o.GetComponents<Canvas>())
        if (c->Enabled()) return c;
    return nullptr;
}

// Root canvases below `o` (active objects only); nested canvases belong to their root.
void Collect(SceneObject& o, std::vector<Canvas*>& out) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    // A disabled canvas does not stop the descent, so an enabled canvas beneath it is collected as
    // a root; IsRootCanvas skips disabled ancestors in the same way.
    if (Canvas* c = EnabledCanvasOn(o)) {
        out.push_back(c);
        return;
    }
    for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::m_sortOrder); }

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (EnabledCanvasOn(*o)) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (SceneObject* root : SceneManager::Instance().Roots()) Collect(*root, out);
    // Equal sort orders keep the roots' order (surviving roots first, then the scene's).
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->m_sortOrder < b->m_sortOrder; });
    return out;
}

void Canvas::LayoutAll(Vec2 screenPixels) {
    for (Canvas* c : RootCanvases()) c->Layout(screenPixels);
}

void Canvas::OnEnable() {
    if (IsRootCanvas()) Layout(ElementRect::ScreenSize());
}

void Canvas::Layout(Vec2 screen) {
    float factor = 1.0f;
    if (const CanvasScaler* scaler = GetSceneObject().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        factor = scaler->ScaleFactorFor(screen);
    // The size below is divided by the factor, so NaN, infinity, zero and negative values are
    // replaced by 1 first.
    if (!std::isfinite(factor) || factor <= 0.0f) factor = 1.0f;
    m_scaleFactor = factor;

    ElementRect& rect = GetSceneObject().Rect();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // Size times scale gives the screen again: on 540 x 960 pixels with factor 0.5 the canvas is
    // 1080 x 1920 units, drawn at scale 0.5.
    rect.SetSizeDelta(screen / factor);
    rect.SetRotation(0.0f);
    const SceneObject* parent = GetSceneObject().Parent();
    if (!parent) {
        rect.SetLocalScale(Vec3{factor, factor, 1.0f});
        rect.SetAnchoredPosition(screen * 0.5f);
        return;
    }
    // Under a non-interface parent: cancel the parent's scale and place the pivot at the screen's
    // centre through the parent's transform.
    const Vec2 parentScale = parent->Rect().LossyScale();
    // For example, factor 2 under a parent scaled by 4 gives a local scale of 0.5. A zero parent
    // scale cannot be cancelled, so that axis takes the plain factor.
    rect.SetLocalScale(Vec3{parentScale.x != 0 ? factor / parentScale.x : factor,
                            parentScale.y != 0 ? factor / parentScale.y : factor, 1.0f});
    rect.SetWorldPosition(screen * 0.5f);
}

}  // namespace Platform
