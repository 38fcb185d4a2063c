#pragma once
// The tip of a crayon: while its object is dragged over a PtdCanvas, stamps of m_color are left
// where m_drawArea is.
#include "platform/os/Types.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class SceneObject;
}

namespace Tamsel::Pretend {

class PtdDrawer : public PtdComponentBase {
    FERN_COMPONENT(PtdDrawer)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    Platform::SceneObject* DrawArea() const { return m_drawArea; }
    Platform::Color DrawColor() const { return m_color; }

private:
    Platform::SceneObject* m_drawArea = nullptr;
    Platform::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Tamsel::Pretend
