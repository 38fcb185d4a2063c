/*
 * Derives halves from the size and borders from the halves. The size therefore has to be set
 * before ResetBorder, and the two-argument Resize leaves the old borders in place. The y axis
 * points up, so top exceeds bottom.
 */
#include "coloring/ColoringCanvasSizeData.h"

namespace Fernlark::Coloring {

ColoringCanvasSizeData::ColoringCanvasSizeData(float x, float y, float w, float h, Platform::SceneObject* mainCanvas)
    : screen_w(w), screen_h(h), screen_halfw(w * 0.5f), screen_halfh(h * 0.5f), m_mainCanvas(mainCanvas) {
    Resize(x, y, w, h);
}

void ColoringCanvasSizeData::Resize(float x, float y, float w, float h) {
    Resize(w, h);
    ResetBorder(x, y);
}

void ColoringCanvasSizeData::Resize(float w, float h) {
    m_w = w;
    m_h = h;
    m_halfw = w * 0.5f;
    m_halfh = h * 0.5f;
}

void ColoringCanvasSizeData::ResetBorder(float x, float y) {
    m_left = x - m_halfw;
    m_right = x + m_halfw;
    m_top = y + m_halfh;
    m_bottom = y - m_halfh;
}

}  // namespace Fernlark::Coloring
