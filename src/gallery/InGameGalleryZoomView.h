#pragma once
// The enlarged picture: ZoomIn moves the slot's image under m_picPlace, brings up the dark
// backdrop (its CanvasGroup opaque, interactive, blocking input behind it), plays "tw_zoomin" on
// its own object, slides the image to (0, 20) at scale 1 in a tenth of a second and grows it to
// its target size at m_zoomSpeed. The target keeps the picture's aspect at 0.8 of m_picPlace's
// height, and never wider than m_picPlace. ZoomOut puts the picture back in its slot, drops the
// backdrop, stops any growth and plays "tw_zoomout".
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"

#include <memory>

namespace Tamsel::InGameGallery {

class InGameGalleryView;
class InGameGalleryPic;

class InGameGalleryZoomView : public Platform::Component {
    FERN_COMPONENT(InGameGalleryZoomView)
public:
    static constexpr float m_zoomSpeed = 10.0f;
    static constexpr const char* kZoomInTween = "tw_zoomin";
    static constexpr const char* kZoomOutTween = "tw_zoomout";

    void InitZoomView(InGameGalleryView& controller);
    void UpdateZoomView(float dt);
    void ZoomIn(InGameGalleryPic& pic);
    void ZoomOut(InGameGalleryPic& pic);
    // Bound to a tap on the backdrop: the enlarged picture shrinks as if tapped.
    void Shrink();

    bool IsZoomedIn() const { return m_isZoomedIn; }
    InGameGalleryPic* ActivePic() const { return m_activePic; }
    Platform::Vec2 TargetSize() const { return m_targetSize; }

private:
    void SetCover(bool on);

    // Scene data.
    Platform::SceneObject* m_picPlace = nullptr;
    Platform::Image* m_blackCover = nullptr;

    // Run time.
    bool m_isZoomedIn = false;
    InGameGalleryView* m_controller = nullptr;
    Platform::CanvasGroup* m_canvasGroup = nullptr;
    Platform::SceneObject* m_activeImage = nullptr;
    InGameGalleryPic* m_activePic = nullptr;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    std::unique_ptr<Tween::CTweenChainer> m_picTweener;
    std::unique_ptr<Tween::CTweenMove> m_picMove;
    std::unique_ptr<Tween::CTweenScale> m_picScale;
    float m_speedX = 0;
    float m_speedY = 0;
    Platform::Vec2 m_targetSize;
};

}  // namespace Tamsel::InGameGallery
