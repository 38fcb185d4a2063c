#pragma once
// While an object with a PtdDrawer is dragged, every canvas its draw area overlaps (world
// rectangles: world position and scaled size) gets a stamp at the draw area's world position.
#include "pretend/IComponentController.h"

#include <vector>

namespace Tamsel::Pretend {

class PtdCanvas;
class PtdDrawer;

class PtdDrawingController : public IComponentController {
public:
    void BeginInteraction(PtdObject& obj) override;
    void ProcessInteraction(PtdObject&) override { m_drawer = nullptr; }
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent&) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    PtdDrawer* Drawer() const { return m_drawer; }

private:
    std::vector<PtdCanvas*> m_canvases;
    PtdDrawer* m_drawer = nullptr;
};

}  // namespace Tamsel::Pretend
