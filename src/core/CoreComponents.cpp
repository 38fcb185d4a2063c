/*
 * Adds four component types to the registry the caller passes in, the game persisters and the app
 * permission controller among them.
 */
#include "core/CoreComponents.h"

#include "core/AppPermissionController.h"
#include "core/GamePersisters.h"
#include "core/SceneStarter.h"
#include "core/TamselEngine.h"
#include "platform/scene/ComponentRegistry.h"

namespace Tamsel::Core {

void RegisterCoreComponents(Platform::ComponentRegistry& registry) {
    registry.Add<TamselEngine>();
    registry.Add<SceneStarter>();
    registry.Add<Tamsel::Serialization::GamePersisters>();
    registry.Add<Tamsel::AppPermission::AppPermissionController>();
}

}  // namespace Tamsel::Core
