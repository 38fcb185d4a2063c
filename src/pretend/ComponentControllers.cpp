#include "pretend/ComponentControllers.h"

#include "pretend/PtdGameController.h"

namespace Tamsel::Pretend {

void AddComponentControllers(PtdGameController&, std::vector<std::unique_ptr<IComponentController>>&) {}

}  // namespace Tamsel::Pretend
