/*
 * Adjusts the decoration screen once, in InitSceneController, and only when
 * ThinDeviceScreenController::IsTallScreen says the screen is tall; on other screens this code
 * leaves the objects where they are.
 */
#include "content/ThinDeviceDecorScreenController.h"

#include "content/ThinDeviceScreenController.h"
#include "content/ThinLayout.h"
#include "platform/scene/FieldTable.h"

namespace Fernlark::Coloring {

void ThinDeviceDecorScreenController::Describe(Platform::TypeBuilder<ThinDeviceDecorScreenController>& t) {
    t.Field("m_back", &ThinDeviceDecorScreenController::m_back);
    t.Field("m_home", &ThinDeviceDecorScreenController::m_home);
    t.Field("m_sticker", &ThinDeviceDecorScreenController::m_sticker);
    t.Field("m_emoji", &ThinDeviceDecorScreenController::m_emoji);
    t.Field("m_camera", &ThinDeviceDecorScreenController::m_camera);
    t.Field("m_mainImage", &ThinDeviceDecorScreenController::m_mainImage);
    t.Field("m_mainImageBG", &ThinDeviceDecorScreenController::m_mainImageBG);
    t.Field("m_screen", &ThinDeviceDecorScreenController::m_screen);
}

void ThinDeviceDecorScreenController::InitSceneController(Tamsel::Core::ISceneStarter&) {
    if (!ThinDeviceScreenController::IsTallScreen()) return;
    // SetX skips an unset object and keeps its y, so only the horizontal place changes.
    ThinLayout::SetX(m_back, 44.0f);
    ThinLayout::SetX(m_home, 132.0f);
    ThinLayout::SetX(m_sticker, -4.4f);
    ThinLayout::SetX(m_emoji, 94.0f);
    ThinLayout::SetX(m_camera, -47.0f);
    // The background takes the scale worked out from the image's width, not its own: an 800 wide
    // image on a 1000 wide screen gives 1.25 for both.
    ThinLayout::FitWidth(m_mainImage, m_mainImageBG, m_screen);
}

}  // namespace Fernlark::Coloring
