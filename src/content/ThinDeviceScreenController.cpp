/*
 * Decides whether a screen counts as tall and, if so, rearranges the colouring screen once at
 * scene init. The decoration screen's controller uses the same static test, so a change to the
 * limit affects both. The objects come from the fields bound in Describe.
 */
#include "content/ThinDeviceScreenController.h"

#include "content/ThinLayout.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ThinDeviceScreenController::Describe(Platform::TypeBuilder<ThinDeviceScreenController>& t) {
    t.Field("m_buttonHome", &ThinDeviceScreenController::m_buttonHome);
    t.Field("m_buttonUndo", &ThinDeviceScreenController::m_buttonUndo);
    t.Field("m_buttonBG", &ThinDeviceScreenController::m_buttonBG);
    t.Field("m_buttonTrash", &ThinDeviceScreenController::m_buttonTrash);
    t.Field("m_selectTexture", &ThinDeviceScreenController::m_selectTexture);
    t.Field("m_selectTextureMask", &ThinDeviceScreenController::m_selectTextureMask);
    t.Field("m_colorNext", &ThinDeviceScreenController::m_colorNext);
    t.Field("m_colorPrev", &ThinDeviceScreenController::m_colorPrev);
    t.Field("m_colorSelector", &ThinDeviceScreenController::m_colorSelector);
    t.Field("m_mainImage", &ThinDeviceScreenController::m_mainImage);
    t.Field("m_mainImageBG", &ThinDeviceScreenController::m_mainImageBG);
    t.Field("m_screen", &ThinDeviceScreenController::m_screen);
}

bool ThinDeviceScreenController::IsTallScreen() {
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    // The width is tested first so that a width of zero gives false instead of a division by zero.
    // 1080 x 2400 gives 2.22 and is tall; 1080 x 2340 gives 2.17 and is not.
    return screen.x > 0.0f && screen.y / screen.x > kTallRatio;
}

void ThinDeviceScreenController::InitSceneController(Tamsel::Core::ISceneStarter&) {
    if (!IsTallScreen()) return;
    ThinLayout::SetX(m_buttonUndo, 148.0f);
    ThinLayout::SetX(m_buttonBG, 6.0f);
    ThinLayout::SetX(m_buttonTrash, -135.0f);
    ThinLayout::SetX(m_selectTexture, -171.0f);
    ThinLayout::SetX(m_selectTextureMask, -52.0f);
    ThinLayout::SetX(m_colorNext, 203.0f);
    ThinLayout::SetX(m_colorPrev, -86.0f);
    // Rect is called directly here, so the null test that SetX makes for the others has to come
    // first.
    if (m_colorSelector) {
        m_colorSelector->Rect().SetLocalScale(Platform::Vec2{0.8f, 0.8f});
        ThinLayout::SetX(m_colorSelector, 62.0f);
    }
    ThinLayout::FitWidth(m_mainImage, m_mainImageBG, m_screen);
}

}  // namespace Fernlark::Coloring
