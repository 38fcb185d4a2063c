/*
 * Adds SceneLink to the given registry, so that files can name it as a component.
 */
#include "platform/scene/SceneComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLink.h"

namespace Platform {

void RegisterSceneComponents(ComponentRegistry& registry) { registry.Add<SceneLink>(); }

}  // namespace Platform
