/*
 * Turns drag events into moves of the level's frame. Each event is converted to local coordinates
 * and compared with the previous one in m_movement, and Move clamps and stores the result.
 * InitMoveController has to run first, since it supplies the level and the listeners.
 */
#include "coloring/ColoringCanvasMoveController.h"

#include "coloring/ColoringCanvasSizeData.h"
#include "coloring/ColoringLevel.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

using Platform::Vec2;

// No scene fields: the frame comes from the level.
void ColoringCanvasMoveController::Describe(Platform::TypeBuilder<ColoringCanvasMoveController>&) {}

void ColoringCanvasMoveController::InitMoveController(ColoringLevel& controller) {
    m_controller = &controller;
    m_swipeHandler = std::make_unique<Tamsel::UI::CGestureHandler>(GetSceneObject());
    m_swipeHandler->SetDraggable();
    m_swipeHandler->OnStartSwipeListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnStartSwipe(ev); });
    m_swipeHandler->OnSwipingListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnSwiping(ev); });
    m_swipeHandler->OnEndSwipeListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnEndSwipe(ev); });
    m_movement = {0, 0};
}

void ColoringCanvasMoveController::OnStartSwipe(const Tamsel::UI::SwipeEventData& ev) {
    m_movement = GetSceneObject().Rect().ScreenToLocal(ev.Pos());
}

// Adds the finger's step since the last event to the frame's position: with m_movement.x 10, a
// finger now at 25 and the frame at 100, the new x is 115.
void ColoringCanvasMoveController::OnSwiping(const Tamsel::UI::SwipeEventData& ev) {
    const Vec2 p = GetSceneObject().Rect().ScreenToLocal(ev.Pos());
    if (m_controller && !m_controller->GetIsPinch()) {
        if (Platform::SceneObject* frame = m_controller->GetMainCanvasSize().m_mainCanvas) {
            const Vec2 pos = frame->Rect().AnchoredPosition();
            Move(pos.x - (m_movement.x - p.x), pos.y - (m_movement.y - p.y));
        }
    }
    // Updated during a pinch too, so that the first pan afterwards starts from the finger's latest
    // place and the frame does not jump.
    m_movement = p;
}

void ColoringCanvasMoveController::OnEndSwipe(const Tamsel::UI::SwipeEventData&) { m_movement = {0, 0}; }

void ColoringCanvasMoveController::SetScale(float) {
    if (!m_controller) return;
    if (Platform::SceneObject* frame = m_controller->GetMainCanvasSize().m_mainCanvas) {
        const Vec2 pos = frame->Rect().AnchoredPosition();
        Move(pos.x, pos.y);
    }
}

// Assumes a centred pivot, as the edges lie half a size either side of (x, y). With screen_halfw
// 500, m_w 1200 and x 150, the left edge is at -450, so x goes back by 50 to 100. Opposite
// corrections cannot both apply while the frame is at least as large as the visible area; at equal
// size the position becomes 0.
void ColoringCanvasMoveController::Move(float x, float y) {
    if (!m_controller) return;
    ColoringCanvasSizeData& size = m_controller->GetMainCanvasSize();
    if (!size.m_mainCanvas) return;
    const float left = x - size.m_w * 0.5f, right = x + size.m_w * 0.5f;
    const float bottom = y - size.m_h * 0.5f, top = y + size.m_h * 0.5f;
    if (left > -size.screen_halfw) x -= left + size.screen_halfw;
    if (right < size.screen_halfw) x += size.screen_halfw - right;
    if (bottom > -size.screen_halfh) y -= bottom + size.screen_halfh;
    if (top < size.screen_halfh) y += size.screen_halfh - top;
    size.m_mainCanvas->Rect().SetAnchoredPosition({x, y});
    size.ResetBorder(x, y);
}

}  // namespace Fernlark::Coloring
