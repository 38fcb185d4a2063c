/*
 * Places three debug markers for a pinch gesture and captions each with its numbers.
 * InitPinchDebug stores the level and activates the markers, and has to run first: Place needs the
 * level's canvas size and does nothing without it. The pinch centre is used directly as a
 * position, while the anchor and the pivot come in as fractions and go through Place.
 */
#include "coloring/ColoringPinchDebug.h"

#include "coloring/ColoringCanvasSizeData.h"
#include "coloring/ColoringLevel.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

#include <sstream>

namespace Fernlark::Coloring {

namespace {
std::string Pair(Platform::Vec2 v) {
    std::ostringstream o;
    o << v.x << " , " << v.y;
    return o.str();
}
}  // namespace

void ColoringPinchDebug::Describe(Platform::TypeBuilder<ColoringPinchDebug>& t) {
    t.Field("m_centerPinchMark", &ColoringPinchDebug::m_centerPinchMark);
    t.Field("m_centerPinchMarkText", &ColoringPinchDebug::m_centerPinchMarkText);
    t.Field("m_anchorMark", &ColoringPinchDebug::m_anchorMark);
    t.Field("m_anchorMarkText", &ColoringPinchDebug::m_anchorMarkText);
    t.Field("m_pivotMark", &ColoringPinchDebug::m_pivotMark);
    t.Field("m_pivotMarkText", &ColoringPinchDebug::m_pivotMarkText);
}

void ColoringPinchDebug::InitPinchDebug(ColoringLevel& controller) {
    m_controller = &controller;
    for (Platform::SceneObject* mark : {m_centerPinchMark, m_anchorMark, m_pivotMark})
        if (mark) mark->SetActive(true);
}

void ColoringPinchDebug::OnMarkCenter(Platform::Vec2 center, Platform::Vec2 anchor) {
    if (m_centerPinchMark) m_centerPinchMark->Rect().SetAnchoredPosition(center);
    if (m_centerPinchMarkText) m_centerPinchMarkText->SetText(Pair(center));
    Place(m_anchorMark, m_anchorMarkText, anchor);
}

void ColoringPinchDebug::OnMarkPivot(Platform::Vec2 pivotPos) { Place(m_pivotMark, m_pivotMarkText, pivotPos); }

// Turns a fraction of the canvas into a position counted from its middle: with screen_w 800 and
// screen_halfw 400, f.x = 0.25 gives -200. The caption shows the fraction, not the converted
// position.
void ColoringPinchDebug::Place(Platform::SceneObject* mark, Platform::Label* text, Platform::Vec2 f) {
    if (!m_controller) return;
    const ColoringCanvasSizeData& size = m_controller->GetMainCanvasSize();
    if (mark)
        mark->Rect().SetAnchoredPosition({size.screen_w * f.x - size.screen_halfw, size.screen_h * f.y - size.screen_halfh});
    if (text) text->SetText(Pair(f));
}

}  // namespace Fernlark::Coloring
