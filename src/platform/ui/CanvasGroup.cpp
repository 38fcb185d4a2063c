/*
 * Binds the group's flags to their scene field names and climbs the parents to decide whether an
 * object may be interacted with.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::m_alpha);
    t.Field("interactable", &CanvasGroup::m_interactable);
    t.Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
}

bool CanvasGroup::IsInteractableAt(const SceneObject& object) {
    // The object's own groups count too; with no enabled group on the path the answer is true.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->m_interactable) return false;
    return true;
}

}  // namespace Platform
