/*
 * Asks before a picture is deleted, borrowing the slot's own image object for the question instead
 * of making a copy. Show moves the image in and remembers its slot and file name; Yes and Dismiss
 * send it back with ResetPlace and then hide the pop-up. InitConfirmPopup has to run first, since
 * without m_controller Yes deletes nothing.
 */
#include "gallery/InGameGalleryConfirmPopUp.h"

#include "gallery/InGameGalleryPic.h"
#include "gallery/InGameGalleryView.h"
#include "platform/scene/FieldTable.h"

namespace Tamsel::InGameGallery {

void InGameGalleryConfirmPopUp::Describe(Platform::TypeBuilder<InGameGalleryConfirmPopUp>& t) {
    t.Field("m_picPlace", &InGameGalleryConfirmPopUp::m_picPlace);
    t.Field("m_popupContent", &InGameGalleryConfirmPopUp::m_popupContent);
    t.Method("Yes", &InGameGalleryConfirmPopUp::Yes);
    t.Method("No", &InGameGalleryConfirmPopUp::No);
}

void InGameGalleryConfirmPopUp::InitConfirmPopup(InGameGalleryView& controller) {
    m_controller = &controller;
    Show(false, nullptr);
}

void InGameGalleryConfirmPopUp::Show(bool isShow, InGameGalleryPic* pic) {
    GetSceneObject().SetActive(isShow);
    if (!isShow) {
        m_toDeletePic = nullptr;
        m_fileName.clear();
        return;
    }
    if (!pic) return;
    m_toDeletePic = pic;
    m_fileName = pic->GetFileName();
    if (!m_checkPlacement && m_picPlace && m_popupContent) {
        // The question sits under the picture, whatever the picture's height.
        const float y = m_picPlace->Rect().AnchoredPosition().y - pic->DefaultSize().y / 2 - 200;
        const Platform::Vec2 p = m_popupContent->Rect().AnchoredPosition();
        m_popupContent->Rect().SetAnchoredPosition({p.x, y});
        m_checkPlacement = true;
    }
    if (m_picPlace) pic->PlaceInConfirmPopup(*m_picPlace);
}

void InGameGalleryConfirmPopUp::No() {
    if (m_controller) m_controller->PlayButtonSfx();
    Dismiss();
}

void InGameGalleryConfirmPopUp::Dismiss() {
    // The image goes home before Show(false), which forgets the slot it belongs to.
    if (m_toDeletePic) m_toDeletePic->ResetPlace();
    Show(false, nullptr);
}

void InGameGalleryConfirmPopUp::Yes() {
    // A second tap on the button finds the pop-up closed and does nothing.
    if (!IsOpen()) return;
    // A copy, because Show(false) clears m_fileName before Delete needs it.
    const std::string fileName = m_fileName;
    if (m_toDeletePic) m_toDeletePic->ResetPlace();
    Show(false, nullptr);
    if (m_controller && !fileName.empty()) m_controller->Delete(fileName);
}

}  // namespace Tamsel::InGameGallery
