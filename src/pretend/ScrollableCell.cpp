/*
 * Connects a framework object's swipes to a scroll strip for as long as the object keeps the
 * parent it had at construction. The constructor makes the object draggable and connects at once;
 * UpdateCell later compares parents and connects or disconnects to match.
 */
#include "pretend/ScrollableCell.h"

#include "pretend/PtdObject.h"
#include "pretend/PtdScrollable.h"

namespace Tamsel::Pretend {

ScrollableCell::ScrollableCell(PtdScrollable& container, PtdObject& ptdObject)
    : m_container(&container), m_object(&ptdObject), m_parent(ptdObject.Parent()) {
    m_object->InitGestureHandler();
    m_object->Gestures()->SetDraggable();
    AddListeners();
}

void ScrollableCell::UpdateCell() {
    if (m_object->Parent() != m_parent)
        RemoveListeners();
    else
        AddListeners();
}

void ScrollableCell::AddListeners() {
    if (m_isListenerAdded) return;
    m_isListenerAdded = true;
    UI::CGestureHandler& g = *m_object->Gestures();
    // The lambdas capture this copy rather than the cell, so they need only the container to
    // outlive them.
    PtdScrollable* c = m_container;
    m_begin = g.OnStartSwipeListeners().Connect([c](const UI::SwipeEventData& ev) { c->OnBeginScroll(ev); });
    m_scroll = g.OnSwipingListeners().Connect([c](const UI::SwipeEventData& ev) { c->OnScroll(ev); });
    m_end = g.OnEndSwipeListeners().Connect([c](const UI::SwipeEventData& ev) { c->OnEndScroll(ev); });
}

void ScrollableCell::RemoveListeners() {
    if (!m_isListenerAdded) return;
    m_isListenerAdded = false;
    m_begin = {};
    m_scroll = {};
    m_end = {};
}

}  // namespace Tamsel::Pretend
