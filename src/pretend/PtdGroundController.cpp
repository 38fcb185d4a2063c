/*
 * Steps dropped objects through a fall in two phases told apart by BeganLanded. ProcessInteraction
 * lists an object's gravityable and marks the object busy; UpdateController then moves it until it
 * meets a ground or the bottom edge, and in later frames calls HasGrounded until that returns
 * true. The finished landing clears the busy mark and is reported to the game controller. The
 * lists hold plain pointers and own nothing.
 */
#include "pretend/PtdGroundController.h"

#include "pretend/IComponent.h"
#include "pretend/IGameController.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdObject.h"

#include <algorithm>

namespace Tamsel::Pretend {

void PtdGroundController::RetainComponent(IComponent& comp) {
    if (auto* g = dynamic_cast<IGroundable*>(&comp))
        if (std::find(m_groundables.begin(), m_groundables.end(), g) == m_groundables.end()) m_groundables.push_back(g);
}

void PtdGroundController::ProcessInteraction(PtdObject& obj) {
    auto* g = obj.ComponentSystem().GetComponent<IGravityable>();
    if (!g) return;
    g->SetShouldFall(true);
    obj.SetIsInAction(true);
    if (std::find(m_gravityables.begin(), m_gravityables.end(), g) == m_gravityables.end()) m_gravityables.push_back(g);
}

void PtdGroundController::Stop(PtdObject& obj) {
    auto* g = obj.ComponentSystem().GetComponent<IGravityable>();
    if (!g) return;
    g->SetShouldFall(false);
    std::erase(m_gravityables, g);
}

void PtdGroundController::BeginInteraction(PtdObject& obj) { Stop(obj); }

void PtdGroundController::OnProcessedComponent(IComponent& comp) {
    if (comp.Owner()) Stop(*comp.Owner());
}

void PtdGroundController::UpdateController(float dt) {
    // A report during this loop (a landing reported to the other controllers) may change the
    // list: walk a copy, skipping members that left.
    const std::vector<IGravityable*> members = m_gravityables;
    for (IGravityable* g : members) {
        if (std::find(m_gravityables.begin(), m_gravityables.end(), g) == m_gravityables.end()) continue;
        // A finished fall stays in the list with its flag down and is skipped here until
        // ProcessInteraction raises the flag again.
        if (!g->ShouldFall()) continue;
        if (!g->BeganLanded()) {
            g->OnFalling(dt);
            // The bottom edge is tested first: when it is met, no ground is asked and RestOn is
            // not called.
            bool grounded = g->IsBelowScreen();
            for (IGroundable* ground : m_groundables) {
                if (grounded) break;
                if (ground->IsGrounded(*g)) {
                    grounded = true;
                    g->RestOn(ground->GroundTop());
                }
            }
            if (grounded) g->SetBeganLanded(true);
            // The landing steps begin in the next frame, not in the frame of contact.
            continue;
        }
        if (!g->HasGrounded(dt)) continue;
        g->SetShouldFall(false);
        auto* comp = dynamic_cast<IComponent*>(g);
        if (comp && comp->Owner()) comp->Owner()->SetIsInAction(false);
        if (comp) m_controller.OnComponentProcessed(this, *comp);
    }
}

}  // namespace Tamsel::Pretend
