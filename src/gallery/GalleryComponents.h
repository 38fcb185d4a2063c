#pragma once
// Registers the in-app gallery's component types.
namespace Platform {
class ComponentRegistry;
}

namespace Tamsel::InGameGallery {

void RegisterGalleryComponents(Platform::ComponentRegistry& registry);

}  // namespace Tamsel::InGameGallery
