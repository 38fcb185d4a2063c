/*
 * Puts the UI component types into the given registry, the screen manager, screens and navigators
 * included, so that scene data can create them by type name.
 */
#include "ui/UiFrameworkComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/CScreen.h"
#include "ui/CScreenManager.h"
#include "ui/ScreenNavigator.h"
#include "ui/UIDraggable.h"
#include "ui/UIMask.h"
#include "ui/UIScrollable.h"

namespace Tamsel::UI {

void RegisterUiFrameworkComponents(Platform::ComponentRegistry& registry) {
    registry.Add<UIScrollable>();
    registry.Add<UIDraggable>();
    registry.Add<UIMask>();
    registry.Add<CScreenManager>();
    registry.Add<CScreen>();
    registry.Add<ScreenNavigator>();
}

}  // namespace Tamsel::UI
