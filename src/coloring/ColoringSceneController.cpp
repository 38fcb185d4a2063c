/*
 * Picks one layout adjustment when the scene starts: shrink the main group, make room for the
 * black bar, or change nothing. All of it happens in StartSceneController, so a later change of
 * screen size is not followed.
 */
#include "coloring/ColoringSceneController.h"

#include "platform/scene/ElementRect.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ColoringSceneController::Describe(Platform::TypeBuilder<ColoringSceneController>& t) {
    t.Field("m_expandForIpad", &ColoringSceneController::m_expandForIpad);
    t.Field("m_gameMainGroup", &ColoringSceneController::m_gameMainGroup);
    t.Field("m_blackTop", &ColoringSceneController::m_blackTop);
    t.Field("m_topUIGroup", &ColoringSceneController::m_topUIGroup);
}

void ColoringSceneController::InitSceneController(Tamsel::Core::ISceneStarter&) {}

void ColoringSceneController::StartSceneController(Tamsel::Core::ISceneStarter&) {
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    // Guards the division below against a screen that has no width yet.
    if (screen.x <= 0.0f) return;
    // A 1200 x 1600 screen has ratio 1.33 and counts as squat. Without m_expandForIpad such a
    // screen still goes on to the width test.
    if (screen.y / screen.x <= kSquatRatio && m_expandForIpad) {
        if (m_gameMainGroup) m_gameMainGroup->Rect().SetLocalScale(Platform::Vec2{0.8f, 0.8f});
        return;
    }
    if (m_gameMainGroup && m_gameMainGroup->Rect().Size().x < kNarrowWidth) {
        if (m_blackTop) m_blackTop->SetActive(true);
        if (m_topUIGroup && m_blackTop) {
            Platform::ElementRect& top = m_topUIGroup->Rect();
            // The shift is relative to the current position, so running this twice would move the
            // buttons down twice.
            top.SetAnchoredPosition(top.AnchoredPosition() - Platform::Vec2{0.0f, m_blackTop->Rect().Size().y});
        }
    }
}

void ColoringSceneController::UpdateSceneController(float) {}

}  // namespace Fernlark::Coloring
