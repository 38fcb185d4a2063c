#pragma once
// The collision check of one drop: the dropped object's active colliders (targets) and the
// colliders of other objects in the same column (candidates, the near ones first).
#include <vector>

namespace Tamsel::Pretend {

class ICollider;
class PtdObject;

class CollisionTask {
public:
    CollisionTask(PtdObject& owner, std::vector<ICollider*> targets, std::vector<ICollider*> candidates)
        : m_owner(&owner), m_targets(std::move(targets)), m_checkedColliders(std::move(candidates)) {}

    // The target whose contact a trigger accepted, or nullptr.
    ICollider* CheckCollision() const;

    PtdObject& Owner() const { return *m_owner; }
    const std::vector<ICollider*>& Targets() const { return m_targets; }
    const std::vector<ICollider*>& Candidates() const { return m_checkedColliders; }

private:
    PtdObject* m_owner;
    std::vector<ICollider*> m_targets;
    std::vector<ICollider*> m_checkedColliders;
};

}  // namespace Tamsel::Pretend
