#pragma once
// One slot of the gallery screen: a picture (a RawImage under m_imagePlace) fitted into the box
// the image had at set-up, at the record's position, and the slot's delete button.
//
// LoadImage asks the screen's loader for the picture and shows the slot at once; the picture
// appears when it has been decoded (UpdatePic, every frame while the gallery is open). A picture
// that is missing, unreadable or not a PNG leaves an empty slot: the frame and its delete button,
// no image, nothing to enlarge. Fitting keeps the aspect: scale = min(W / w, H / h).
#include "platform/media/Texture2D.h"
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/RawImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tamsel::InGameGallery {

class InGameGalleryView;
class GalleryPictureLoader;

class InGameGalleryPic : public Platform::Component {
    FERN_COMPONENT(InGameGalleryPic)
public:
    // The box a picture of `native` pixels is fitted into, keeping its aspect; (0, 0) for an
    // empty picture or box.
    static Platform::Vec2 FitSize(Platform::Vec2 native, Platform::Vec2 box);

    void InitPic(InGameGalleryView& controller);
    void LoadImage(const std::string& path, const std::string& filename, Platform::Vec2 thumbPos, bool clearFirst);
    // Picks up a decoded picture; true once the slot has settled (shown or empty).
    bool UpdatePic();
    void ClearTexture();
    // Bound to the slot's delete button.
    void Delete();
    // Bound to a tap on the picture.
    void OnClick();
    // Back to its fitted size under m_imagePlace at m_thumbPos, scale 1, clickable.
    void ResetPlace();
    void PlaceInConfirmPopup(Platform::SceneObject& parent);

    void SetFileName(std::string name) { m_fileName = std::move(name); }
    const std::string& GetFileName() const { return m_fileName; }
    float GetWidth() const;
    Platform::Vec2 NativeSize() const { return m_nativeSize; }
    Platform::Vec2 DefaultSize() const { return m_defaultSize; }
    bool HasPicture() const { return m_texture != nullptr; }
    bool IsLoading() const { return m_ticket != 0; }
    bool IsZoomed() const { return m_zoom; }
    void SetZoomed(bool zoom) { m_zoom = zoom; }
    bool IsClickable() const { return m_clickable; }
    void SetClickable(bool clickable) { m_clickable = clickable; }
    Platform::RawImage* Image() const { return m_image; }

private:
    void CancelLoad();

    // Scene data.
    Platform::RawImage* m_image = nullptr;
    Platform::SceneObject* m_imagePlace = nullptr;
    Platform::SceneObject* m_closeButton = nullptr;

    // Run time.
    InGameGalleryView* m_controller = nullptr;
    std::shared_ptr<Platform::Texture2D> m_texture;
    Platform::Vec2 m_nativeSize;
    std::string m_fileName;
    Platform::Vec2 m_picContainerSize;
    Platform::Vec2 m_defaultSize;
    Platform::Vec2 m_thumbPos;
    bool m_zoom = false;
    bool m_clickable = true;
    std::uint64_t m_ticket = 0;
};

}  // namespace Tamsel::InGameGallery
