#pragma once
// Named areas of an object and the triggers that fire when a dropped object's area meets another
// object's area. A trigger sends its event straight to the object on the other side (scope
// Internal), then broadcasts it from this object. On load it tells a restored object which of
// this object's areas it sits in ("collider_area").
#include "pretend/CollisionRecords.h"
#include "pretend/ICollider.h"
#include "pretend/IDataProvider.h"
#include "pretend/PtdComponentActive.h"

#include <vector>

namespace Tamsel::Pretend {

class PtdCollider : public PtdComponentActive, public ICollider, public IDataProviderOf<ParentAreaData> {
    FERN_COMPONENT(PtdCollider)
public:
    const std::vector<ColliderData>& Colliders() const override { return m_colliders; }
    bool ShouldCollide(const OnCollideData& collisionData) override;
    PtdObject* ColliderOwner() const override { return Owner(); }
    bool IsColliderActive() const override { return IsActive(); }
    // The area of this object named by the record's "collider_area" when the record's parent is
    // this object; nothing otherwise (also when no area has that id).
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;

    void SetColliders(std::vector<ColliderData> colliders) { m_colliders = std::move(colliders); }
    void SetCollisionTriggers(std::vector<CollisionData> triggers) { m_collisionTriggers = std::move(triggers); }

private:
    std::vector<ColliderData> m_colliders;
    bool m_hasRuntimeCollider = false;
    std::vector<RuntimeColliderData> m_runtimeColliders;
    std::vector<CollisionData> m_collisionTriggers;
    bool m_runtimeBuilt = false;
};

}  // namespace Tamsel::Pretend
