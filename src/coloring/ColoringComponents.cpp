#include "coloring/ColoringComponents.h"

#include "coloring/ColoringMenu.h"
#include "coloring/ColoringPersister.h"
#include "coloring/ColoringSceneController.h"
#include "coloring/ColoringSystem.h"
#include "coloring/GrownUpsCorner.h"
#include "platform/scene/ComponentRegistry.h"

namespace Fernlark::Coloring {

void RegisterColoringComponents(Platform::ComponentRegistry& registry) {
    registry.Add<ColoringSystem>();
    registry.Add<ColoringPersister>();
    registry.Add<ColoringMenu>();
    registry.Add<GrownUpsCorner>();
    registry.Add<ColoringSceneController>();
}

}  // namespace Fernlark::Coloring
