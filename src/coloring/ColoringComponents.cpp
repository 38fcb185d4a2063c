/*
 * Lists the component classes of the colouring library for the scene's registry. Add is a template
 * that takes the class itself, so the full header of each one is included above rather than a
 * forward declaration.
 */
#include "coloring/ColoringComponents.h"

#include "coloring/BackgroundCover.h"
#include "coloring/ColorPick.h"
#include "coloring/ColorSelectionData.h"
#include "coloring/ColoringCanvasMoveController.h"
#include "coloring/ColoringCanvasZoomController.h"
#include "coloring/ColoringGameController.h"
#include "coloring/ColoringLevel.h"
#include "coloring/ColoringObject.h"
#include "coloring/ColoringPickerController.h"
#include "coloring/ColoringPinchDebug.h"
#include "coloring/ColoringStickerController.h"
#include "coloring/ColoringUIController.h"
#include "coloring/ScreenShapePlacement.h"
#include "coloring/TexturePickerController.h"
#include "coloring/ColoringMenu.h"
#include "coloring/ContainScale.h"
#include "coloring/ColoringPersister.h"
#include "coloring/ColoringSceneController.h"
#include "coloring/ColoringSystem.h"
#include "coloring/GrownUpsCorner.h"
#include "platform/scene/ComponentRegistry.h"

namespace Fernlark::Coloring {

// Only classes derived from Component belong here. Plain helpers such as ButtonTouchTween and
// ColoringCanvasSizeData are created directly by their owners, and the record ColorSelectionPage
// is reached through the field table of ColorSelectionData, so none of them has a line. The
// registry is used only during the call; no reference to it is kept here.
void RegisterColoringComponents(Platform::ComponentRegistry& registry) {
    registry.Add<ColoringSystem>();
    registry.Add<ColoringPersister>();
    registry.Add<ColoringMenu>();
    registry.Add<GrownUpsCorner>();
    registry.Add<ColoringSceneController>();
    registry.Add<ContainScale>();
    registry.Add<BackgroundCover>();
    registry.Add<ColorPick>();
    registry.Add<ColorSelectionData>();
    registry.Add<ColoringCanvasMoveController>();
    registry.Add<ColoringCanvasZoomController>();
    registry.Add<ColoringGameController>();
    registry.Add<ColoringLevel>();
    registry.Add<ColoringObject>();
    registry.Add<ColoringPickerController>();
    registry.Add<ColoringPinchDebug>();
    registry.Add<ColoringStickerController>();
    registry.Add<ColoringUIController>();
    registry.Add<ScreenShapePlacement>();
    registry.Add<TexturePickerController>();
}

}  // namespace Fernlark::Coloring
