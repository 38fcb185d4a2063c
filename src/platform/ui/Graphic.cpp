/*
 * Exposes the tint and raycast switch as named fields and answers hit tests from the element's own
 * rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::m_color);
    t.Field("raycastTarget", &Graphic::m_raycastTarget);
}

bool Graphic::HitTest(Vec2 screen) const { return GetSceneObject().Rect().ContainsScreenPoint(screen); }

}  // namespace Platform
