/*
 * Keeps one fill style selected and slides the panel of style buttons in and out.
 * InitTexturePicker has to come first, since ShowPanel does nothing without the tweener built
 * there. SelectTexture leads to CheckTexture, which moves the active mark and informs the
 * controller. ShowPanel and ShowAnim share m_lock, taken before a slide and given back by its
 * completion callback.
 */
#include "coloring/TexturePickerController.h"

#include "coloring/ColoringLevel.h"
#include "coloring/ColoringPickerController.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void TexturePickerController::Describe(Platform::TypeBuilder<TexturePickerController>& t) {
    t.Field("m_texturePick", &TexturePickerController::m_texturePick);
    t.Field("m_buttonShow", &TexturePickerController::m_buttonShow);
    t.Field("m_mainPanel", &TexturePickerController::m_mainPanel);
    t.Method("SelectTexture", &TexturePickerController::SelectTexture);
    t.Method("ShowPanel", &TexturePickerController::ShowPanel);
}

// The button order is not the enum's order: button 1 is Glitter, whose stored value is 2, so an
// index must be mapped here and not cast.
TextureType TexturePickerController::TypeOfButton(int index) {
    switch (index) {
        case 1: return TextureType::Glitter;
        case 2: return TextureType::Pencil;
        default: return TextureType::Solid;
    }
}

void TexturePickerController::InitTexturePicker(ColoringLevel* controller) {
    m_controller = controller;
    m_selectedTextureIndex = 0;
    m_selectedTexture = TextureType::Solid;
    for (std::size_t i = 0; i < m_texturePick.size(); ++i)
        if (m_texturePick[i]) m_texturePick[i]->SetActive(i == 0);
    CheckTexture(0);
    m_tweener = std::make_unique<Tamsel::Tween::CTweenChainer>();
    if (m_buttonShow) m_tweener->Add(*m_buttonShow, true);
}

void TexturePickerController::UpdateTexturePicker(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void TexturePickerController::SelectTexture(int index) {
    if (m_controller) m_controller->OnPlaySound("pop");
    CheckTexture(index);
}

// An index equal to the current one ends here without a call to the controller. The old mark is
// switched off before m_selectedTextureIndex changes, because that field is what finds it.
void TexturePickerController::CheckTexture(int index) {
    if (index == m_selectedTextureIndex) return;
    if (index < 0 || index > 2) return;
    m_selectedTexture = TypeOfButton(index);
    if (m_selectedTextureIndex >= 0 && m_selectedTextureIndex < static_cast<int>(m_texturePick.size()) &&
        m_texturePick[static_cast<std::size_t>(m_selectedTextureIndex)])
        m_texturePick[static_cast<std::size_t>(m_selectedTextureIndex)]->SetActive(false);
    m_selectedTextureIndex = index;
    if (index < static_cast<int>(m_texturePick.size()) && m_texturePick[static_cast<std::size_t>(index)])
        m_texturePick[static_cast<std::size_t>(index)]->SetActive(true);
    if (m_controller) m_controller->OnSelectedTexture(index);
}

void TexturePickerController::ShowPanel() {
    // Presses during a slide are dropped. ShowAnim measures from the current position, so a start
    // from halfway would leave the panel displaced.
    if (m_lock || !m_mainPanel || !m_tweener) return;
    m_lock = true;
    if (m_controller) m_controller->OnPlaySound("pop");
    if (m_buttonShow) m_touch.Press(*m_buttonShow, *m_tweener, {});
    if (!m_mainPanel->ActiveSelf()) {
        m_mainPanel->SetActive(true);
        ShowAnim(true);
    } else {
        ShowAnim(false);
    }
}

// Needs m_mainPanel and m_tweener, which ShowPanel has checked. A panel at y = -135 goes to 0 when
// shown and back to -135 when hidden.
void TexturePickerController::ShowAnim(bool isShow) {
    const Platform::Vec2 from = m_mainPanel->Rect().AnchoredPosition();
    const Platform::Vec2 to{from.x, from.y + (isShow ? m_movementDistance : -m_movementDistance)};
    // The tweener gets a bare pointer, so the member keeps the tween alive while it plays.
    m_slide = std::make_unique<Tamsel::Tween::CTweenMove>("tw_move", *m_mainPanel, to, kSlideSeconds,
                                                          Tamsel::Tween::Easing::Linear,
                                                          Tamsel::Tween::TargetType::ElementRect);
    m_tweener->PlayOnly({m_slide.get()}, [this, isShow] {
        // Hiding waits for the end of the slide, otherwise the movement out would not be seen.
        if (!isShow) m_mainPanel->SetActive(false);
        m_lock = false;
    });
}

}  // namespace Fernlark::Coloring
