#pragma once
// The gallery screen: the pictures a page at a time in a fixed set of slots (m_pics), paging,
// page texts ("current" and "total"), a picture enlarged by a tap, and deletion after a
// confirmation. Deleted pictures leave the list at once; their files are deleted, and the list
// file written, whenever the screen is hidden (its close button, the back key, Show(false)).
// Any hide also shrinks an enlarged picture and closes the pop-up.
//
// Pages: with N pictures and S slots, max(1, ceil(N / S)) pages. Only the pictures of the page
// shown are read, on worker threads, so a page appears at once however many pictures there are.
// The background covers the window at every shape (cropped, never stretched); square and
// landscape windows show the whole layout (the canvas expands) with the slots in two rows,
// enlarged to use the width; very tall ones widen the slots.
// No slots at all is a configuration error (logged at set-up); the screen then shows nothing.
#include "gallery/GalleryImageData.h"
#include "gallery/GalleryPictureLoader.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamsel::InGameGallery {

class InGameGalleryManager;
class InGameGalleryPersister;
class InGameGalleryPic;
class InGameGalleryZoomView;
class InGameGalleryConfirmPopUp;

class InGameGalleryView : public Platform::Component {
    FERN_COMPONENT(InGameGalleryView)
public:
    // The background picture resource "ingamegallery_bg".
    static constexpr const char* kBackgroundPicture = "pictures/gallery/ingamegallery_bg";

    // max(1, ceil(records / slots)); 1 when there are no slots.
    static std::int32_t PageCount(std::size_t records, std::size_t slots);

    void InitView(InGameGalleryManager& controller, InGameGalleryPersister& persister);
    void UpdateView(float dt);
    void ShowView(bool isShow);
    // Bound to the screen's buttons.
    void Close();
    // The back key: closes the pop-up ("No"), else shrinks the enlarged picture, else Close().
    void Back();
    void Next();
    void Prev();
    void Clear();
    void ToDelete(InGameGalleryPic& toDeletePic);
    // Removes the record of `fileName` (letter case ignored) and queues its file for deletion.
    void Delete(const std::string& fileName);
    void PicZoomIn(InGameGalleryPic& pic);
    void PicZoomOut(InGameGalleryPic& pic);
    void PlayButtonSfx();

    // Paging, zoom and delete requests count only while neither the pop-up is open nor a
    // picture is enlarged (the enlarged picture takes taps itself, to shrink).
    bool AcceptsInput() const;
    bool IsShown() const { return GetSceneObject().ActiveSelf(); }
    std::int32_t Page() const { return m_page; }
    std::int32_t TotalPage() const { return m_totalPage; }
    const std::vector<InGameGalleryPic*>& Pics() const { return m_pics; }
    const std::vector<std::string>& PendingDeletes() const { return m_deleteFileList; }
    InGameGalleryZoomView* ZoomView() const { return m_zoomView; }
    InGameGalleryConfirmPopUp* ConfirmPopup() const { return m_confirmPopup; }
    GalleryPictureLoader& Loader();
    // Every slot of the page has its picture (or has settled as empty).
    bool PageLoaded() const;

private:
    void LayoutAdjust(float aspectRatio);
    // Slots in two rows across a wide screen (wide), or where the scene put them.
    void ArrangeSlots(bool wide);
    // The canvas's size in layout units for the present screen.
    Platform::Vec2 CanvasSize() const;
    // The background keeps its picture's aspect and covers the whole canvas.
    void CoverBackground();
    void LoadBackground();
    void Refresh();
    std::int32_t GetTotalPage();
    void ClearPic(std::size_t index);
    bool IncPage();
    bool DecPage();
    void ShowPageTexts();
    // Shrinks an enlarged picture and closes the pop-up, without sounds.
    void ResetOverlays();
    void CarryOutDeletions();

    // Scene data.
    std::vector<InGameGalleryPic*> m_pics;
    Platform::Image* m_bg = nullptr;
    Platform::SceneObject* m_contentPlace = nullptr;
    Platform::Label* m_curPageText = nullptr;
    Platform::Label* m_totalPageText = nullptr;
    // Shown instead of the slots while the gallery holds no picture.
    Platform::SceneObject* m_emptyHint = nullptr;
    InGameGalleryZoomView* m_zoomView = nullptr;
    InGameGalleryConfirmPopUp* m_confirmPopup = nullptr;

    // Run time.
    InGameGalleryManager* m_controller = nullptr;
    InGameGalleryPersister* m_persister = nullptr;
    std::int32_t m_page = 1;
    std::int32_t m_totalPage = 1;
    std::int32_t m_totalPicsInView = 0;
    std::vector<GalleryImageData>* m_allImages = nullptr;
    std::vector<std::string> m_deleteFileList;
    std::unique_ptr<GalleryPictureLoader> m_loader;
    std::shared_ptr<Platform::Texture2D> m_bgTexture;
    std::vector<Platform::Vec2> m_slotHome;   // the slots' places from the scene
    std::optional<Platform::ScreenMatchMode> m_matchMode;   // the scene's, restored for tall screens
    Platform::Vec2 m_coveredFor;
    Platform::Vec3 m_contentScale{1, 1, 1};
};

}  // namespace Tamsel::InGameGallery
