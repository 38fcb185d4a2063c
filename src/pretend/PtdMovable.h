#pragma once
// Moves every child node of its node along a path of points (the anchored positions of
// m_pointReferences), each segment in 1 / m_speed seconds, optionally looping. Children added or
// removed are picked up on the next frame.
#include "platform/os/Types.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/MovableUnit.h"
#include "pretend/PtdComponentBase.h"

#include <vector>

namespace Tamsel::Pretend {

class PtdMovable : public PtdComponentBase, public IUpdateableComponent {
    FERN_COMPONENT(PtdMovable)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;
    const std::vector<MovableUnit>& Units() const { return m_children; }

private:
    std::vector<Platform::SceneObject*> m_pointReferences;
    float m_speed = 0.3f;
    bool m_shouldLoop = false;
    std::vector<Platform::Vec2> m_points;
    std::vector<MovableUnit> m_children;
    int m_childCount = 0;
};

}  // namespace Tamsel::Pretend
