/*
 * Supplies the sort key and the reordering step for one layerable object.
 */
#include "pretend/PtdLayerable.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdLayerable::Describe(Platform::TypeBuilder<PtdLayerable>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_layerableArea", &PtdLayerable::m_layerableArea);
}

void PtdLayerable::OnStartGame() {
    m_layerArea = m_layerableArea ? m_layerableArea : (Owner() ? &Owner()->GetSceneObject() : nullptr);
}

float PtdLayerable::Pivot() const {
    if (!Owner()) return 0.0f;
    // Before OnStartGame m_layerArea is still null, so the owner's node stands in.
    const Platform::SceneObject* area = m_layerArea ? m_layerArea : &Owner()->GetSceneObject();
    // Half the area's height is taken off the owner's y: y 100 and height 80 give 60.
    return Owner()->RootTransform().AnchoredPosition().y - area->Rect().Size().y * 0.5f;
}

void PtdLayerable::SortLayer() {
    if (Owner()) Owner()->GetSceneObject().SetAsLastSibling();
}

}  // namespace Tamsel::Pretend
