/*
 * Adapts a scene's layout once, when the controller is initialised, from the screen's height
 * divided by its width; each scene reference is optional and skipped when null.
 */
#include "pretend/PtdScreenController.h"

#include "platform/scene/ElementRect.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Mask.h"

namespace Tamsel::Pretend {

void PtdScreenController::Describe(Platform::TypeBuilder<PtdScreenController>& t) {
    t.Field("m_mainScaler", &PtdScreenController::m_mainScaler);
    t.Field("m_screenModeIphoneX", &PtdScreenController::m_screenModeIphoneX);
    t.Field("m_mainMask", &PtdScreenController::m_mainMask);
    t.Field("m_gameMainGroup", &PtdScreenController::m_gameMainGroup);
}

void PtdScreenController::InitSceneController(Core::ISceneStarter&) {
    if (m_mainMask) m_mainMask->SetEnabled(true);
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    // A width of zero leaves before the division. A 1536 by 2048 screen gives 1.33 and is adapted,
    // 1080 by 1920 gives 1.78 and is not.
    if (screen.x <= 0.0f || screen.y / screen.x > WideRatio) return;
    if (m_mainScaler) m_mainScaler->SetMatchMode(m_screenModeIphoneX);
    if (m_gameMainGroup) m_gameMainGroup->Rect().SetLocalScale(Platform::Vec2{1.11f, 1.0f});
}

}  // namespace Tamsel::Pretend
