/*
 * Adds the component types of the rate prompt, the parental gate and the privacy policy to the
 * registry the caller passes in. Nothing here registers itself: the types are known only after
 * RegisterPromptsComponents has been called with that registry.
 */
#include "prompts/PromptsComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "prompts/ParentalGate.h"
#include "prompts/ParentalGateButton.h"
#include "prompts/PrivacyPolicyManager.h"
#include "prompts/PrivacyPolicyPersister.h"
#include "prompts/RateGameManager.h"
#include "prompts/RatePersister.h"

namespace Fernlark::Prompts {

void RegisterPromptsComponents(Platform::ComponentRegistry& registry) {
    registry.Add<RateGameSystem::RateGameManager>();
    registry.Add<RateGameSystem::RatePersister>();
    registry.Add<ParentalGate>();
    registry.Add<ParentalGateButton>();
    registry.Add<PrivacyPolicy::PrivacyPolicyManager>();
    registry.Add<PrivacyPolicy::PrivacyPolicyPersister>();
}

}  // namespace Fernlark::Prompts
