#pragma once
// Registers the component types of the pretend-play framework.
namespace Platform {
class ComponentRegistry;
}

namespace Tamsel::Pretend {

void RegisterPretendComponents(Platform::ComponentRegistry& registry);

}  // namespace Tamsel::Pretend
