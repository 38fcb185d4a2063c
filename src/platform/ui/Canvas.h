#pragma once
// Marks the root of an interface hierarchy. Only graphics under a root canvas (a Canvas with no
// Canvas above it) are drawn and hit. Root canvases are drawn in ascending `sortOrder`; canvases
// with the same sort order keep the scene manager's root order (surviving roots first, then the
// scene's), so persistent overlays that must sit above the scene give themselves a higher order.
//
// A root canvas is laid out when it is enabled (created or activated), again after a scene's
// objects are created and before the scene-loaded notification, and every frame before pointer
// dispatch and before drawing, so sizes read at any time of start-up are the real ones. It is
// laid out over the screen (ElementRect::ScreenSize): anchors (0, 0), pivot (0.5, 0.5), size = screen pixels / scale factor, uniform scale
// = scale factor, anchored position = (W / 2, H / 2) pixels. The factor comes from the object's
// CanvasScaler (1 without one). A root canvas whose object has a parent (a system's canvas under
// the engine object) gets the same placement on screen: its position and scale are chosen through
// the parent's transform so that it covers the screen all the same.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <vector>

namespace Platform {

class Canvas : public Component {
    FERN_COMPONENT(Canvas)
public:
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    // The factor of the last layout: screen pixels per layout unit.
    float ScaleFactor() const { return m_scaleFactor; }
    bool IsRootCanvas() const;

    // Active root canvases, in draw order (bottom first).
    static std::vector<Canvas*> RootCanvases();
    // Lays out every active root canvas for a screen of `screenPixels`.
    static void LayoutAll(Vec2 screenPixels);
    void Layout(Vec2 screenPixels);

    void OnEnable() override;

private:
    int m_sortOrder = 0;
    float m_scaleFactor = 1.0f;
};

}  // namespace Platform
