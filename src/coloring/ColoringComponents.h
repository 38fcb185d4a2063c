#pragma once
// Registers the component types of the colouring library.
namespace Platform {
class ComponentRegistry;
}

namespace Fernlark::Coloring {

void RegisterColoringComponents(Platform::ComponentRegistry& registry);

}  // namespace Fernlark::Coloring
