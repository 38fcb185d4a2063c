/*
 * Finds the first contact of a drop that a trigger accepts. Pairs are tried by target, then
 * candidate, then area, and the search ends at the first acceptance, so list order decides which
 * contact wins.
 */
#include "pretend/CollisionTask.h"

#include "core/AreaExt.h"
#include "core/ElementRectExt.h"
#include "platform/scene/SceneObject.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

ICollider* CollisionTask::CheckCollision() const {
    for (ICollider* target : m_targets) {
        if (!target->ColliderOwner() || target->ColliderOwner()->IsInAction()) continue;
        for (ICollider* other : m_checkedColliders) {
            // Index loops: a trigger's event may build nothing, but the lists are not to be
            // trusted across a delivery.
            for (std::size_t a = 0; a < target->Colliders().size(); ++a) {
                for (std::size_t b = 0; b < other->Colliders().size(); ++b) {
                    if (!other->IsColliderActive()) continue;
                    const ColliderData& area = target->Colliders()[a];
                    const ColliderData& otherArea = other->Colliders()[b];
                    if (!area.m_area || !otherArea.m_area) continue;
                    // Both areas are measured against the root because they may sit under
                    // different parents, where local rectangles could not be compared.
                    if (!AreaExt::Intersects(ElementRectExt::RectAgainstRoot(area.m_area->Rect()),
                                             ElementRectExt::RectAgainstRoot(otherArea.m_area->Rect())))
                        continue;
                    const OnCollideData data{target, area, other, otherArea};
                    if (data.IsSticking()) continue;
                    // The target is asked first; if it accepts, the other collider is not asked
                    // about this contact at all.
                    if (target->ShouldCollide(data) || other->ShouldCollide(data)) return target;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace Tamsel::Pretend
