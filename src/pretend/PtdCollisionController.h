#pragma once
// Turns every drop into a collision task and checks the pending tasks once a frame until a
// trigger accepts a contact. An object has at most one pending task: a new drop replaces the
// earlier one, so a stale task can never stick the object a second time; a drop of an object
// without an active collider queues nothing. The ground and destruction controllers end an
// object's task by reporting it processed.
#include "pretend/CollisionTask.h"
#include "pretend/IComponentController.h"

#include <vector>

namespace Tamsel::Pretend {

class ICollider;
class IGameController;

class PtdCollisionController : public IComponentController {
public:
    explicit PtdCollisionController(IGameController& gameController) : m_gameController(gameController) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject& obj) override;
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    const std::vector<CollisionTask>& Tasks() const { return m_collisionTasks; }
    // Horizontal candidates nearer than this (straight line) are checked first.
    static constexpr float NearDistance = 100.0f;

private:
    void RemoveTasksOf(const PtdObject& owner);

    IGameController& m_gameController;
    std::vector<ICollider*> m_colliders;
    std::vector<CollisionTask> m_collisionTasks;
};

}  // namespace Tamsel::Pretend
