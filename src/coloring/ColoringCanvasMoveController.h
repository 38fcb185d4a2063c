#pragma once
// One-finger pan of the colouring page's frame, from drags on the move controller's own touch
// area and on the page. The frame follows the finger but never uncovers the visible area (the
// border rule of Move); pans are ignored while a pinch is under way.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "ui/CGestureHandler.h"

#include <memory>

namespace Fernlark::Coloring {

class ColoringLevel;

class ColoringCanvasMoveController : public Platform::Component {
    FERN_COMPONENT(ColoringCanvasMoveController)
public:
    void InitMoveController(ColoringLevel& controller);
    void OnStartSwipe(const Tamsel::UI::SwipeEventData& ev);
    void OnSwiping(const Tamsel::UI::SwipeEventData& ev);
    void OnEndSwipe(const Tamsel::UI::SwipeEventData& ev);
    // Places the frame at (x, y), pushed back so that it covers the visible area.
    void Move(float x, float y);
    // Re-applies the border rule at the frame's position after a zoom step.
    void SetScale(float scale);
    void UpdateGestureController(float) {}

private:
    ColoringLevel* m_controller = nullptr;
    std::unique_ptr<Tamsel::UI::CGestureHandler> m_swipeHandler;
    Platform::Vec2 m_movement{0, 0};
};

}  // namespace Fernlark::Coloring
