#pragma once
// "Throw this picture away?": shows the slot's picture in m_picPlace above the question and its
// two buttons. Its object covers the whole screen with a raycast target, so while it is open
// nothing behind it takes a tap; the gallery screen also refuses paging, zoom and other deletes
// in the meantime. It keeps the file name it was opened for, and Yes deletes exactly that one.
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Tamsel::InGameGallery {

class InGameGalleryView;
class InGameGalleryPic;

class InGameGalleryConfirmPopUp : public Platform::Component {
    FERN_COMPONENT(InGameGalleryConfirmPopUp)
public:
    void InitConfirmPopup(InGameGalleryView& controller);
    void Show(bool isShow, InGameGalleryPic* pic);
    // Bound to the buttons.
    void Yes();
    void No();
    // Closes without deleting and without a sound (the screen is being hidden).
    void Dismiss();

    bool IsOpen() const { return GetSceneObject().ActiveSelf(); }
    const std::string& FileName() const { return m_fileName; }
    InGameGalleryPic* ToDeletePic() const { return m_toDeletePic; }

private:
    // Scene data.
    Platform::SceneObject* m_picPlace = nullptr;
    Platform::SceneObject* m_popupContent = nullptr;

    // Run time.
    InGameGalleryView* m_controller = nullptr;
    InGameGalleryPic* m_toDeletePic = nullptr;
    std::string m_fileName;
    bool m_checkPlacement = false;
};

}  // namespace Tamsel::InGameGallery
