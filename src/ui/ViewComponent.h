#pragma once
// The scene components that a CScreenManager sets up: screens (CScreen) and navigators
// (ScreenNavigator).
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "ui/IViewComponent.h"

namespace Tamsel::UI {

class ViewComponent : public Platform::Component, public IViewComponent {
    FERN_COMPONENT(ViewComponent)
};

}  // namespace Tamsel::UI
