/*
 * Resolves object paths and canvas positions against the scene roots as they are at the moment of
 * the call. Nothing is cached, so results follow scene loads, and a returned pointer should be
 * looked up again rather than kept. LayoutToScreen and PixelsPerUnit both start from RootCanvas,
 * which keeps positions and distances on the same canvas.
 */
#include "SceneProbe.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include <cmath>

namespace Fernlark::Runner {
namespace {

using Platform::SceneObject;

bool HasComponentNamed(const SceneObject& o, std::string_view type) {
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (o.ComponentAt(i)->GetTypeInfo().name == type) return true;
    return false;
}

// Scene roots before surviving ones: a script names what the current scene shows.
std::vector<SceneObject*> RootsSceneFirst() {
    std::vector<SceneObject*> scene, surviving;
    for (SceneObject* r : Platform::SceneManager::Instance().Roots())
        (r->SurvivesSceneLoads() ? surviving : scene).push_back(r);
    // Each group keeps the order Roots() gave it.
    scene.insert(scene.end(), surviving.begin(), surviving.end());
    return scene;
}

}  // namespace

SceneObject* SceneProbe::FindActive(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // "Canvas/Panel/Play" gives the root name "Canvas" and the rest "Panel/Play". Without a slash
    // the whole path is the root name, and the root itself is the result.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (SceneObject* root : RootsSceneFirst()) {
        if (root->Name() != rootName || root->IsDestroying()) continue;
        SceneObject* found = rest.empty() ? root : root->FindByPath(rest);
        // A miss goes on to the next root, so several roots may share a name and the first with a
        // usable object wins.
        if (found && found->ActiveInHierarchy() && !found->IsDestroying()) return found;
    }
    return nullptr;
}

std::optional<Platform::Vec2> SceneProbe::ScreenCentre(std::string_view path) {
    SceneObject* o = FindActive(path);
    if (!o) return std::nullopt;
    const auto corners = o->Rect().WorldCorners();
    Platform::Vec2 sum;
    for (const auto& c : corners) sum += c;
    // A quarter of the sum of the four corners is the centre, also when the rectangle is rotated.
    return sum * 0.25f;
}

SceneObject* SceneProbe::RootCanvas() {
    SceneObject* firstActive = nullptr;
    for (SceneObject* root : Platform::SceneManager::Instance().Roots()) {
        if (root->SurvivesSceneLoads() || !root->ActiveInHierarchy() || root->IsDestroying()) continue;
        // A canvas wins at once, even if an active root without one came earlier.
        if (HasComponentNamed(*root, "Canvas")) return root;
        if (!firstActive) firstActive = root;
    }
    return firstActive;
}

std::optional<Platform::Vec2> SceneProbe::LayoutToScreen(Platform::Vec2 layout) {
    SceneObject* canvas = RootCanvas();
    if (!canvas) return std::nullopt;
    const auto& rect = canvas->Rect();
    // With a size of 1080 x 1920 and a pivot of (0.5, 0.5), the layout point (540, 960) becomes
    // the local point (0, 0).
    const Platform::Vec2 size = rect.Size();
    const Platform::Vec2 pivot = rect.Pivot();
    // Local space has its origin at the pivot; layout units start at the bottom-left corner.
    return rect.LocalToScreen({layout.x - size.x * pivot.x, layout.y - size.y * pivot.y});
}

float SceneProbe::PixelsPerUnit() {
    SceneObject* canvas = RootCanvas();
    if (!canvas) return 1.0f;
    // The absolute value keeps a mirrored canvas from giving a negative factor, and a zero scale
    // falls back to 1.
    const float s = std::fabs(canvas->Rect().LossyScale().x);
    return s > 0.0f ? s : 1.0f;
}

}  // namespace Fernlark::Runner
