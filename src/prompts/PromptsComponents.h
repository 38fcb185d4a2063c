#pragma once
// Registers the component types of the prompts library: RateGameManager and RatePersister.
namespace Platform {
class ComponentRegistry;
}

namespace Fernlark::Prompts {

void RegisterPromptsComponents(Platform::ComponentRegistry& registry);

}  // namespace Fernlark::Prompts
