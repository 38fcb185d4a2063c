/*
 * Fills the list with one new controller of each kind, owned by that list.
 */
#include "pretend/ComponentControllers.h"

#include "pretend/PtdCollisionController.h"
#include "pretend/PtdDestructionController.h"
#include "pretend/PtdDrawingController.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdGroundController.h"
#include "pretend/PtdLayerController.h"

namespace Tamsel::Pretend {

void AddComponentControllers(PtdGameController& game, std::vector<std::unique_ptr<IComponentController>>& out) {
    out.push_back(std::make_unique<PtdCollisionController>(game));
    out.push_back(std::make_unique<PtdGroundController>(game));
    out.push_back(std::make_unique<PtdDestructionController>(game));
    // LayerGroup() is read here, once, so the game must have its layer group ready before this
    // call; the drawing controller needs nothing from the game.
    out.push_back(std::make_unique<PtdLayerController>(game.LayerGroup()));
    out.push_back(std::make_unique<PtdDrawingController>());
}

}  // namespace Tamsel::Pretend
