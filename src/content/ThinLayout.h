#pragma once
// Small layout steps shared by the tall-screen controllers.
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring::ThinLayout {

// Sets the anchored x position (nothing for a missing object).
inline void SetX(Platform::SceneObject* object, float x) {
    if (!object) return;
    Platform::ElementRect& rect = object->Rect();
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

// Scales `image` uniformly to the width of `screen`, and `background` the same.
inline void FitWidth(Platform::SceneObject* image, Platform::SceneObject* background, Platform::SceneObject* screen) {
    if (!image || !screen) return;
    const float width = image->Rect().Size().x;
    if (width <= 0.0f) return;
    const float scale = screen->Rect().Size().x / width;
    image->Rect().SetLocalScale(Platform::Vec2{scale, scale});
    if (background) background->Rect().SetLocalScale(Platform::Vec2{scale, scale});
}

}  // namespace Fernlark::Coloring::ThinLayout
