#include "prompts/PromptsComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "prompts/RateGameManager.h"
#include "prompts/RatePersister.h"

namespace Fernlark::Prompts {

void RegisterPromptsComponents(Platform::ComponentRegistry& registry) {
    registry.Add<RateGameSystem::RateGameManager>();
    registry.Add<RateGameSystem::RatePersister>();
}

}  // namespace Fernlark::Prompts
