/*
 * Remembers the drawer of the dragged object from BeginInteraction until ProcessInteraction clears
 * it, and on updates in between stamps its colour on the retained canvases it overlaps.
 */
#include "pretend/PtdDrawingController.h"

#include "core/AreaExt.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdObject.h"

#include <algorithm>

namespace Tamsel::Pretend {

namespace {
Area WorldArea(const Platform::SceneObject& node) {
    const Platform::Vec2 scale = node.Rect().LossyScale();
    // A 100 by 50 rectangle at scale 0.5 counts as 50 by 25.
    const Platform::Vec2 size = node.Rect().Size();
    return Area(node.Rect().WorldPosition(), {size.x * scale.x, size.y * scale.y});
}
}  // namespace

void PtdDrawingController::RetainComponent(IComponent& comp) {
    // Without the search, a canvas retained twice would get two stamps per update.
    if (auto* c = dynamic_cast<PtdCanvas*>(&comp))
        if (std::find(m_canvases.begin(), m_canvases.end(), c) == m_canvases.end()) m_canvases.push_back(c);
}

void PtdDrawingController::BeginInteraction(PtdObject& obj) { m_drawer = obj.ComponentSystem().GetComponent<PtdDrawer>(); }

void PtdDrawingController::UpdateController(float) {
    if (!m_drawer || !m_drawer->DrawArea()) return;
    const Area tip = WorldArea(*m_drawer->DrawArea());
    for (PtdCanvas* canvas : m_canvases) {
        if (!canvas->CanvasArea()) continue;
        if (AreaExt::Intersects(WorldArea(*canvas->CanvasArea()), tip)) canvas->Draw(tip.Position(), m_drawer->DrawColor());
    }
}

}  // namespace Tamsel::Pretend
