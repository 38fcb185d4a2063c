/*
 * Answers a collision event by tweening the owning object into the area it hit. OnReceiveEvent
 * checks the collision and picks the matching record, DoStick starts the move, and UpdateComponent
 * advances it until the completion callback sends the record's m_onStickedEv. The area is saved as
 * soon as the move has started, not when it ends.
 */
#include "pretend/PtdStickable.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/CollisionRecords.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"
#include "pretend/SaveKeys.h"

#include <cmath>

namespace Tamsel::Pretend {

void PtdStickable::Describe(Platform::TypeBuilder<PtdStickable>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_stickEvs", &PtdStickable::m_stickEvs);
}

PtdStickable::PtdStickable() : m_tweener(std::make_unique<Tween::CTweenChainer>()) {}
PtdStickable::~PtdStickable() = default;

bool PtdStickable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
    if (!collision) return false;
    const OnCollideData& data = collision->m_data;
    PtdObject* parent = data.m_otherCollider ? data.m_otherCollider->ColliderOwner() : nullptr;
    PtdObject* child = data.m_collider ? data.m_collider->ColliderOwner() : nullptr;
    // The dropped object must be this component's owner; a collision in which another object is
    // the child is ignored here. Both areas are dereferenced below, so neither may be null.
    if (!parent || !child || child != Owner() || !data.m_otherColliderData.m_area || !data.m_colliderData.m_area)
        return false;
    const StickableEv* record = FirstMatch(m_stickEvs, ev, scope);
    if (!record) return false;
    DoStick(*record, *parent, *data.m_otherColliderData.m_area, *child, *data.m_colliderData.m_area);
    Owner()->ObjectData().RemovePair(SaveKeys::StickToOther);
    // InsertPair overwrites, so the object keeps one collider area, that of its latest stick.
    Owner()->ObjectData().InsertPair(KVData(SaveKeys::ColliderArea, data.m_otherColliderData.m_id));
    return false;
}

void PtdStickable::DoStick(const StickableEv& ev, PtdObject& parent, Platform::SceneObject& parentArea, PtdObject& child,
                           Platform::SceneObject& childArea) {
    if (m_tweenMove) {
        // A stick while one runs: the earlier one is over (its place is taken by this one).
        m_tweener->Stop();
        m_done.push_back(std::move(m_tweenMove));
    }
    Owner()->SetIsInAction(true);
    Platform::SceneObject& childNode = child.GetSceneObject();
    // A copy, captured by value in the callbacks, which run after this call has returned and must
    // not depend on ev.
    const StickableSenderEv stuck = ev.m_onStickedEv;
    Platform::Vec2 target;
    float duration = ev.m_duration;
    Tween::OnCompleteCallback done;
    if (ev.m_centerToParent) {
        // Reparented before the move, so the target is relative to the parent area: with an offset
        // of (10, 0) and a child area at (0, 20) it is (10, -20).
        childNode.SetParent(&parentArea, true);
        // The child's own area centred on the parent area, then the offset.
        const Platform::Vec2 areaOffset = &childArea == &childNode ? Platform::Vec2{0, 0} : childArea.Rect().AnchoredPosition();
        target = ev.m_offset - areaOffset;
        if (std::fabs(duration) < 1e-6f) duration = DefaultDuration;
        done = [this, stuck] { BroadcastEvent(stuck); };
    } else {
        // Here the node moves by the offset from where it is, still under its old scene parent,
        // and changes parent only on completion, before the event goes out.
        target = childNode.Rect().AnchoredPosition() + ev.m_offset;
        Platform::SceneObject* area = &parentArea;
        done = [this, stuck, &childNode, area] {
            childNode.SetParent(area, true);
            BroadcastEvent(stuck);
        };
    }
    // The framework parent changes at once in both cases, ahead of the end of the move.
    child.SetParent(&parent);
    m_tweenMove = std::make_unique<Tween::CTweenMove>("stick", childNode, target, duration, m_moveEase,
                                                      Tween::TargetType::ElementRect);
    m_tweener->Add(*m_tweenMove);
    m_tweener->PlayOnly({m_tweenMove.get()}, [this, done] {
        done();
        if (Owner()) Owner()->SetIsInAction(false);
        if (m_tweenMove) m_done.push_back(std::move(m_tweenMove));
    });
}

void PtdStickable::UpdateComponent(float dt) {
    // Cleared before Update, so a move that completes during this Update outlives its own callback
    // and is freed on the next call.
    m_done.clear();
    m_tweener->Update(dt);
}

}  // namespace Tamsel::Pretend
