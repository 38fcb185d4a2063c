#pragma once
// Registers the scene components of the UI framework: UIScrollable, UIDraggable, UIMask.
namespace Platform {
class ComponentRegistry;
}

namespace Tamsel::UI {

void RegisterUiFrameworkComponents(Platform::ComponentRegistry& registry);

}  // namespace Tamsel::UI
