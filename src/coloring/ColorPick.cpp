/*
 * Shows one colour and forwards taps on it to the picker controller given at init. The selected,
 * glitter and pencil states are not stored: they live in the active flags of the scene objects,
 * which the getters read back. Scene references are optional, and a missing one makes its setter
 * do nothing and its getter return false.
 */
#include "coloring/ColorPick.h"

#include "coloring/ColoringPickerController.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Fernlark::Coloring {

void ColorPick::Describe(Platform::TypeBuilder<ColorPick>& t) {
    t.Field("ColorImage", &ColorPick::ColorImage);
    t.Field("m_canvasGroup", &ColorPick::m_canvasGroup);
    t.Field("m_selectedMark", &ColorPick::m_selectedMark);
    t.Field("m_pencilTexture", &ColorPick::m_pencilTexture);
    t.Field("m_glitterTexture", &ColorPick::m_glitterTexture);
}

void ColorPick::InitColorPick(ColoringPickerController& controller, const Platform::Color& color) {
    m_controller = &controller;
    GetSceneObject().SetActive(true);
    if (ColorImage) ColorImage->SetColor({color.r, color.g, color.b, 1.0f});
    // Init may run again with another colour or controller. A second listener would report one tap
    // twice, so the handler is made once; it reads m_controller at tap time and so follows the
    // latest init.
    if (!m_tapHandler) {
        m_tapHandler = std::make_unique<Tamsel::UI::CGestureHandler>(GetSceneObject());
        m_tapHandler->SetTappable();
        m_tapHandler->OnTapListeners().Add([this](Platform::Vec2 pos) { OnTap(pos); });
    }
    isActive = true;
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(1.0f);
        m_canvasGroup->SetBlocksRaycasts(true);
        m_canvasGroup->SetInteractable(true);
    }
}

void ColorPick::OnTap(Platform::Vec2) {
    if (isActive && m_controller) m_controller->OnPickedColor(*this);
}

void ColorPick::SetSelected(bool selected) {
    if (m_selectedMark) m_selectedMark->SetActive(selected);
}

void ColorPick::SetTextureGlitter(bool active) {
    if (m_glitterTexture) m_glitterTexture->SetActive(active);
}

void ColorPick::SetTexturePencil(bool active) {
    if (m_pencilTexture) m_pencilTexture->SetActive(active);
}

bool ColorPick::IsSelected() const { return m_selectedMark && m_selectedMark->ActiveSelf(); }
bool ColorPick::IsGlitterShown() const { return m_glitterTexture && m_glitterTexture->ActiveSelf(); }
bool ColorPick::IsPencilShown() const { return m_pencilTexture && m_pencilTexture->ActiveSelf(); }

}  // namespace Fernlark::Coloring
