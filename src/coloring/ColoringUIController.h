#pragma once
// The buttons around the colouring page: Home, Delete (with its reset pop-up), Undo and
// ToSticker. A press plays "pop" and the short press animation, then acts. Home and ToSticker
// lock every button from the press on, so a double press changes scene once.
#include "coloring/ButtonTouchTween.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "tween/CTweenChainer.h"

#include <memory>

namespace Fernlark::Coloring {

class ColoringLevel;

class ColoringUIController : public Platform::Component {
    FERN_COMPONENT(ColoringUIController)
public:
    void InitUIController(ColoringLevel* controller);
    void UpdateUIController(float dt);
    void ButtonPress(Platform::SceneObject* button);

    void Home();
    void Delete();
    void ToSticker();
    void PressPopupYes();
    void PressPopupNo();
    void Undo();
    void UndoColor();
    void ShowPopUp(bool isShow);
    void Blackout();

    bool IsLocked() const { return m_lockUI; }
    bool IsPopupShown() const;
    Platform::SceneObject* HomeButton() const { return m_homeButton; }
    Tamsel::Tween::CTweenChainer* Tweener() const { return m_tweener.get(); }

private:
    void Act(const std::string& name);

    Platform::SceneObject* m_homeButton = nullptr;
    Platform::SceneObject* m_deleteButton = nullptr;
    Platform::SceneObject* m_toSticker = nullptr;
    Platform::SceneObject* m_popup = nullptr;
    Platform::SceneObject* m_yesPopup = nullptr;
    Platform::SceneObject* m_noPopup = nullptr;
    Platform::SceneObject* m_undo = nullptr;
    ColoringLevel* m_controller = nullptr;
    std::unique_ptr<Tamsel::Tween::CTweenChainer> m_tweener;
    ButtonTouchTween m_touch;
    bool m_lockUI = false;
};

}  // namespace Fernlark::Coloring
