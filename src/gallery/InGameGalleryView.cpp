/*
 * Runs a paged picture screen over a record list that stays with the persister and is changed in
 * place. InitView must come first: it takes the list's address, drops null slots and sets up the
 * zoom view, the pop-up and the slots. ShowView(true) lays the screen out and fills the current
 * page, and UpdateView then follows window changes, picture growth and finished loads. Deleting
 * has two stages: Delete shortens the list and queues a file name, and hiding the screen saves the
 * list and deletes the queued files.
 */
#include "gallery/InGameGalleryView.h"

#include "gallery/InGameGalleryConfirmPopUp.h"
#include "gallery/InGameGalleryManager.h"
#include "gallery/InGameGalleryPersister.h"
#include "gallery/InGameGalleryPic.h"
#include "gallery/InGameGalleryZoomView.h"
#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/FieldTable.h"
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cctype>

namespace Tamsel::InGameGallery {

namespace {
// Compares byte by byte. The size test comes first because std::equal reads as many characters
// from b as a has.
bool SameFileNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for a negative char, which bytes
               // above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// The strings are the names under which the fields and button methods are registered, so a renamed
// member should keep its string unless the scene data changes with it.
void InGameGalleryView::Describe(Platform::TypeBuilder<InGameGalleryView>& t) {
    t.Field("m_pics", &InGameGalleryView::m_pics);
    t.Field("m_bg", &InGameGalleryView::m_bg);
    t.Field("m_contentPlace", &InGameGalleryView::m_contentPlace);
    t.Field("m_curPageText", &InGameGalleryView::m_curPageText);
    t.Field("m_totalPageText", &InGameGalleryView::m_totalPageText);
    t.Field("m_emptyHint", &InGameGalleryView::m_emptyHint);
    t.Field("m_zoomView", &InGameGalleryView::m_zoomView);
    t.Field("m_confirmPopup", &InGameGalleryView::m_confirmPopup);
    t.Method("Close", &InGameGalleryView::Close);
    t.Method("Next", &InGameGalleryView::Next);
    t.Method("Prev", &InGameGalleryView::Prev);
}

// Rounds up in integers: 13 records in 6 slots give (13 + 5) / 6 = 3 pages, 12 give 17 / 6 = 2.
// The result is at least 1, which keeps the clamps of m_page to 1..m_totalPage valid even for an
// empty list.
std::int32_t InGameGalleryView::PageCount(std::size_t records, std::size_t slots) {
    if (records == 0 || slots == 0) return 1;
    return static_cast<std::int32_t>((records + slots - 1) / slots);
}

// Created on first use, then shared by all slots until the view is destroyed.
GalleryPictureLoader& InGameGalleryView::Loader() {
    if (!m_loader) m_loader = std::make_unique<GalleryPictureLoader>();
    return *m_loader;
}

void InGameGalleryView::InitView(InGameGalleryManager& controller, InGameGalleryPersister& persister) {
    m_controller = &controller;
    m_persister = &persister;
    m_page = 1;
    m_allImages = &persister.AllImages();
    m_deleteFileList.clear();
    // Null slots go before the count is taken; the loops over m_pics in this class use the
    // pointers without a check.
    std::erase(m_pics, nullptr);
    m_totalPicsInView = static_cast<std::int32_t>(m_pics.size());
    if (m_totalPicsInView == 0) Platform::Log::Error("gallery : the gallery screen has no slots (m_pics is empty)");
    GetTotalPage();
    ShowPageTexts();
    GetSceneObject().SetActive(false);
    if (m_zoomView) m_zoomView->InitZoomView(*this);
    if (m_confirmPopup) m_confirmPopup->InitConfirmPopup(*this);
    for (InGameGalleryPic* pic : m_pics) pic->InitPic(*this);
    // The scene's own scale is noted before LayoutAdjust first changes it. Later layouts start
    // from this value, so scaling does not build up.
    if (m_contentPlace) m_contentScale = m_contentPlace->Rect().LocalScale();
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    if (screen.x > 0) LayoutAdjust(screen.y / screen.x);
}

// Takes height / width: 1920 x 1080 gives 0.56 and the two-row layout, 1080 x 1920 gives 1.78 and
// the scene's own layout, 1080 x 2400 gives 2.22 and the widened one. Each call first restores
// scale, match mode and slot places, so the result does not depend on the shape before.
void InGameGalleryView::LayoutAdjust(float aspectRatio) {
    if (m_contentPlace) m_contentPlace->Rect().SetLocalScale(m_contentScale);
    auto* scaler = m_controller ? m_controller->GetSceneObject().GetComponentInChildren<Platform::CanvasScaler>(true) : nullptr;
    // Read once only. A later call could find the Expand set below and take it for the scene's
    // mode.
    if (scaler && !m_matchMode) m_matchMode = scaler->MatchMode();
    if (scaler) scaler->SetMatchMode(*m_matchMode);
    ArrangeSlots(false);
    if (aspectRatio <= 1.5f) {
        // Square and landscape screens: the whole layout stays visible (the background covers).
        if (scaler) scaler->SetMatchMode(Platform::ScreenMatchMode::Expand);
        // Must follow the switch to Expand, because ArrangeSlots measures the canvas through the
        // scaler.
        ArrangeSlots(true);
    } else if (aspectRatio > 2.17f && m_contentPlace && !m_pics.empty()) {
        // Very tall phones: two columns of slots across the width.
        const float want = 2 * m_pics.front()->GetWidth() + 50;
        const float own = CanvasSize().x;   // the screen stretches over the whole canvas
        // Makes two slots and 50 units of spacing span the canvas: slots 500 wide want 1050, so a
        // canvas of 1260 gives a scale of 1.2.
        if (want > 0 && own > 0) m_contentPlace->Rect().SetLocalScale(Platform::Vec2{own / want, own / want});
    }
}

// Also stores the count in m_totalPage and updates its label, so callers use it to recount after
// the list has changed.
std::int32_t InGameGalleryView::GetTotalPage() {
    m_totalPage = PageCount(m_allImages ? m_allImages->size() : 0, m_pics.size());
    if (m_totalPageText) m_totalPageText->SetText(std::to_string(m_totalPage));
    return m_totalPage;
}

void InGameGalleryView::ShowPageTexts() {
    if (m_curPageText) m_curPageText->SetText(std::to_string(m_page));
    if (m_totalPageText) m_totalPageText->SetText(std::to_string(m_totalPage));
}

// Hiding closes the overlays, then carries out the deletions, then deactivates the object. Showing
// recounts the pages before m_page is clamped, and loads the background before CoverBackground
// needs its size.
void InGameGalleryView::ShowView(bool isShow) {
    if (!isShow) {
        ResetOverlays();
        CarryOutDeletions();
        GetSceneObject().SetActive(false);
        return;
    }
    GetSceneObject().SetActive(true);
    GetTotalPage();
    // Pictures may have gone since the last visit: stay on a page that exists.
    m_page = std::clamp(m_page, 1, m_totalPage);
    ShowPageTexts();
    LoadBackground();
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    if (screen.x > 0) LayoutAdjust(screen.y / screen.x);
    // Forgetting the covered size makes CoverBackground do its work even if the window is
    // unchanged. It also keeps it from repeating the layout just done, since it calls LayoutAdjust
    // only when an earlier size is known.
    m_coveredFor = {};
    CoverBackground();
    Refresh();
}

// Does nothing while a sprite is set, so the picture is read again only after Clear. On failure
// m_bgTexture is left as it was, and CoverBackground falls back to 1080 x 1920 if there is none.
void InGameGalleryView::LoadBackground() {
    if (!m_bg || m_bg->GetSprite()) return;
    // A texture of its own (not the shared resource cache), so Clear() really gives it back.
    std::optional<std::vector<std::uint8_t>> bytes = Platform::Resources::LoadBytes(kBackgroundPicture);
    auto texture = Platform::Texture2D::Create(1, 1);
    if (!bytes || !texture->LoadImage(*bytes)) {
        Platform::Log::Warning(std::string("gallery : the background picture ") + kBackgroundPicture + " cannot be read");
        return;
    }
    texture->SetName("ingamegallery_bg");
    texture->Apply();
    // Kept beside the sprite because CoverBackground reads the picture's size from it and Clear
    // destroys it.
    m_bgTexture = texture;
    m_bg->SetSprite(Platform::Sprite::FromTexture(texture, "ingamegallery_bg"));
}

// Divides the screen by the scaler's factor: 2160 x 3840 at factor 2 is 1080 x 1920 units. The
// factor depends on the match mode, so set the mode before calling this.
Platform::Vec2 InGameGalleryView::CanvasSize() const {
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    auto* scaler = m_controller ? m_controller->GetSceneObject().GetComponentInChildren<Platform::CanvasScaler>(true) : nullptr;
    const float factor = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
    if (factor <= 0) return screen;
    return {screen.x / factor, screen.y / factor};
}

void InGameGalleryView::ArrangeSlots(bool wide) {
    // The places are recorded on the first call, before any slot has been moved; afterwards they
    // are the way back from the two-row grid.
    if (m_slotHome.size() != m_pics.size()) {
        m_slotHome.clear();
        for (InGameGalleryPic* pic : m_pics) m_slotHome.push_back(pic->GetSceneObject().Rect().AnchoredPosition());
    }
    for (std::size_t i = 0; i < m_pics.size(); ++i) m_pics[i]->GetSceneObject().Rect().SetAnchoredPosition(m_slotHome[i]);
    if (!wide || m_pics.size() < 2 || !m_contentPlace) return;
    // Two rows, as many columns as that takes, scaled up into the room between title and pager.
    constexpr float kGap = 40;
    constexpr float kTitleAndPager = 620;
    constexpr float kSides = 300;
    const int count = static_cast<int>(m_pics.size());
    // Half the slots, rounded up: 5 or 6 slots give 3 columns, 2 slots give 1. With at least two
    // slots, rows then comes out as 2.
    const int cols = (count + 1) / 2;
    const int rows = (count + cols - 1) / cols;
    const Platform::Vec2 slot = m_pics.front()->GetSceneObject().Rect().Size();
    for (int i = 0; i < count; ++i) {
        // Centres the grid on the origin. With 6 slots of 300 x 400, the columns lie at x = -340,
        // 0 and 340 and the rows at y = 220 and -220.
        const float x = (static_cast<float>(i % cols) - (cols - 1) / 2.0f) * (slot.x + kGap);
        const float y = ((rows - 1) / 2.0f - static_cast<float>(i / cols)) * (slot.y + kGap);
        m_pics[static_cast<std::size_t>(i)]->GetSceneObject().Rect().SetAnchoredPosition({x, y});
    }
    const Platform::Vec2 canvas = CanvasSize();
    const float gridW = cols * slot.x + (cols - 1) * kGap;
    const float gridH = rows * slot.y + (rows - 1) * kGap;
    if (gridW <= 0 || gridH <= 0) return;
    // The tighter direction decides. For that 980 x 840 grid on a 2560 x 1440 canvas the ratios
    // are 2260 / 980 = 2.31 and 820 / 840 = 0.98, so k is 0.98. The lower bound also catches a
    // canvas smaller than the margins, where a ratio turns negative.
    const float k = std::clamp(std::min((canvas.x - kSides) / gridW, (canvas.y - kTitleAndPager) / gridH), 0.5f, 1.6f);
    m_contentPlace->Rect().SetLocalScale(Platform::Vec2{m_contentScale.x * k, m_contentScale.y * k});
}

// Called every frame from UpdateView, so it returns early while the screen size is the one already
// covered.
void InGameGalleryView::CoverBackground() {
    if (!m_bg || !m_controller) return;
    const Platform::Vec2 screen = Platform::ElementRect::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || (screen.x == m_coveredFor.x && screen.y == m_coveredFor.y)) return;
    // A new window shape: lay the screen out for it first.
    if (m_coveredFor.x > 0) LayoutAdjust(screen.y / screen.x);
    m_coveredFor = screen;
    // The factor is read only now because LayoutAdjust may just have changed the match mode.
    auto* scaler = m_controller->GetSceneObject().GetComponentInChildren<Platform::CanvasScaler>(true);
    const float factor = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
    if (factor <= 0) return;
    const Platform::Vec2 canvas{screen.x / factor, screen.y / factor};
    Platform::Vec2 picture{1080, 1920};
    if (m_bgTexture && m_bgTexture->Width() > 0 && m_bgTexture->Height() > 0)
        picture = {static_cast<float>(m_bgTexture->Width()), static_cast<float>(m_bgTexture->Height())};
    // The larger ratio covers, the smaller would leave bars. A 1080 x 1920 picture on a 1080 x
    // 2400 canvas gets max(1, 1.25) = 1.25, so 1350 x 2400; the 2 added below gives one unit of
    // overlap on each side.
    const float k = std::max(canvas.x / picture.x, canvas.y / picture.y);
    Platform::ElementRect& r = m_bg->Rect();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetAnchoredPosition({0, 0});
    r.SetSizeDelta({picture.x * k + 2, picture.y * k + 2});
}

void InGameGalleryView::Refresh() {
    if (!m_allImages || !m_controller) return;
    if (m_emptyHint) m_emptyHint->SetActive(m_allImages->empty());
    const std::size_t slots = m_pics.size();
    // Pages count from 1: page 2 with 6 slots starts at record 6. With 8 records, the first two
    // slots get records 6 and 7 and the other four are cleared and hidden.
    std::size_t index = slots * static_cast<std::size_t>(m_page - 1);
    for (std::size_t i = 0; i < slots; ++i) {
        if (index < m_allImages->size()) {
            const GalleryImageData& record = (*m_allImages)[index++];
            m_pics[i]->GetSceneObject().SetActive(true);
            m_pics[i]->LoadImage(m_controller->ImagePath(), record.m_fileName, record.m_thumbPos, true);
        } else {
            ClearPic(i);
        }
    }
}

void InGameGalleryView::ClearPic(std::size_t index) {
    m_pics[index]->ClearTexture();
    m_pics[index]->GetSceneObject().SetActive(false);
}

void InGameGalleryView::UpdateView(float dt) {
    CoverBackground();   // the window may have changed shape
    if (m_zoomView) m_zoomView->UpdateZoomView(dt);
    for (InGameGalleryPic* pic : m_pics) pic->UpdatePic();
}

// True as well when there are no slots, as none_of holds for an empty range.
bool InGameGalleryView::PageLoaded() const {
    return std::none_of(m_pics.begin(), m_pics.end(), [](const InGameGalleryPic* p) { return p->IsLoading(); });
}

bool InGameGalleryView::AcceptsInput() const {
    if (m_confirmPopup && m_confirmPopup->IsOpen()) return false;
    // ActivePic is the right test here: it stays set until ZoomOut, while the zoom view's
    // IsZoomedIn turns false once the picture has finished growing.
    if (m_zoomView && m_zoomView->ActivePic()) {
        // Only the enlarged picture itself (to shrink it) is taken.
        return false;
    }
    return true;
}

// False means the page was already the last and m_page is unchanged, so Next skips the reload.
// DecPage does the same at page 1.
bool InGameGalleryView::IncPage() {
    ++m_page;
    if (m_page > m_totalPage) {
        m_page = m_totalPage;
        return false;
    }
    ShowPageTexts();
    return true;
}

bool InGameGalleryView::DecPage() {
    --m_page;
    if (m_page < 1) {
        m_page = 1;
        return false;
    }
    ShowPageTexts();
    return true;
}

// The button sound plays even when the request is then refused or there is no further page.
void InGameGalleryView::Next() {
    PlayButtonSfx();
    if (!AcceptsInput()) return;
    if (IncPage()) Refresh();
}

void InGameGalleryView::Prev() {
    PlayButtonSfx();
    if (!AcceptsInput()) return;
    if (DecPage()) Refresh();
}

void InGameGalleryView::Close() {
    PlayButtonSfx();
    if (m_controller)
        m_controller->Show(false);
    else
        ShowView(false);
}

// Each press undoes one layer, the topmost first, so leaving from an open pop-up takes more than
// one press.
void InGameGalleryView::Back() {
    if (m_confirmPopup && m_confirmPopup->IsOpen()) {
        m_confirmPopup->No();
        return;
    }
    if (m_zoomView)
        if (InGameGalleryPic* zoomed = m_zoomView->ActivePic()) {
            zoomed->OnClick();
            return;
        }
    Close();
}

void InGameGalleryView::ResetOverlays() {
    if (m_confirmPopup && m_confirmPopup->IsOpen()) m_confirmPopup->Dismiss();
    if (m_zoomView)
        if (InGameGalleryPic* zoomed = m_zoomView->ActivePic()) {
            // The slot's flag is cleared by hand and the zoom view called directly, because
            // PicZoomOut would play the click sound.
            zoomed->SetZoomed(false);
            m_zoomView->ZoomOut(*zoomed);
        }
}

// Save runs on every hide, even with nothing queued. The list it follows was already shortened by
// Delete.
void InGameGalleryView::CarryOutDeletions() {
    // The list first: should the app stop half-way, no record is left without its file.
    if (m_persister) (void)m_persister->Save();
    if (m_controller)
        for (const std::string& name : m_deleteFileList) m_controller->DeleteFile(name);
    m_deleteFileList.clear();
}

// The sprite is taken off before its texture is destroyed. Having no sprite is also what lets
// LoadBackground read the picture again at the next ShowView.
void InGameGalleryView::Clear() {
    for (InGameGalleryPic* pic : m_pics) pic->ClearTexture();
    if (m_bg) m_bg->SetSprite(nullptr);
    if (m_bgTexture) m_bgTexture->Destroy();
    m_bgTexture.reset();
}

// Removes nothing itself; it only opens the pop-up for this slot.
void InGameGalleryView::ToDelete(InGameGalleryPic& toDeletePic) {
    if (!AcceptsInput() || !m_confirmPopup) return;
    PlayButtonSfx();
    m_confirmPopup->Show(true, &toDeletePic);
}

void InGameGalleryView::Delete(const std::string& fileName) {
    if (!m_allImages) return;
    if (m_controller) m_controller->PlayDeleteSfx();
    const auto it = std::find_if(m_allImages->begin(), m_allImages->end(),
                                 [&](const GalleryImageData& d) { return SameFileNameIgnoringCase(d.m_fileName, fileName); });
    if (it == m_allImages->end()) return;
    // Queues the record's own spelling, not the caller's, and must do so before erase makes the
    // iterator invalid.
    m_deleteFileList.push_back(it->m_fileName);
    m_allImages->erase(it);
    GetTotalPage();
    // True when the last page has just run empty: 7 records in 6 slots on page 2 leave 6 == 6 * 1,
    // so page 1 is shown. For an empty list on page 1, 0 == 0 also holds, and DecPage stays at 1.
    if (static_cast<std::int32_t>(m_allImages->size()) == m_totalPicsInView * (m_page - 1)) DecPage();
    m_page = std::clamp(m_page, 1, m_totalPage);
    ShowPageTexts();
    Refresh();
}

void InGameGalleryView::PicZoomIn(InGameGalleryPic& pic) {
    if (m_controller) m_controller->PlayClickPicSfx();
    if (m_zoomView) m_zoomView->ZoomIn(pic);
}

void InGameGalleryView::PicZoomOut(InGameGalleryPic& pic) {
    if (m_controller) m_controller->PlayClickPicSfx();
    if (m_zoomView) m_zoomView->ZoomOut(pic);
}

void InGameGalleryView::PlayButtonSfx() {
    if (m_controller) m_controller->PlayButtonSfx();
}

}  // namespace Tamsel::InGameGallery
