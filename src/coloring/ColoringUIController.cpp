/*
 * Turns button presses into calls on the ColoringLevel. The bound entry points Home, Delete,
 * ToSticker, PressPopupYes, PressPopupNo and Undo all go through ButtonPress, which hands m_touch
 * a callback, and Act later picks the level call from the pressed object's name. InitUIController
 * has to run first, because presses are dropped while there is no tweener. UpdateUIController then
 * has to be called regularly, since it is what advances that tweener.
 */
#include "coloring/ColoringUIController.h"

#include "coloring/ColoringLevel.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ColoringUIController::Describe(Platform::TypeBuilder<ColoringUIController>& t) {
    t.Field("m_homeButton", &ColoringUIController::m_homeButton);
    t.Field("m_deleteButton", &ColoringUIController::m_deleteButton);
    t.Field("m_toSticker", &ColoringUIController::m_toSticker);
    t.Field("m_popup", &ColoringUIController::m_popup);
    t.Field("m_yesPopup", &ColoringUIController::m_yesPopup);
    t.Field("m_noPopup", &ColoringUIController::m_noPopup);
    t.Field("m_undo", &ColoringUIController::m_undo);
    t.Method("Home", &ColoringUIController::Home);
    t.Method("Delete", &ColoringUIController::Delete);
    t.Method("ToSticker", &ColoringUIController::ToSticker);
    t.Method("PressPopupYes", &ColoringUIController::PressPopupYes);
    t.Method("PressPopupNo", &ColoringUIController::PressPopupNo);
    t.Method("Undo", &ColoringUIController::Undo);
    t.Method("UndoColor", &ColoringUIController::UndoColor);
    t.Method("ShowPopUp", &ColoringUIController::ShowPopUp);
    t.Method("Blackout", &ColoringUIController::Blackout);
}

// May be called again: the tweener is replaced, the pop-up is hidden and the buttons are unlocked.
void ColoringUIController::InitUIController(ColoringLevel* controller) {
    m_controller = controller;
    m_tweener = std::make_unique<Tamsel::Tween::CTweenChainer>();
    if (m_homeButton) m_tweener->Add(*m_homeButton, true);
    if (m_deleteButton) m_tweener->Add(*m_deleteButton, true);
    if (m_popup) m_popup->SetActive(false);
    // The lock is released nowhere else, so after a Home or ToSticker press the buttons stay dead
    // until the next initialisation.
    m_lockUI = false;
}

void ColoringUIController::UpdateUIController(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ColoringUIController::ButtonPress(Platform::SceneObject* button) {
    if (m_lockUI || !button || !m_tweener) return;
    // The action follows the scene object's name, not the field it came from, so renaming a button
    // in the scene leaves it with sound and animation but no effect. The callback keeps its own
    // copy of the string.
    const std::string name = button->Name();
    // Leaving the page: nothing else may happen once the press is under way.
    if (name == "Home" || name == "ToSticker") m_lockUI = true;
    if (m_controller) m_controller->OnPlaySound("pop");
    m_touch.Press(*button, *m_tweener, [this, name] { Act(name); });
}

// A name outside this list is ignored.
void ColoringUIController::Act(const std::string& name) {
    if (!m_controller) return;
    if (name == "Home") {
        m_controller->ToLevelSelect();
    } else if (name == "Delete") {
        ShowPopUp(true);
    } else if (name == "ToSticker") {
        m_controller->ToSticker();
    } else if (name == "ResetYes") {
        // Delete by itself only opens the pop-up; the texture is cleared on this branch alone.
        ShowPopUp(false);
        m_controller->DeleteTexture();
    } else if (name == "ResetNo") {
        ShowPopUp(false);
    } else if (name == "Undo") {
        UndoColor();
    }
}

void ColoringUIController::Home() { ButtonPress(m_homeButton); }
void ColoringUIController::Delete() { ButtonPress(m_deleteButton); }
void ColoringUIController::ToSticker() { ButtonPress(m_toSticker); }
void ColoringUIController::PressPopupYes() { ButtonPress(m_yesPopup); }
void ColoringUIController::PressPopupNo() { ButtonPress(m_noPopup); }
void ColoringUIController::Undo() { ButtonPress(m_undo); }

// Goes straight to the level, without the lock, sound or animation that Undo passes through.
void ColoringUIController::UndoColor() {
    if (m_controller) m_controller->Undo();
}

void ColoringUIController::ShowPopUp(bool isShow) {
    if (m_popup) m_popup->SetActive(isShow);
}

bool ColoringUIController::IsPopupShown() const { return m_popup && m_popup->ActiveSelf(); }

void ColoringUIController::Blackout() {
    if (m_controller) m_controller->ToSticker();
}

}  // namespace Fernlark::Coloring
