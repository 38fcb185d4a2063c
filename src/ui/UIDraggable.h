#pragma once
// An element that follows the finger: on the start of a drag it is drawn on top of its siblings
// (moved to the end of its parent's child list), and every drag step moves it by the pointer's
// movement in layout units, with no limits.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "ui/CGestureHandler.h"

#include <memory>

namespace Tamsel::UI {

class UIDraggable : public Platform::Component {
    FERN_COMPONENT(UIDraggable)
public:
    void Awake() override;
    CGestureHandler* GestureHandler() const { return m_gestureHandler.get(); }

private:
    void OnStartSwipe(const SwipeEventData& ev);
    void OnSwiping(const SwipeEventData& ev);

    std::unique_ptr<CGestureHandler> m_gestureHandler;
};

}  // namespace Tamsel::UI
