#include "pretend/PretendComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "pretend/ExitConfirmation.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdPersister.h"
#include "pretend/PtdSystem.h"

namespace Tamsel::Pretend {

void RegisterPretendComponents(Platform::ComponentRegistry& registry) {
    registry.Add<PtdObject>();
    registry.Add<PtdGameController>();
    registry.Add<PtdPersister>();
    registry.Add<PtdSystem>();
    registry.Add<ExitConfirmation>();
}

}  // namespace Tamsel::Pretend
