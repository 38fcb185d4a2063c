/*
 * Registers both promotion component types in one call; the manager switches itself off when it
 * finds no persister.
 */
#include "crosspromo/CrossPromoComponents.h"

#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "platform/scene/ComponentRegistry.h"

namespace CrossPromo {

void RegisterCrossPromoComponents(Platform::ComponentRegistry& registry) {
    registry.Add<CrossPromoManager>();
    registry.Add<CrossPromoPersister>();
}

}  // namespace CrossPromo
