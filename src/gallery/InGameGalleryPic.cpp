/*
 * Runs one slot of the gallery screen: it asks the loader for a picture, shows it fitted into the
 * slot, and passes taps and delete requests to the controller. InitPic comes first, then LoadImage
 * for each picture, then UpdatePic until it returns true. m_ticket is the link to the loader, with
 * 0 for no request, a value the loader never hands out first because it counts from 1. The image
 * object can move to the confirm pop-up, and ResetPlace brings it back.
 */
#include "gallery/InGameGalleryPic.h"

#include "gallery/GalleryPictureLoader.h"
#include "gallery/InGameGalleryView.h"
#include "platform/os/Log.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/FieldTable.h"

#include <algorithm>

namespace Tamsel::InGameGallery {

void InGameGalleryPic::Describe(Platform::TypeBuilder<InGameGalleryPic>& t) {
    t.Field("m_image", &InGameGalleryPic::m_image);
    t.Field("m_imagePlace", &InGameGalleryPic::m_imagePlace);
    t.Field("m_closeButton", &InGameGalleryPic::m_closeButton);
    t.Method("Delete", &InGameGalleryPic::Delete);
    t.Method("OnClick", &InGameGalleryPic::OnClick);
}

Platform::Vec2 InGameGalleryPic::FitSize(Platform::Vec2 native, Platform::Vec2 box) {
    // Sizes of zero or less give an empty size and keep the division below from dividing by zero.
    if (native.x <= 0 || native.y <= 0 || box.x <= 0 || box.y <= 0) return {0, 0};
    // The smaller ratio wins, so the whole picture fits: 1600 x 900 in a 400 x 300 box gives
    // min(0.25, 0.33) and so 400 x 225. Small pictures grow: 100 x 50 becomes 400 x 200.
    const float k = std::min(box.x / native.x, box.y / native.y);
    return {native.x * k, native.y * k};
}

void InGameGalleryPic::InitPic(InGameGalleryView& controller) {
    m_controller = &controller;
    // Measured before a picture is shown, because ResetPlace later writes the fitted size to this
    // same rect.
    m_picContainerSize = m_image ? m_image->Rect().Size() : Platform::Vec2{};
    m_clickable = true;
    if (!m_image) Platform::Log::Error("gallery : the slot " + GetSceneObject().Path() + " has no m_image");
}

void InGameGalleryPic::LoadImage(const std::string& path, const std::string& filename, Platform::Vec2 thumbPos,
                                 bool clearFirst) {
    if (clearFirst) ClearTexture();
    // Without this, the old ticket's result would stay in the loader with nobody left to take it.
    CancelLoad();
    m_fileName = filename;
    m_thumbPos = thumbPos;
    m_zoom = false;
    if (!m_image || !m_controller) return;
    m_image->GetSceneObject().SetActive(false);   // until the picture is there
    // The two strings are joined directly, so path has to end in a slash.
    m_ticket = m_controller->Loader().Request(path + filename);
}

// True means there is nothing left to wait for, whether the picture is shown, has failed or was
// never requested; false means ask again next frame.
bool InGameGalleryPic::UpdatePic() {
    if (m_ticket == 0 || !m_controller) return true;
    std::optional<GalleryPictureLoader::Result> done = m_controller->Loader().Take(m_ticket);
    if (!done) return false;
    // Take has already forgotten the ticket, so it is cleared for failed pictures too.
    m_ticket = 0;
    if (!done->ok || done->image.width <= 0 || done->image.height <= 0) {
        Platform::Log::Warning("gallery : " + m_fileName + " cannot be shown (" + done->error + "); its slot stays empty");
        return true;
    }
    m_texture = Platform::Texture2D::Create(done->image.width, done->image.height);
    // Only the pixels are moved out; the width and height are still read from the result below.
    m_texture->MutablePixels32() = std::move(done->image.pixels);
    m_texture->SetName("gallery " + m_fileName);
    m_texture->Apply();
    m_image->SetTexture(m_texture);
    m_nativeSize = {static_cast<float>(done->image.width), static_cast<float>(done->image.height)};
    m_defaultSize = FitSize(m_nativeSize, m_picContainerSize);
    // Needs m_defaultSize from the line above, and runs before the image is switched on so that it
    // first appears at the right size and place.
    ResetPlace();
    m_image->GetSceneObject().SetActive(true);
    return true;
}

void InGameGalleryPic::CancelLoad() {
    if (m_ticket != 0 && m_controller) m_controller->Loader().Cancel(m_ticket);
    m_ticket = 0;
}

void InGameGalleryPic::ClearTexture() {
    CancelLoad();
    if (m_image) {
        // The image lets go of the texture before it is destroyed below.
        m_image->SetTexture(nullptr);
        m_image->GetSceneObject().SetActive(false);
    }
    if (m_texture) m_texture->Destroy();
    m_texture.reset();
    m_nativeSize = {0, 0};
}

// Only passes the wish to the controller; neither the file nor the slot changes here.
void InGameGalleryPic::Delete() {
    if (m_controller) m_controller->ToDelete(*this);
}

void InGameGalleryPic::OnClick() {
    if (!m_clickable || !m_controller || !HasPicture()) return;
    // An enlarged picture shrinks on a tap; another one grows only when nothing else is open.
    if (!m_zoom && !m_controller->AcceptsInput()) return;
    // Flipped before the call, so the controller already finds the new state.
    m_zoom = !m_zoom;
    if (m_zoom)
        m_controller->PicZoomIn(*this);
    else
        m_controller->PicZoomOut(*this);
}

// Undoes PlaceInConfirmPopup by restoring the parent, position and taps, and also gives a newly
// loaded picture its first layout.
void InGameGalleryPic::ResetPlace() {
    m_clickable = true;
    if (!m_image) return;
    Platform::SceneObject& img = m_image->GetSceneObject();
    if (m_imagePlace && img.Parent() != m_imagePlace) img.SetParent(m_imagePlace, false);
    Platform::ElementRect& r = img.Rect();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetSizeDelta(m_defaultSize);
    r.SetAnchoredPosition(m_thumbPos);
    r.SetLocalScale(Platform::Vec2{1, 1});
}

// Leaves the size alone, so the picture keeps its slot size in the pop-up. Taps stay off until
// ResetPlace, so it cannot be enlarged from there.
void InGameGalleryPic::PlaceInConfirmPopup(Platform::SceneObject& parent) {
    if (!m_image) return;
    Platform::SceneObject& img = m_image->GetSceneObject();
    img.SetParent(&parent, false);
    img.Rect().SetAnchoredPosition({0, 0});
    img.Rect().SetLocalScale(Platform::Vec2{1, 1});
    m_clickable = false;
}

// The width of the slot's own object, not of the picture in it.
float InGameGalleryPic::GetWidth() const { return GetSceneObject().Rect().Size().x; }

}  // namespace Tamsel::InGameGallery
