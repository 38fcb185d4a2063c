#pragma once
// Creates the game controller's component controllers, in the order every loop over them runs:
// collision, ground, destruction, layers, drawing.
#include "pretend/IComponentController.h"

#include <memory>
#include <vector>

namespace Tamsel::Pretend {

class PtdGameController;

void AddComponentControllers(PtdGameController& game, std::vector<std::unique_ptr<IComponentController>>& out);

}  // namespace Tamsel::Pretend
