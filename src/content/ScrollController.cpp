/*
 * Turns swipes on its own rectangle into movement of a content element and reports that movement
 * to listeners. InitScroll sets the limits and connects the swipe events, which feed the drag;
 * UpdateScroll, run every frame, advances the scrollable and passes on its velocity. Until
 * InitScroll has run, UpdateScroll does nothing.
 */
#include "content/ScrollController.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Fernlark::Coloring {

void ScrollController::Describe(Platform::TypeBuilder<ScrollController>& t) { t.Field("m_axis", &ScrollController::m_axis); }

void ScrollController::InitScroll(Platform::ElementRect& objectScrollArea) {
    m_objectScrollArea = &objectScrollArea.Owner();
    const Platform::ElementRect& gestureArea = Rect();
    Platform::Vec2 limit;
    if (m_axis == Tamsel::UI::SwipeAxis::Vertical) {
        // The list scrolls until its end reaches the bottom of the visible area; a list shorter
        // than that stays where it starts instead of being pushed down.
        const float visible = gestureArea.Size().y > 0.0f ? gestureArea.Size().y : kVisibleHeight;
        const float start = objectScrollArea.AnchoredPosition().y;
        // Content 2000 high in a visible 800, starting at 0, may move from 0 to 1200; content 500
        // high would give -300, so the limit stays at 0.
        const float upper = std::max(objectScrollArea.Size().y - visible, start);
        limit = {start, upper};
    } else {
        const float upper = objectScrollArea.AnchoredPosition().x;
        // Content 1000 wide in an area of 400, starting at 0, runs from -600 to 0; content
        // narrower than the area stays put.
        limit = {std::min(gestureArea.Size().x - objectScrollArea.Size().x, upper), upper};
    }
    // Each call replaces the scrollable, so a pointer taken earlier from Scrollable() is no longer
    // valid.
    m_scrollable = std::make_unique<Tamsel::UI::CScrollable>(objectScrollArea, m_axis, limit);
    // The listeners reach the scrollable through `this`, so the handler made on the first call
    // also drives later ones.
    if (!m_gestureHandler) {
        m_gestureHandler = std::make_unique<Tamsel::UI::CGestureHandler>(GetSceneObject());
        m_gestureHandler->SetDraggable();
        m_gestureHandler->OnStartSwipeListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnBeginScroll(ev); });
        m_gestureHandler->OnSwipingListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnScroll(ev); });
        m_gestureHandler->OnEndSwipeListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnEndScroll(ev); });
    }
    m_initDone = true;
}

void ScrollController::UpdateScroll(float dt) {
    if (!m_initDone || !m_scrollable) return;
    m_scrollable->UpdateScroll(dt);
    const Platform::Vec2 v = m_scrollable->GetVelocity();
    // The length is tested because a component is negative in one of the two directions.
    if (std::hypot(v.x, v.y) > 0.0f) m_onChange.Invoke(v);
}

void ScrollController::OnBeginScroll(const Tamsel::UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void ScrollController::OnScroll(const Tamsel::UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta());
}

void ScrollController::OnEndScroll(const Tamsel::UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

}  // namespace Fernlark::Coloring
