/*
 * Turns the vertical position of objects into sibling order. Owners without a framework parent are
 * moved under the layer group, then asked one by one to make themselves last. A component reported
 * through OnProcessedComponent is remembered, and UpdateController sorts when its owner is idle.
 */
#include "pretend/PtdLayerController.h"

#include "platform/scene/SceneObject.h"
#include "pretend/IComponent.h"
#include "pretend/ILayerable.h"
#include "pretend/PtdObject.h"

#include <algorithm>

namespace Tamsel::Pretend {

namespace {
PtdObject* OwnerOf(ILayerable* l) {
    auto* c = dynamic_cast<IComponent*>(l);
    return c ? c->Owner() : nullptr;
}
}  // namespace

void PtdLayerController::RetainComponent(IComponent& comp) {
    if (auto* l = dynamic_cast<ILayerable*>(&comp)) m_layerables.push_back(l);
}

void PtdLayerController::MoveUnderGroup(ILayerable& layerable) {
    PtdObject* owner = OwnerOf(&layerable);
    // The group itself is excluded because a node cannot become its own parent.
    if (!owner || !m_layerGroup || &owner->GetSceneObject() == m_layerGroup) return;
    if (owner->GetSceneObject().Parent() != m_layerGroup) owner->GetSceneObject().SetParent(m_layerGroup, false);
}

void PtdLayerController::OnStartGame() {
    for (ILayerable* l : m_layerables)
        if (PtdObject* owner = OwnerOf(l); owner && !owner->Parent()) MoveUnderGroup(*l);
    SortExisting();
}

void PtdLayerController::UpdateController(float) {
    if (!m_processedComponent) return;
    PtdObject* owner = m_processedComponent->Owner();
    // Returning before the pointer is cleared keeps the report pending while the owner is busy.
    if (owner && owner->IsInAction()) return;
    m_processedComponent = nullptr;
    if (!owner || owner->Parent()) return;
    if (auto* l = owner->ComponentSystem().GetComponent<ILayerable>()) Sort(*l);
}

void PtdLayerController::Sort(ILayerable& layerable) {
    MoveUnderGroup(layerable);
    SortExisting();
}

void PtdLayerController::SortExisting() {
    std::vector<ILayerable*> sorted = m_layerables;
    std::stable_sort(sorted.begin(), sorted.end(), [](ILayerable* a, ILayerable* b) { return a->Pivot() < b->Pivot(); });
    // The walk runs from the highest pivot down: 200, 50, -300. The last one called ends as last
    // sibling, so -300 is drawn in front.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (PtdObject* owner = OwnerOf(*it); owner && !owner->Parent()) (*it)->SortLayer();
}

}  // namespace Tamsel::Pretend
