#pragma once
// A ground: a falling object lands when its ground area meets this object's ground area (the
// owner's node when none is configured).
#include "pretend/IGravityable.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class SceneObject;
}

namespace Tamsel::Pretend {

class PtdGroundable : public PtdComponentBase, public IGroundable {
    FERN_COMPONENT(PtdGroundable)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    bool IsGrounded(const IGravityable& gravityable) const override;
    float GroundTop() const override;

private:
    Platform::SceneObject* m_groundArea = nullptr;
};

}  // namespace Tamsel::Pretend
