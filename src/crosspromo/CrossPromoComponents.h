#pragma once
namespace Platform {
class ComponentRegistry;
}

namespace CrossPromo {

// Registers the promotion components with the scene loader.
void RegisterCrossPromoComponents(Platform::ComponentRegistry& registry);

}  // namespace CrossPromo
