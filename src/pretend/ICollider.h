#pragma once
// A component with named areas that takes part in collision checks after drops.
#include "pretend/CollisionRecords.h"

#include <vector>

namespace Tamsel::Pretend {

class PtdObject;

class ICollider {
public:
    virtual ~ICollider() = default;
    virtual const std::vector<ColliderData>& Colliders() const = 0;
    // True when a trigger of this component accepted the contact (and its event was sent).
    virtual bool ShouldCollide(const OnCollideData& collisionData) = 0;
    virtual PtdObject* ColliderOwner() const = 0;
    virtual bool IsColliderActive() const = 0;
};

}  // namespace Tamsel::Pretend
