/*
 * Moves one slot's image into an enlarged view and back. ZoomIn reparents the image, starts the
 * tweens and works out a target size and growth speeds; UpdateZoomView advances them by dt until
 * the target is reached; ZoomOut stops everything and returns the image to its slot. InitZoomView
 * must run before the rest, since it provides the CanvasGroup that SetCover uses unchecked.
 * Between ZoomIn and ZoomOut m_activePic names the enlarged slot, which the gallery view reads to
 * hold back other input.
 */
#include "gallery/InGameGalleryZoomView.h"

#include "gallery/InGameGalleryPic.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

#include <algorithm>

namespace Tamsel::InGameGallery {

void InGameGalleryZoomView::Describe(Platform::TypeBuilder<InGameGalleryZoomView>& t) {
    t.Field("m_picPlace", &InGameGalleryZoomView::m_picPlace);
    t.Field("m_blackCover", &InGameGalleryZoomView::m_blackCover);
    t.Method("Shrink", &InGameGalleryZoomView::Shrink);
}

void InGameGalleryZoomView::InitZoomView(InGameGalleryView& controller) {
    m_controller = &controller;
    m_canvasGroup = GetSceneObject().GetComponent<Platform::CanvasGroup>();
    if (!m_canvasGroup) m_canvasGroup = GetSceneObject().AddComponent<Platform::CanvasGroup>();
    if (!m_picPlace) Platform::Log::Error("gallery : the zoom view has no m_picPlace");
    SetCover(false);
}

void InGameGalleryZoomView::SetCover(bool on) {
    m_canvasGroup->SetAlpha(on ? 1.0f : 0.0f);
    m_canvasGroup->SetInteractable(on);
    m_canvasGroup->SetBlocksRaycasts(on);
}

void InGameGalleryZoomView::UpdateZoomView(float dt) {
    // Update returning false ends a tween chain, which is then dropped.
    if (m_tweener && !m_tweener->Update(dt)) m_tweener.reset();
    if (m_picTweener && !m_picTweener->Update(dt)) m_picTweener.reset();
    // m_isZoomedIn means "still growing": it is set by ZoomIn and cleared when the target is
    // reached, while m_activePic stays set.
    if (!m_isZoomedIn || !m_activeImage) return;
    Platform::ElementRect& r = m_activeImage->Rect();
    Platform::Vec2 size = r.SizeDelta();
    // The sign of the speed picks the bound, so a picture larger than its target shrinks to it
    // without overshooting. Because min and max return the target value itself, the exact
    // comparison below is reliable.
    size.x = m_speedX >= 0 ? std::min(size.x + m_speedX * dt, m_targetSize.x) : std::max(size.x + m_speedX * dt, m_targetSize.x);
    size.y = m_speedY >= 0 ? std::min(size.y + m_speedY * dt, m_targetSize.y) : std::max(size.y + m_speedY * dt, m_targetSize.y);
    r.SetSizeDelta(size);
    if (size.x == m_targetSize.x && size.y == m_targetSize.y) m_isZoomedIn = false;
}

void InGameGalleryZoomView::ZoomIn(InGameGalleryPic& pic) {
    if (!m_picPlace || !pic.Image()) return;
    m_isZoomedIn = true;
    m_activePic = &pic;
    m_activeImage = &pic.Image()->GetSceneObject();
    m_activeImage->SetParent(m_picPlace, true);
    m_activeImage->SetAsLastSibling();
    SetCover(true);

    m_tweener = std::make_unique<Tween::CTweenChainer>();
    m_tweener->Add(GetSceneObject(), false);
    if (!m_tweener->PlayExistingTween({kZoomInTween}, {})) m_tweener.reset();

    m_picMove = std::make_unique<Tween::CTweenMove>("zoom_move", *m_activeImage, Platform::Vec2{0, 20}, 0.1f,
                                                    Tween::Easing::Linear, Tween::TargetType::ElementRect);
    m_picScale = std::make_unique<Tween::CTweenScale>("zoom_scale", *m_activeImage, Platform::Vec2{1, 1}, 0.1f, 0.0f,
                                                      Tween::Easing::Linear, Tween::TargetType::ElementRect);
    m_picTweener = std::make_unique<Tween::CTweenChainer>();
    // PlayOnly gets raw pointers; the members m_picMove and m_picScale keep the two tweens alive
    // while they play.
    m_picTweener->PlayOnly({m_picMove.get(), m_picScale.get()}, {});

    const Platform::Vec2 native = pic.NativeSize();
    const Platform::Vec2 place = m_picPlace->Rect().Size();
    // The smaller ratio wins: an 800 x 600 picture in a 1000 x 1500 place gives min(1200 / 600,
    // 1000 / 800) = 1.25, so 1000 x 750.
    const float k = std::min(0.8f * place.y / native.y, place.x / native.x);
    m_targetSize = {native.x * k, native.y * k};
    const Platform::Vec2 now = m_activeImage->Rect().SizeDelta();
    // At ten times the gap per second the growth takes a tenth of a second, like the move and
    // scale tweens: from 300 to 1000 wide is 7000 units per second.
    m_speedX = (m_targetSize.x - now.x) * m_zoomSpeed;
    m_speedY = (m_targetSize.y - now.y) * m_zoomSpeed;
}

void InGameGalleryZoomView::Shrink() {
    if (m_activePic) m_activePic->OnClick();
}

void InGameGalleryZoomView::ZoomOut(InGameGalleryPic& pic) {
    // Move and scale stop before ResetPlace, or a later update could overwrite the restored place.
    m_picTweener.reset();
    m_isZoomedIn = false;
    pic.ResetPlace();
    SetCover(false);
    m_tweener = std::make_unique<Tween::CTweenChainer>();
    m_tweener->Add(GetSceneObject(), false);
    if (!m_tweener->PlayExistingTween({kZoomOutTween}, {})) m_tweener.reset();
    m_activeImage = nullptr;
    // With this cleared, AcceptsInput in the gallery view no longer refuses paging and delete
    // requests on account of the zoom.
    m_activePic = nullptr;
}

}  // namespace Tamsel::InGameGallery
