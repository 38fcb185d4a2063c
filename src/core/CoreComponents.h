#pragma once
// Registers the component types of the core library: TamselEngine and SceneStarter.
namespace Platform {
class ComponentRegistry;
}

namespace Tamsel::Core {

void RegisterCoreComponents(Platform::ComponentRegistry& registry);

}  // namespace Tamsel::Core
