#include "content/ContentComponents.h"

#include "content/ColoringLevelPersister.h"
#include "platform/scene/ComponentRegistry.h"

namespace Fernlark::Coloring {

void RegisterContentComponents(Platform::ComponentRegistry& registry) {
    registry.Add<ColoringLevelPersister>();
}

}  // namespace Fernlark::Coloring
