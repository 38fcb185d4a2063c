#pragma once
// A one-axis scroller: drags on its own rectangle (the gesture area) move a content element
// along the axis within limits, then it coasts. Every frame with motion it reports the velocity
// through OnChange, which the download controller uses to load what came into view.
//
// Limits: vertically the content's y runs from its current y up to where the content's end meets
// the bottom of the gesture area (800 units when that has no size yet); horizontally its x runs from (gesture area width - content width) up to its current x.
// InitScroll may be called again (each rebuild of a book list): the limits are recomputed and the
// one touch handler is kept.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "ui/CGestureHandler.h"
#include "ui/CScrollable.h"
#include "ui/ListenerList.h"
#include "ui/SwipeAxis.h"
#include "ui/SwipeEventData.h"

#include <memory>

namespace Fernlark::Coloring {

class ScrollController : public Platform::Component {
    FERN_COMPONENT(ScrollController)
public:
    // Visible height assumed while the gesture area has no size.
    static constexpr float kVisibleHeight = 800.0f;

    void InitScroll(Platform::ElementRect& objectScrollArea);
    void UpdateScroll(float dt);
    void OnBeginScroll(const Tamsel::UI::SwipeEventData& ev);
    void OnScroll(const Tamsel::UI::SwipeEventData& ev);
    void OnEndScroll(const Tamsel::UI::SwipeEventData& ev);

    Tamsel::UI::ListenerList<Platform::Vec2>& OnChange() { return m_onChange; }
    Tamsel::UI::SwipeAxis Axis() const { return m_axis; }
    void SetAxis(Tamsel::UI::SwipeAxis axis) { m_axis = axis; }
    Tamsel::UI::CScrollable* Scrollable() const { return m_scrollable.get(); }
    bool IsInitDone() const { return m_initDone; }

private:
    Tamsel::UI::SwipeAxis m_axis = Tamsel::UI::SwipeAxis::Vertical;
    Tamsel::UI::ListenerList<Platform::Vec2> m_onChange;
    Platform::Handle<Platform::SceneObject> m_objectScrollArea;
    std::unique_ptr<Tamsel::UI::CScrollable> m_scrollable;
    std::unique_ptr<Tamsel::UI::CGestureHandler> m_gestureHandler;
    bool m_initDone = false;
};

}  // namespace Fernlark::Coloring
