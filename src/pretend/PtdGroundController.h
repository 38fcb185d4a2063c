#pragma once
// Steps the fall of dropped objects that carry an IGravityable, every frame: fall until a ground
// (or the bottom of the screen) is met, then the landing steps. Picking an object up
// (BeginInteraction) stops its fall; a collision or respawn reported by another controller
// ends it too.
#include "pretend/IComponentController.h"

#include <vector>

namespace Tamsel::Pretend {

class IGameController;
class IGravityable;
class IGroundable;

class PtdGroundController : public IComponentController {
public:
    explicit PtdGroundController(IGameController& controller) : m_controller(controller) {}

    void BeginInteraction(PtdObject& obj) override;
    void ProcessInteraction(PtdObject& obj) override;
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    const std::vector<IGravityable*>& Gravityables() const { return m_gravityables; }

private:
    void Stop(PtdObject& obj);

    IGameController& m_controller;
    std::vector<IGroundable*> m_groundables;
    std::vector<IGravityable*> m_gravityables;
};

}  // namespace Tamsel::Pretend
