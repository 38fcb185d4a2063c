/*
 * Hands the content library's component types to a registry that the caller owns, so the includes
 * and the calls below have to be kept in step.
 */
#include "content/ContentComponents.h"

#include "content/ButtonPressMenu.h"
#include "content/ClipLooper.h"
#include "content/ColoringLevelPersister.h"
#include "content/ColoringBookCombo.h"
#include "content/ColoringBookSingle.h"
#include "content/ColoringLevelSelectSystem.h"
#include "content/ColoringThumb.h"
#include "content/LoadingView.h"
#include "content/PressIndicator.h"
#include "content/ScrollController.h"
#include "content/LoadResourcesController.h"
#include "content/MenuLogoSize.h"
#include "content/ThinDeviceDecorScreenController.h"
#include "content/ThinDeviceScreenController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Fernlark::Coloring {

// Keeps no state of its own. A new component type of this library needs its include above and an
// Add line here, since this function passes on just the types it names.
void RegisterContentComponents(Platform::ComponentRegistry& registry) {
    registry.Add<ColoringLevelPersister>();
    registry.Add<ColoringLevelSelectSystem>();
    registry.Add<ButtonPressMenu>();
    registry.Add<ClipLooper>();
    registry.Add<MenuLogoSize>();
    registry.Add<ThinDeviceScreenController>();
    registry.Add<ThinDeviceDecorScreenController>();
    registry.Add<LoadResourcesController>();
    registry.Add<ScrollController>();
    registry.Add<PressIndicator>();
    registry.Add<LoadingView>();
    registry.Add<ColoringThumb>();
    registry.Add<ColoringBookCombo>();
    registry.Add<ColoringBookSingle>();
}

}  // namespace Fernlark::Coloring
