/*
 * Removes a dropped object by animating it away and then marking it destroyed. OnReceiveEvent
 * picks the target out of a collision event, Destruct starts the animation, and OnTargetDestroyed
 * finishes when that ends. The target is flagged as in action meanwhile, and
 * PtdDestructionController leaves it alone until the flag is cleared. The built-in shrink advances
 * only through UpdateComponent, while a tween of the target's own runs on the target's tweener.
 */
#include "pretend/PtdDestroyer.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/CollisionRecords.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdDestroyer::Describe(Platform::TypeBuilder<PtdDestroyer>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_destroyEvs", &PtdDestroyer::m_destroyEvs);
}

PtdDestroyer::PtdDestroyer() : m_tweener(std::make_unique<Tween::CTweenChainer>()) {}
PtdDestroyer::~PtdDestroyer() = default;

void PtdDestroyer::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // The old chainer is replaced before the tweens that were added to it are freed.
    m_tweener = std::make_unique<Tween::CTweenChainer>();
    m_shrinks.clear();
}

bool PtdDestroyer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
    if (!collision || !collision->m_data.m_collider) return false;
    PtdObject* target = collision->m_data.m_collider->ColliderOwner();
    // An object never destroys itself, even when its own collider is the one named in the contact.
    if (!target || target == Owner()) return false;
    const DestroyerEv* record = FirstMatch(m_destroyEvs, ev, scope);
    if (!record) return false;
    Destruct(*target, *record);
    return true;
}

void PtdDestroyer::UpdateComponent(float dt) { m_tweener->Update(dt); }

void PtdDestroyer::Destruct(PtdObject& target, const DestroyerEv& record) {
    if (!Owner() || target.IsDestroyed()) return;
    target.SetIsInAction(true);
    target.GetSceneObject().SetParent(&Owner()->GetSceneObject(), true);
    // Copied into the callback, which can run after the caller's record reference has gone.
    const BaseSenderEv onDestroyed = record.m_onDestroyedEv;
    PtdObject* targetPtr = &target;
    auto done = [this, targetPtr, onDestroyed] { OnTargetDestroyed(*targetPtr, onDestroyed); };
    if (!record.m_destroyTweenId.empty()) {
        // If the named tween cannot be played, finishing at once keeps the target from staying in
        // action for good.
        if (!target.Tweener().PlayExistingTween({record.m_destroyTweenId}, done)) done();
        return;
    }
    const Platform::Vec2 size = Owner()->RootTransform().Size();
    // The record's anchor is a fraction of the bin's size: {0.5, 0} on a 200 by 100 bin gives
    // {100, 0}.
    const Platform::Vec2 anchor{record.m_anchorFromCenter.x * size.x, record.m_anchorFromCenter.y * size.y};
    Shrink& shrink = m_shrinks[targetPtr];
    // Built on the first shrink of this object and replayed on later ones.
    if (!shrink.move) {
        const std::string id = "destroy_" + target.ObjectId();
        shrink.move = std::make_unique<Tween::CTweenMove>(id, target.GetSceneObject(), anchor, m_destroyTime, m_destroyEase,
                                                          Tween::TargetType::ElementRect);
        shrink.scale = std::make_unique<Tween::CTweenScale>(id, target.GetSceneObject(), Platform::Vec2{0.0f, 0.0f},
                                                            m_destroyTime, 0.0f, m_destroyEase, Tween::TargetType::ElementRect);
        m_tweener->Add(*shrink.move);
        m_tweener->Add(*shrink.scale);
    }
    m_tweener->PlayOnly({shrink.move.get(), shrink.scale.get()}, done);
}

// The flags change before the broadcast, so receivers already see the target as destroyed.
void PtdDestroyer::OnTargetDestroyed(PtdObject& target, const BaseSenderEv& onDestroyed) {
    target.SetIsInAction(false);
    target.SetIsDestroyed(true);
    BroadcastEvent(onDestroyed);
}

}  // namespace Tamsel::Pretend
