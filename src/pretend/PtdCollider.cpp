/*
 * Holds an object's named areas and decides whether a contact between two areas counts.
 * InitComponent completes the area list, ShouldCollide matches a contact against the triggers and
 * sends the resulting event, and ProvideData turns a saved area id back into a node. The order of
 * m_collisionTriggers matters, because the first match is the one used.
 */
#include "pretend/PtdCollider.h"

#include "core/StringExt.h"
#include "platform/scene/FieldTable.h"
#include "pretend/PtdObject.h"
#include "pretend/SaveKeys.h"

namespace Tamsel::Pretend {

void PtdCollider::Describe(Platform::TypeBuilder<PtdCollider>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_colliders", &PtdCollider::m_colliders);
    t.Field("m_hasRuntimeCollider", &PtdCollider::m_hasRuntimeCollider);
    t.Field("m_runtimeColliders", &PtdCollider::m_runtimeColliders);
    t.Field("m_collisionTriggers", &PtdCollider::m_collisionTriggers);
}

void PtdCollider::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Generated areas are appended to the same list as the scene's own, so the flag keeps a second
    // InitComponent from adding them twice.
    if (m_hasRuntimeCollider && !m_runtimeBuilt) {
        m_runtimeBuilt = true;
        for (const RuntimeColliderData& r : m_runtimeColliders) {
            ColliderData area = r.Generate();
            if (area.m_area) m_colliders.push_back(std::move(area));
        }
    }
    // Areas whose node is missing (a broken reference) never take part.
    std::erase_if(m_colliders, [](const ColliderData& c) { return c.m_area == nullptr; });
}

// Returns true once a trigger matches, whether or not a receiver acted on the event; false means
// no trigger fits the pair of area ids and nothing was sent.
bool PtdCollider::ShouldCollide(const OnCollideData& collisionData) {
    const CollisionData* trigger = nullptr;
    for (const CollisionData& t : m_collisionTriggers)
        if (t.Matches(collisionData.m_colliderData.m_id, collisionData.m_otherColliderData.m_id)) {
            trigger = &t;
            break;
        }
    if (!trigger) return false;
    const CollisionSenderEv ev(trigger->m_senderEv, collisionData);
    PtdObject* colliderOwner = collisionData.m_collider ? collisionData.m_collider->ColliderOwner() : nullptr;
    PtdObject* otherOwner = collisionData.m_otherCollider ? collisionData.m_otherCollider->ColliderOwner() : nullptr;
    // This component may be on either side of the contact, so the other side is whichever owner is
    // not this one. Either owner can be null, in which case only the broadcast goes out.
    PtdObject* otherSide = colliderOwner == Owner() ? otherOwner : colliderOwner;
    if (otherSide) otherSide->OnReceiveEvent(ev, EventScope::Internal);
    BroadcastEvent(ev);
    return true;
}

std::optional<ParentAreaData> PtdCollider::ProvideData(const SaveObjectData& data) {
    std::string parent;
    std::string area;
    if (!Owner() || !data.TryGetString(SaveKeys::Parent, parent) || !StringExt::IsEqual(parent, Owner()->ObjectId()))
        return std::nullopt;
    // The parent check above has already tied the record to this object; the area id only selects
    // among its own areas.
    if (!data.TryGetString(SaveKeys::ColliderArea, area)) return std::nullopt;
    for (const ColliderData& c : m_colliders)
        if (StringExt::IsEqual(c.m_id, area) && c.m_area) return ParentAreaData{c.m_area};
    return std::nullopt;
}

}  // namespace Tamsel::Pretend
