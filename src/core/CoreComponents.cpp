#include "core/CoreComponents.h"

#include "core/SceneStarter.h"
#include "core/TamselEngine.h"
#include "platform/scene/ComponentRegistry.h"

namespace Tamsel::Core {

void RegisterCoreComponents(Platform::ComponentRegistry& registry) {
    registry.Add<TamselEngine>();
    registry.Add<SceneStarter>();
}

}  // namespace Tamsel::Core
