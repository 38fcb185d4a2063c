/*
 * Compares the widths of the two rectangles at initialisation and scales the logo if it is the
 * wider; the update step is empty, so later size changes are not followed.
 */
#include "content/MenuLogoSize.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void MenuLogoSize::Describe(Platform::TypeBuilder<MenuLogoSize>& t) {
    t.Field("m_screen", &MenuLogoSize::m_screen);
    t.Field("m_logo", &MenuLogoSize::m_logo);
}

void MenuLogoSize::InitSceneController(Tamsel::Core::ISceneStarter&) {
    if (!m_screen || !m_logo) return;
    if (m_logo->Rect().Size().x > m_screen->Rect().Size().x)
        m_logo->Rect().SetLocalScale(Platform::Vec2{kNarrowScale, kNarrowScale});
}

}  // namespace Fernlark::Coloring
