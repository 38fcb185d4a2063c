#pragma once
// Registers the component types of the scene library (SceneLink) by name.
#include "platform/scene/ComponentRegistry.h"

namespace Platform {

void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace Platform
