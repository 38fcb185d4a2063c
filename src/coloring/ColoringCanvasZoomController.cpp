/*
 * Reads the touch list, decides whether two fingers form a new or a continuing pinch, and scales
 * the frame from the values saved at its start. BeginPinch saves the distance, scale and focus
 * point; Zoom applies them by moving the pivot to the focus, scaling, and centring the pivot
 * again. The level's size data must match the displayed scale at each pivot change, because
 * SetPivot computes its shift from it.
 */
#include "coloring/ColoringCanvasZoomController.h"

#include "coloring/ColoringCanvasMoveController.h"
#include "coloring/ColoringCanvasSizeData.h"
#include "coloring/ColoringLevel.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Input.h"

#include <cmath>

namespace Fernlark::Coloring {

using Platform::Input;
using Platform::Touch;
using Platform::TouchPhase;
using Platform::Vec2;

namespace {
bool IsDown(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled; }
float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// No scene fields: the frame comes from the level.
void ColoringCanvasZoomController::Describe(Platform::TypeBuilder<ColoringCanvasZoomController>&) {}

void ColoringCanvasZoomController::InitZoomController(ColoringLevel& controller) {
    m_controller = &controller;
    m_mainCanvas = controller.GetMainCanvasSize().m_mainCanvas;
}

void ColoringCanvasZoomController::UpdateZoomController(float) {
    if (!m_controller || !m_mainCanvas) return;
    const Touch* down[2] = {nullptr, nullptr};
    int count = 0;
    for (const Touch& t : Input::Touches())
        if (IsDown(t)) {
            if (count < 2) down[count] = &t;
            // Counts past two, so that three fingers are told apart from a pair.
            ++count;
        }

    if (count == 0) {
        m_controller->IsPinch(false);
        m_ignore = false;
        m_hasPair = false;
        return;
    }
    // The stored pair and the pinch flag survive here: if a third finger comes and goes, the same
    // pair continues from its original start.
    if (count != 2 || m_ignore) return;

    // The same two fingers, whatever their order in the list.
    const Touch* a = down[0];
    const Touch* b = down[1];
    if (a->fingerId == m_fingerB && b->fingerId == m_fingerA) std::swap(a, b);
    const bool samePair = m_hasPair && a->fingerId == m_fingerA && b->fingerId == m_fingerB;
    const bool began = a->phase == TouchPhase::Began || b->phase == TouchPhase::Began;

    // A finger that has just begun forces a new start even when its id equals a stored one, since
    // ids may be reused.
    if (began || !samePair) {
        if (!BeginPinch(a->fingerId, a->position, b->fingerId, b->position)) return;
    } else if (a->phase == TouchPhase::Moved || b->phase == TouchPhase::Moved) {
        Zoom(Distance(a->position, b->position));
    }
    m_controller->IsPinch(true);
}

bool ColoringCanvasZoomController::BeginPinch(std::int64_t a, Vec2 pa, std::int64_t b, Vec2 pb) {
    const ColoringCanvasSizeData& size = m_controller->GetMainCanvasSize();
    const Platform::ElementRect& frame = m_mainCanvas->Rect();
    const Vec2 p0 = frame.ScreenToLocal(pa);
    const Vec2 p1 = frame.ScreenToLocal(pb);
    if (p0.y > size.screen_halfh || p0.y < -size.screen_halfh || p1.y > size.screen_halfh ||
        p1.y < -size.screen_halfh) {
        m_ignore = true;
        m_hasPair = false;
        return false;
    }
    const Vec2 c{(p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f};
    // The focus as a fraction of the unscaled frame: with screen_w 1000 and c.x 250, (500 + 250) /
    // 1000 gives 0.75.
    m_anchoredPos = {(size.screen_halfw + c.x) / size.screen_w, (size.screen_halfh + c.y) / size.screen_h};
    m_controller->OnMarkCenter(c, m_anchoredPos);
    m_initialFingersDistance = Distance(pa, pb);
    const Platform::Vec3 scale = frame.LocalScale();
    m_initialScale = {scale.x, scale.y};
    m_fingerA = a;
    m_fingerB = b;
    // Fingers that start on the same pixel give no scale yet: the next frame starts over.
    m_hasPair = m_initialFingersDistance >= kMinStartDistance;
    return true;
}

void ColoringCanvasZoomController::Zoom(float distance) {
    // Measured against the start of the pinch, not the last frame, so rounding does not build up.
    // From scale 2, fingers going from 200 to 300 pixels apart give 3; from scale 6, doubling the
    // distance gives 12, which is cut to 8.
    const float k = distance / m_initialFingersDistance;
    float sx = m_initialScale.x * k;
    float sy = 0.0f;
    if (!(sx >= 1.0f)) {   // also catches NaN
        sx = sy = 1.0f;
    } else if (sx > m_maxScale) {
        sx = sy = m_maxScale;
    } else {
        sy = m_initialScale.y * k;
    }

    // Order matters: this call needs the old size and ResetPivot the new one, so Resize stands
    // between them. At width 1000, position 0 and focus 0.75, x becomes 250; after scaling to 2,
    // centring takes off 0.25 * 2000 and leaves -250, with the focus still at 250.
    SetPivot(m_anchoredPos);
    Platform::ElementRect& frame = m_mainCanvas->Rect();
    frame.SetLocalScale(Vec2{sx, sy});
    ColoringCanvasSizeData& size = m_controller->GetMainCanvasSize();
    size.Resize(sx * size.screen_w, sy * size.screen_h);
    const Vec2 pos = frame.AnchoredPosition();
    size.ResetBorder(pos.x, pos.y);
    ResetPivot();
    m_controller->OnScale(sx);
    m_controller->OnMarkPivot(frame.Pivot());
}

void ColoringCanvasZoomController::SetPivot(Vec2 targetPivot) {
    if (!m_controller || !m_mainCanvas) return;
    Platform::ElementRect& frame = m_mainCanvas->Rect();
    const ColoringCanvasSizeData& size = m_controller->GetMainCanvasSize();
    const Vec2 old = frame.Pivot();
    Vec2 pos = frame.AnchoredPosition();
    pos.x -= (old.x - targetPivot.x) * size.m_w;
    pos.y -= (old.y - targetPivot.y) * size.m_h;
    frame.SetPivot(targetPivot);
    frame.SetAnchoredPosition(pos);
}

}  // namespace Fernlark::Coloring
