#pragma once
// Registers the component types of the content library (catalogue, downloads, book views,
// the level selection, menu layout helpers).
namespace Platform {
class ComponentRegistry;
}

namespace Fernlark::Coloring {

void RegisterContentComponents(Platform::ComponentRegistry& registry);

}  // namespace Fernlark::Coloring
