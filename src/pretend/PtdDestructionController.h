#pragma once
// Brings destroyed objects back through their IRespawnable: first every component of the object
// is re-initialised (Reinit), then the respawn runs until it reports done; the object is then no
// longer destroyed and is reported processed. An object without a respawnable stays destroyed.
#include "pretend/IComponentController.h"

#include <vector>

namespace Tamsel::Pretend {

class IGameController;
class IRespawnable;

class PtdDestructionController : public IComponentController {
public:
    explicit PtdDestructionController(IGameController& gameController) : m_gameController(gameController) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject&) override {}
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent&) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

private:
    IGameController& m_gameController;
    std::vector<IRespawnable*> m_destroyables;
};

}  // namespace Tamsel::Pretend
