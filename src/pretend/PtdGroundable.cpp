/*
 * Tells a falling object whether its ground bound overlaps this ground and how high the ground's
 * top lies. Both use root-relative rectangles, so nodes under different parents can be compared.
 */
#include "pretend/PtdGroundable.h"

#include "core/AreaExt.h"
#include "core/ElementRectExt.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdGroundable::Describe(Platform::TypeBuilder<PtdGroundable>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_groundArea", &PtdGroundable::m_groundArea);
}

void PtdGroundable::InitComponent(Core::ISceneStarter*, IGameController&) {
    // A configured area wins; the fallback needs the owner to be set before this call.
    if (!m_groundArea && Owner()) m_groundArea = &Owner()->GetSceneObject();
}

bool PtdGroundable::IsGrounded(const IGravityable& gravityable) const {
    if (!m_groundArea) return false;
    return AreaExt::Intersects(ElementRectExt::RectAgainstRoot(m_groundArea->Rect()), gravityable.GroundBound());
}

float PtdGroundable::GroundTop() const {
    return m_groundArea ? ElementRectExt::RectAgainstRoot(m_groundArea->Rect()).Top() : 0.0f;
}

}  // namespace Tamsel::Pretend
