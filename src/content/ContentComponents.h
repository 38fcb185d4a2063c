#pragma once
// Registers the component types of the content library (catalogue, downloads, book views).
namespace Platform {
class ComponentRegistry;
}

namespace Fernlark::Coloring {

void RegisterContentComponents(Platform::ComponentRegistry& registry);

}  // namespace Fernlark::Coloring
