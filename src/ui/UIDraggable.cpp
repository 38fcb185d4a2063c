/*
 * Hooks a gesture handler to its own scene object in Awake, and the two listeners then reorder and
 * move that object as swipes are reported.
 */
#include "ui/UIDraggable.h"

#include "core/ElementRectExt.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::UI {

void UIDraggable::Describe(Platform::TypeBuilder<UIDraggable>&) {}

void UIDraggable::Awake() {
    m_gestureHandler = std::make_unique<CGestureHandler>(GetSceneObject());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners().Add([this](const SwipeEventData& ev) { OnStartSwipe(ev); });
    m_gestureHandler->OnSwipingListeners().Add([this](const SwipeEventData& ev) { OnSwiping(ev); });
}

void UIDraggable::OnStartSwipe(const SwipeEventData&) { GetSceneObject().SetAsLastSibling(); }

void UIDraggable::OnSwiping(const SwipeEventData& ev) {
    Platform::ElementRect& rt = GetSceneObject().Rect();
    // Delta is in screen pixels and the position in layout units, so it is converted before it is
    // added.
    ElementRectExt::AddPos(rt, ElementRectExt::GetScaledPos(rt, ev.Delta()));
}

}  // namespace Tamsel::UI
