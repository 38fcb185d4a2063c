#pragma once
// The records of collision: named areas of an object, areas built at scene start, triggers that
// name a pair of areas, and one detected contact.
#include "core/ComparisonType.h"
#include "platform/os/Types.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/BaseSenderEv.h"

#include <string>

namespace Platform {
class SceneObject;
}

namespace Tamsel::Pretend {

class ICollider;

// A named area: a node whose root rectangle is the area.
struct ColliderData {
    FERN_RECORD(ColliderData)
    std::string m_id;
    Platform::SceneObject* m_area = nullptr;
};

enum class AnchorType { Center = 0, Top = 1, Bottom = 2 };

// An area built when the scene starts: a new node named m_id under m_parent, sized like
// m_reference times m_sizeMultiplier, at the centre, top or bottom of the reference's height.
struct RuntimeColliderData {
    FERN_RECORD(RuntimeColliderData)
    Platform::SceneObject* m_reference = nullptr;
    Platform::SceneObject* m_parent = nullptr;
    std::string m_id;
    Platform::Vec2 m_sizeMultiplier{1.0f, 1.0f};
    AnchorType m_anchor = AnchorType::Center;

    // The area, or an empty record (logged) when the reference or the parent is missing.
    ColliderData Generate() const;
    static Platform::Vec2 GetAnchoredPos(AnchorType anchor, Platform::Vec2 referenceSize, Platform::Vec2 size);
};

// A trigger: the dropped object's area id and the other object's area id, and the event.
struct CollisionData {
    FERN_RECORD(CollisionData)
    std::string m_colliderId;
    ComparisonType m_comparisonCollider = ComparisonType::Match;
    std::string m_otherColliderId;
    ComparisonType m_comparisonOther = ComparisonType::Match;
    BaseSenderEv m_senderEv;

    bool Matches(const std::string& colliderId, const std::string& otherColliderId) const;
};

// One contact: the dropped side ("collider") and the other side; the roles never swap.
struct OnCollideData {
    ICollider* m_collider = nullptr;
    ColliderData m_colliderData;
    ICollider* m_otherCollider = nullptr;
    ColliderData m_otherColliderData;

    // Both owners sit in the same framework parent (two stickers in one picture).
    bool IsSticking() const;
};

// Sent by a trigger: its event ids plus the contact.
struct CollisionSenderEv : BaseSenderEv {
    CollisionSenderEv() = default;
    CollisionSenderEv(const BaseSenderEv& ev, OnCollideData data) : BaseSenderEv(ev), m_data(std::move(data)) {}
    OnCollideData m_data;
};

}  // namespace Tamsel::Pretend
