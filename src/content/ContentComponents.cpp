#include "content/ContentComponents.h"

#include "content/ColoringLevelPersister.h"
#include "content/ColoringLevelSelectSystem.h"
#include "content/LoadResourcesController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Fernlark::Coloring {

void RegisterContentComponents(Platform::ComponentRegistry& registry) {
    registry.Add<ColoringLevelPersister>();
    registry.Add<ColoringLevelSelectSystem>();
    registry.Add<LoadResourcesController>();
}

}  // namespace Fernlark::Coloring
