/*
 * Polls the retained respawnables and brings back those whose owner is destroyed and no longer in
 * action. HasRespawned marks a respawn as under way: it is set when the components are reset and
 * cleared when the respawn ends. The reset and the first Respawn call therefore fall in different
 * updates.
 */
#include "pretend/PtdDestructionController.h"

#include "pretend/IComponent.h"
#include "pretend/IGameController.h"
#include "pretend/IRespawnable.h"
#include "pretend/PtdObject.h"

#include <algorithm>

namespace Tamsel::Pretend {

void PtdDestructionController::RetainComponent(IComponent& comp) {
    if (auto* r = dynamic_cast<IRespawnable*>(&comp))
        if (std::find(m_destroyables.begin(), m_destroyables.end(), r) == m_destroyables.end()) m_destroyables.push_back(r);
}

void PtdDestructionController::UpdateController(float dt) {
    for (IRespawnable* r : m_destroyables) {
        auto* comp = dynamic_cast<IComponent*>(r);
        PtdObject* owner = comp ? comp->Owner() : nullptr;
        if (!owner || owner->IsInAction() || !owner->IsDestroyed()) continue;
        if (!r->HasRespawned()) {
            r->SetHasRespawned(true);
            for (IComponent* c : owner->ComponentSystem().Components()) c->Reinit();
            continue;
        }
        // True means the respawn is still running.
        if (r->Respawn(dt)) continue;
        // Both flags are cleared before the report, so its listeners find a live object.
        r->SetHasRespawned(false);
        owner->SetIsDestroyed(false);
        m_gameController.OnComponentProcessed(this, *comp);
    }
}

}  // namespace Tamsel::Pretend
