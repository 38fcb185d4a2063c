/*
 * Adds the pretend-play component types to a scene component registry, one Add call per type, and
 * does nothing else. The registry is borrowed for the length of the call and no reference to it is
 * kept. The shared bases PtdComponentBase and PtdComponentActive are not in the list, while
 * PtdDraggable is, although PtdDragDrop derives from it.
 */
#include "pretend/PretendComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "pretend/ExitConfirmation.h"
#include "pretend/PtdAttachable.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdDragDrop.h"
#include "pretend/PtdDragStay.h"
#include "pretend/PtdMovable.h"
#include "pretend/PtdScreenController.h"
#include "pretend/PtdScrollable.h"
#include "pretend/PtdDraggable.h"
#include "pretend/PtdPressable.h"
#include "pretend/PtdStickable.h"
#include "pretend/PtdTappable.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdDestroyer.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdGravityable.h"
#include "pretend/PtdGroundable.h"
#include "pretend/PtdLayerable.h"
#include "pretend/PtdRenderer.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdPersister.h"
#include "pretend/PtdSystem.h"

namespace Tamsel::Pretend {

// Each type is named by its template argument, so its header has to be included above: a new
// component needs both the include and an Add line here.
void RegisterPretendComponents(Platform::ComponentRegistry& registry) {
    registry.Add<PtdObject>();
    registry.Add<PtdGameController>();
    registry.Add<PtdPersister>();
    registry.Add<PtdSystem>();
    registry.Add<ExitConfirmation>();
    registry.Add<PtdCollider>();
    registry.Add<PtdGravityable>();
    registry.Add<PtdGroundable>();
    registry.Add<PtdLayerable>();
    registry.Add<PtdDestroyer>();
    registry.Add<PtdCanvas>();
    registry.Add<PtdDrawer>();
    registry.Add<PtdRenderer>();
    registry.Add<PtdTappable>();
    registry.Add<PtdPressable>();
    registry.Add<PtdDraggable>();
    registry.Add<PtdDragDrop>();
    registry.Add<PtdStickable>();
    registry.Add<PtdAttachable>();
    registry.Add<PtdDragStay>();
    registry.Add<PtdScrollable>();
    registry.Add<PtdMovable>();
    registry.Add<PtdScreenController>();
}

}  // namespace Tamsel::Pretend
