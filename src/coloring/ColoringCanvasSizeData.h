#pragma once
// The zoom frame's size and borders, in the units of the frame's parent with the frame anchored
// at the parent's centre: a position (x, y) is the offset of the frame's pivot from that centre.
// screen_* is the frame at scale 1 (the visible area, fixed); m_* the current displayed size
// (scale x screen size) and the borders at the current position.
namespace Platform {
class SceneObject;
}

namespace Fernlark::Coloring {

class ColoringCanvasSizeData {
public:
    ColoringCanvasSizeData(float x, float y, float w, float h, Platform::SceneObject* mainCanvas);

    // Current size and borders.
    void Resize(float x, float y, float w, float h);
    // Current size and its halves only.
    void Resize(float w, float h);
    // Borders from (x, y) and the current halves.
    void ResetBorder(float x, float y);

    float screen_w = 0, screen_h = 0, screen_halfw = 0, screen_halfh = 0;
    float m_w = 0, m_h = 0, m_halfw = 0, m_halfh = 0;
    float m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    Platform::SceneObject* m_mainCanvas = nullptr;
};

}  // namespace Fernlark::Coloring
