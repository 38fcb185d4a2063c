#pragma once
// Orders the free-standing layerable objects under the layer group: the lower an object stands,
// the later it is drawn (in front). Sorted once the scene has started, and again for an object
// another controller has reported (landed, stuck, respawned) once it is no longer busy.
// Equal pivots keep their registration order (a stable sort with a strict order).
#include "pretend/IComponentController.h"

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tamsel::Pretend {

class ILayerable;

class PtdLayerController : public IComponentController {
public:
    explicit PtdLayerController(Platform::SceneObject* layerGroup) : m_layerGroup(layerGroup) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject&) override {}
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override { m_processedComponent = &comp; }
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void OnExitGame() override {}

    void Sort(ILayerable& layerable);
    void SortExisting();

private:
    void MoveUnderGroup(ILayerable& layerable);

    Platform::SceneObject* m_layerGroup;
    std::vector<ILayerable*> m_layerables;
    IComponent* m_processedComponent = nullptr;
};

}  // namespace Tamsel::Pretend
