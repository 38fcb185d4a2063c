/*
 * Extends dragging with a contact counter. A swipe step first moves the object, then compares its
 * root rectangle with the target's, so the test sees the new position.
 */
#include "pretend/PtdDragStay.h"

#include "core/AreaExt.h"
#include "core/ElementRectExt.h"
#include "platform/scene/FieldTable.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdDragStay::Describe(Platform::TypeBuilder<PtdDragStay>& t) {
    t.Base<PtdDraggable>();
    t.Field("m_target", &PtdDragStay::m_target);
    t.Field("m_onCollidingTweenId", &PtdDragStay::m_onCollidingTweenId);
    t.Field("m_maxCount", &PtdDragStay::m_maxCount);
    t.Field("m_hasExceedMaxEv", &PtdDragStay::m_hasExceedMaxEv);
    t.Field("m_onExceedMaxEv", &PtdDragStay::m_onExceedMaxEv);
    t.Field("m_hasCounterEv", &PtdDragStay::m_hasCounterEv);
    t.Field("m_onIncrementedEv", &PtdDragStay::m_onIncrementedEv);
}

void PtdDragStay::OnSwiping(const UI::SwipeEventData& ev) {
    if (m_hasDragged) MoveBy(ev.Delta());
    // The count carries over from one drag to the next, and once it reaches m_maxCount this check
    // ends all counting.
    if (!m_target || !Owner() || m_counter >= m_maxCount) return;
    if (!AreaExt::Intersects(ElementRectExt::RectAgainstRoot(Owner()->RootTransform()),
                             ElementRectExt::RectAgainstRoot(m_target->RootTransform())))
        return;
    // One count per run of the target's tween: a tween that is playing is not started again.
    if (!m_target->Tweener().PlayExistingTween({m_onCollidingTweenId}, nullptr)) return;
    // With m_maxCount 3, the third contact sends the incremented event and then the max event,
    // which cannot come again because later steps return early.
    ++m_counter;
    if (m_hasCounterEv) BroadcastEvent(m_onIncrementedEv);
    if (m_hasExceedMaxEv && m_counter >= m_maxCount) BroadcastEvent(m_onExceedMaxEv);
}

}  // namespace Tamsel::Pretend
