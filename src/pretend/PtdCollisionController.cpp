/*
 * Keeps the colliders of the scene and a queue of dropped objects waiting for a contact. A drop
 * goes through ProcessInteraction, which picks the possible partners once and stores them in a
 * task; UpdateController then checks that task on each update until it reports a hit. A hit, a
 * newer drop or a processed report for the same owner removes the task. Colliders are held as
 * plain pointers and are not owned here.
 */
#include "pretend/PtdCollisionController.h"

#include "core/ElementRectExt.h"
#include "core/StringExt.h"
#include "pretend/IComponent.h"
#include "pretend/ICollider.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Pretend {

// Components that are not colliders are ignored, and a collider retained twice is stored once.
void PtdCollisionController::RetainComponent(IComponent& comp) {
    if (auto* c = dynamic_cast<ICollider*>(&comp))
        if (std::find(m_colliders.begin(), m_colliders.end(), c) == m_colliders.end()) m_colliders.push_back(c);
}

void PtdCollisionController::ProcessInteraction(PtdObject& obj) {
    // Done before the early return below, so a drop with no active collider still cancels the
    // older task.
    RemoveTasksOf(obj);
    std::vector<ICollider*> targets;
    for (ICollider* c : obj.ComponentSystem().GetComponents<ICollider>())
        if (c->IsColliderActive()) targets.push_back(c);
    if (targets.empty()) return;
    std::vector<ICollider*> candidates;
    for (ICollider* c : m_colliders) {
        PtdObject* cOwner = c->ColliderOwner();
        if (!cOwner) continue;
        for (ICollider* t : targets) {
            PtdObject* tOwner = t->ColliderOwner();
            // Keeps an object from being paired with its own colliders, which are in m_colliders
            // as well.
            if (StringExt::IsEqual(cOwner->ObjectId(), tOwner->ObjectId())) continue;
            const Area a = ElementRectExt::RectAgainstRoot(cOwner->RootTransform());
            const Area b = ElementRectExt::RectAgainstRoot(tOwner->RootTransform());
            // Only the horizontal gap rules a pair out: with widths 100 and 60, x values more than
            // 80 apart are skipped, whatever their heights.
            if (std::fabs(a.x - b.x) > (a.width + b.width) * 0.5f) continue;
            const float distance = std::hypot(a.x - b.x, a.y - b.y);
            // Inserting at the front puts near candidates ahead of the far ones; among themselves
            // the near ones end up in reverse order of discovery. A collider can appear more than
            // once when the dropped object has several active colliders.
            if (distance < NearDistance)
                candidates.insert(candidates.begin(), c);
            else
                candidates.push_back(c);
        }
    }
    m_collisionTasks.emplace_back(obj, std::move(targets), std::move(candidates));
}

void PtdCollisionController::RemoveTasksOf(const PtdObject& owner) {
    std::erase_if(m_collisionTasks, [&](const CollisionTask& t) { return t.Owner().ObjectId() == owner.ObjectId(); });
}

void PtdCollisionController::OnProcessedComponent(IComponent& comp) {
    if (comp.Owner()) RemoveTasksOf(*comp.Owner());
}

void PtdCollisionController::UpdateController(float) {
    // A check delivers events, and a receiver may drop the object again (a new task): work on
    // the tasks pending at the start of the frame, by owner.
    std::vector<PtdObject*> owners;
    owners.reserve(m_collisionTasks.size());
    for (const CollisionTask& t : m_collisionTasks) owners.push_back(&t.Owner());
    for (PtdObject* owner : owners) {
        auto it = std::find_if(m_collisionTasks.begin(), m_collisionTasks.end(),
                               [&](const CollisionTask& t) { return &t.Owner() == owner; });
        // An earlier owner's check in this same pass may have ended this task.
        if (it == m_collisionTasks.end()) continue;
        // A copy, because events sent during the check can add or remove tasks and so invalidate
        // the iterator.
        const CollisionTask task = *it;
        ICollider* hit = task.CheckCollision();
        if (!hit) continue;
        RemoveTasksOf(*owner);
        if (auto* comp = dynamic_cast<IComponent*>(hit)) m_gameController.OnComponentProcessed(this, *comp);
    }
}

}  // namespace Tamsel::Pretend
