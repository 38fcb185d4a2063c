#pragma once
// Takes part in the layer order: the lower its layer area's bottom, the further in front.
#include "pretend/ILayerable.h"
#include "pretend/PtdComponentBase.h"

namespace Tamsel::Pretend {

class PtdLayerable : public PtdComponentBase, public ILayerable {
    FERN_COMPONENT(PtdLayerable)
public:
    void OnStartGame() override;
    Platform::SceneObject* LayerArea() const override { return m_layerArea; }
    float Pivot() const override;
    void SortLayer() override;

private:
    Platform::SceneObject* m_layerableArea = nullptr;
    Platform::SceneObject* m_layerArea = nullptr;
};

}  // namespace Tamsel::Pretend
