/*
 * Feeds swipes to a CScrollable built on this component's rect, axis and limit. They come from the
 * component's own gesture handler and, unless m_isChildBlock is set, through one ScrollableCell
 * for each nested PtdObject. The swipe handlers do nothing until InitComponent has made the
 * scroller.
 */
#include "pretend/PtdScrollable.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdScrollable::Describe(Platform::TypeBuilder<PtdScrollable>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_axis", &PtdScrollable::m_axis);
    t.Field("m_limit", &PtdScrollable::m_limit);
    t.Field("m_isChildBlock", &PtdScrollable::m_isChildBlock);
}

PtdScrollable::PtdScrollable() = default;
PtdScrollable::~PtdScrollable() = default;

void PtdScrollable::InitComponent(Core::ISceneStarter*, IGameController&) {
    // m_scrollable doubles as the initialised flag, so a second call adds neither listeners nor
    // cells.
    if (m_scrollable) return;
    m_gestureHandler = std::make_unique<UI::CGestureHandler>(GetSceneObject());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners().Add([this](const UI::SwipeEventData& ev) { OnBeginScroll(ev); });
    m_gestureHandler->OnSwipingListeners().Add([this](const UI::SwipeEventData& ev) { OnScroll(ev); });
    m_gestureHandler->OnEndSwipeListeners().Add([this](const UI::SwipeEventData& ev) { OnEndScroll(ev); });
    // The owner gets no cell, because swipes on the strip itself already arrive through
    // m_gestureHandler.
    if (!m_isChildBlock)
        for (PtdObject* o : GetSceneObject().GetComponentsInChildren<PtdObject>(true))
            if (o != Owner()) m_cells.push_back(std::make_unique<ScrollableCell>(*this, *o));
    m_scrollable = std::make_unique<UI::CScrollable>(Rect(), m_axis, m_limit);
}

void PtdScrollable::OnBeginScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnBeginScroll();
}
void PtdScrollable::OnScroll(const UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta());
}
void PtdScrollable::OnEndScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

void PtdScrollable::UpdateComponent(float dt) {
    // Cells are updated before the scroller, so whatever they pass on is used in the same step.
    if (!m_isChildBlock)
        for (auto& cell : m_cells) cell->UpdateCell();
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

}  // namespace Tamsel::Pretend
