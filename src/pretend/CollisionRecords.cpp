/*
 * Builds collider areas from a reference rectangle, tests area ids against a trigger and tells
 * whether two colliders share a parent. Generate turns a RuntimeColliderData into the ColliderData
 * that collision checks read. Matches compares ids only, so overlap has to be tested separately.
 */
#include "pretend/CollisionRecords.h"

#include "core/StringExt.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void ColliderData::Describe(Platform::RecordBuilder<ColliderData>& r) {
    r.Field("m_id", &ColliderData::m_id);
    r.Field("m_area", &ColliderData::m_area);
}

void RuntimeColliderData::Describe(Platform::RecordBuilder<RuntimeColliderData>& r) {
    r.Field("m_reference", &RuntimeColliderData::m_reference);
    r.Field("m_parent", &RuntimeColliderData::m_parent);
    r.Field("m_id", &RuntimeColliderData::m_id);
    r.Field("m_sizeMultiplier", &RuntimeColliderData::m_sizeMultiplier);
    r.Field("m_anchor", &RuntimeColliderData::m_anchor);
}

void CollisionData::Describe(Platform::RecordBuilder<CollisionData>& r) {
    r.Field("m_colliderId", &CollisionData::m_colliderId);
    r.Field("m_comparisonCollider", &CollisionData::m_comparisonCollider);
    r.Field("m_otherColliderId", &CollisionData::m_otherColliderId);
    r.Field("m_comparisonOther", &CollisionData::m_comparisonOther);
    r.Field("m_senderEv", &CollisionData::m_senderEv);
}

Platform::Vec2 RuntimeColliderData::GetAnchoredPos(AnchorType anchor, Platform::Vec2 referenceSize, Platform::Vec2 size) {
    switch (anchor) {
        // Half the height difference lines up the edges: a reference 100 high with an area 20 high
        // gives 40 for Top and -40 for Bottom.
        case AnchorType::Top: return {0.0f, (referenceSize.y - size.y) * 0.5f};
        case AnchorType::Bottom: return {0.0f, (size.y - referenceSize.y) * 0.5f};
        case AnchorType::Center: break;
    }
    return {0.0f, 0.0f};
}

ColliderData RuntimeColliderData::Generate() const {
    if (!m_reference || !m_parent) {
        Platform::Log::Error("runtime collider area " + m_id + " has no reference or parent node");
        // The id is kept but the area is null; CollisionTask skips such an entry.
        return {m_id, nullptr};
    }
    Platform::SceneObject* node = Platform::SceneObject::Create(m_id, m_parent);
    const Platform::Vec2 refSize = m_reference->Rect().Size();
    const Platform::Vec2 size{refSize.x * m_sizeMultiplier.x, refSize.y * m_sizeMultiplier.y};
    node->Rect().SetSizeDelta(size);
    node->Rect().SetAnchoredPosition(GetAnchoredPos(m_anchor, refSize, size));
    return {m_id, node};
}

bool CollisionData::Matches(const std::string& colliderId, const std::string& otherColliderId) const {
    // The roles are fixed: a trigger for the pair A, B does not also try B, A.
    return StringExt::Matches(colliderId, m_colliderId, m_comparisonCollider) &&
           StringExt::Matches(otherColliderId, m_otherColliderId, m_comparisonOther);
}

bool OnCollideData::IsSticking() const {
    PtdObject* a = m_collider ? m_collider->ColliderOwner() : nullptr;
    PtdObject* b = m_otherCollider ? m_otherCollider->ColliderOwner() : nullptr;
    // Without the test of a->Parent(), two objects that both have no parent would compare equal as
    // null and count as sticking. A missing collider or owner also gives false.
    return a && b && a->Parent() && a->Parent() == b->Parent();
}

}  // namespace Tamsel::Pretend
