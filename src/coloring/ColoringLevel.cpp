/*
 * Wires the parts of the colouring page together and passes calls between them. InitLevel must
 * come first: it stores the controller, records the canvas's position and size, then starts the
 * canvas controllers, the page, the pickers and the buttons, handing each of them this level.
 * UpdateLevel then advances the parts each frame, while the remaining methods answer or forward a
 * single request. Any part may be absent; its call is then skipped or a default is returned.
 */
#include "coloring/ColoringLevel.h"

#include "coloring/ColoringCanvasMoveController.h"
#include "coloring/ColoringCanvasZoomController.h"
#include "coloring/ColoringGameController.h"
#include "coloring/ColoringObject.h"
#include "coloring/ColoringPickerController.h"
#include "coloring/ColoringPinchDebug.h"
#include "coloring/ColoringUIController.h"
#include "coloring/Constants.h"
#include "coloring/TexturePickerController.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace Fernlark::Coloring {

void ColoringLevel::Describe(Platform::TypeBuilder<ColoringLevel>& t) {
    t.Field("m_colorPickerController", &ColoringLevel::m_colorPickerController);
    t.Field("m_uiController", &ColoringLevel::m_uiController);
    t.Field("m_texturePickerController", &ColoringLevel::m_texturePickerController);
    t.Field("m_canvasMoveController", &ColoringLevel::m_canvasMoveController);
    t.Field("m_canvasZoomController", &ColoringLevel::m_canvasZoomController);
    t.Field("m_mainCanvas", &ColoringLevel::m_mainCanvas);
}

void ColoringLevel::InitLevel(ColoringGameController& controller, std::shared_ptr<Platform::Sprite> levelSprite) {
    m_controller = &controller;
    if (m_mainCanvas) {
        Platform::ElementRect& frame = m_mainCanvas->Rect();
        // Position and size are read before the anchors change, because they describe the layout
        // the canvas starts with and feed both the stored size data and the size set again below.
        const Platform::Vec2 pos = frame.AnchoredPosition();
        const Platform::Vec2 size = frame.Size();
        m_mainCanvasSize.emplace(pos.x, pos.y, size.x, size.y, m_mainCanvas);
        frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        frame.SetSizeDelta(size);
        m_mainCanvasSize->ResetBorder(pos.x, pos.y);
    } else {
        // An all-zero entry keeps the optional filled, so GetMainCanvasSize can be dereferenced
        // after InitLevel even without a canvas.
        m_mainCanvasSize.emplace(0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    }
    if (m_canvasMoveController) m_canvasMoveController->InitMoveController(*this);
    if (m_canvasZoomController) m_canvasZoomController->InitZoomController(*this);

    m_colorObject = m_mainCanvas ? m_mainCanvas->GetComponentInChildren<ColoringObject>(true) : nullptr;
    // levelSprite is passed on without a move because the background image below needs the same
    // sprite.
    if (m_colorObject)
        m_colorObject->InitObject(*this, m_canvasMoveController, levelSprite, controller.GetCurrentBookName(),
                                  controller.GetCurrentFileName(), controller.GetCurrentThumbFileName());
    // The blank page behind the coloured one shows through pencil and glitter.
    if (m_mainCanvas)
        if (Platform::SceneObject* bg = m_mainCanvas->FindChild("ContentBG"))
            if (auto* image = bg->GetComponent<Platform::Image>()) image->SetSprite(levelSprite);

    if (m_colorPickerController) m_colorPickerController->InitColorPicker(this);
    if (m_texturePickerController) m_texturePickerController->InitTexturePicker(this);
    if (m_uiController) m_uiController->InitUIController(this);

    // Outside debug mode m_pinchDebug stays null, and the two OnMark methods do nothing.
    if (Constants::IsDebugMode && m_mainCanvas) {
        m_pinchDebug = m_mainCanvas->GetComponentInChildren<ColoringPinchDebug>(true);
        if (m_pinchDebug) m_pinchDebug->InitPinchDebug(*this);
    }
}

void ColoringLevel::UpdateLevel(float dt) {
    if (m_canvasZoomController) m_canvasZoomController->UpdateZoomController(dt);
    // The colour picker's chainer is advanced once a frame, here only.
    if (m_colorPickerController) m_colorPickerController->UpdateColorPicker(dt);
    if (m_texturePickerController) m_texturePickerController->UpdateTexturePicker(dt);
    if (m_uiController) m_uiController->UpdateUIController(dt);
}

// The controller calls this only while a page is open. The save result is dropped, so a failed
// save is not reported from here.
void ColoringLevel::OnPause() {
    if (m_colorObject) (void)m_colorObject->OnSaveTexture();
}

Platform::Color ColoringLevel::GetSelectedColor() const {
    // Opaque white stands in when there is no picker.
    return m_colorPickerController ? m_colorPickerController->GetSelectedColor() : Platform::Color{1, 1, 1, 1};
}

TextureType ColoringLevel::GetSelectedTexture() const {
    return m_texturePickerController ? m_texturePickerController->GetSelectedTexture() : TextureType::Solid;
}

void ColoringLevel::OnScale(float newScale) {
    if (m_canvasMoveController) m_canvasMoveController->SetScale(newScale);
}

void ColoringLevel::OnMarkCenter(Platform::Vec2 center, Platform::Vec2 anchor) {
    if (Constants::IsDebugMode && m_pinchDebug) m_pinchDebug->OnMarkCenter(center, anchor);
}

void ColoringLevel::OnMarkPivot(Platform::Vec2 pivotPos) {
    if (Constants::IsDebugMode && m_pinchDebug) m_pinchDebug->OnMarkPivot(pivotPos);
}

void ColoringLevel::Undo() {
    if (m_colorObject) m_colorObject->Undo();
}

void ColoringLevel::ToLevelSelect() {
    // The page is saved before the controller is asked to leave, since that call saves the
    // persisters and loads another scene. On a second press the page is saved again, though the
    // controller ignores the repeated change.
    if (m_colorObject) (void)m_colorObject->OnSaveTexture();
    if (m_controller) m_controller->ToLevelSelect();
}

void ColoringLevel::ToSticker() {
    // Same order as in ToLevelSelect: the page first, then the controller, which also sets the
    // sticker flag before it leaves.
    if (m_colorObject) (void)m_colorObject->OnSaveTexture();
    if (m_controller) m_controller->ToSticker();
}

void ColoringLevel::DeleteTexture() {
    if (m_colorObject) m_colorObject->OnResetTexture();
}

void ColoringLevel::OnPlaySound(const std::string& sound) {
    if (m_controller) m_controller->OnPlaySound(sound);
}

// The index goes to the colour picker, not to m_texturePickerController, while GetSelectedTexture
// reads the texture picker.
void ColoringLevel::OnSelectedTexture(int index) {
    if (m_colorPickerController) m_colorPickerController->OnSelectedTexture(index);
}

}  // namespace Fernlark::Coloring
