/*
 * Declares the object through which the page, pickers, canvas controllers and buttons can reach
 * each other and the game controller. The part pointers are null until the scene or InitLevel
 * fills them, and nothing in the class deletes them. The pinch flag and the canvas size data are
 * kept here for other parts to read.
 */
#pragma once
// The colouring scene's level: owns the page and its companions (pickers, zoom and pan, buttons)
// and routes calls between them. Set up by the game controller (InitLevel) and updated by it.
#include "coloring/ColoringCanvasSizeData.h"
#include "coloring/TextureType.h"
#include "platform/media/Sprite.h"
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace Fernlark::Coloring {

// Forward declarations suffice for the pointers; ColoringCanvasSizeData is held by value in an
// optional, so its header is included.
class ColoringCanvasMoveController;
class ColoringCanvasZoomController;
class ColoringGameController;
class ColoringObject;
class ColoringPickerController;
class ColoringPinchDebug;
class ColoringUIController;
class TexturePickerController;

class ColoringLevel : public Platform::Component {
    FERN_COMPONENT(ColoringLevel)
public:
    // Sets everything up around `levelSprite`, the blank page.
    void InitLevel(ColoringGameController& controller, std::shared_ptr<Platform::Sprite> levelSprite);
    void UpdateLevel(float dt);
    void OnPause();

    Platform::Color GetSelectedColor() const;
    TextureType GetSelectedTexture() const;
    // A setter despite its name; GetIsPinch reads the flag, which the level itself never acts on.
    void IsPinch(bool enable) { m_isPinch = enable; }
    bool GetIsPinch() const { return m_isPinch; }
    void OnScale(float newScale);
    // Needs InitLevel to have run: dereferencing the empty optional is undefined behaviour, so ask
    // HasMainCanvasSize when in doubt.
    ColoringCanvasSizeData& GetMainCanvasSize() { return *m_mainCanvasSize; }
    const ColoringCanvasSizeData& GetMainCanvasSize() const { return *m_mainCanvasSize; }
    bool HasMainCanvasSize() const { return m_mainCanvasSize.has_value(); }
    void OnMarkCenter(Platform::Vec2 center, Platform::Vec2 anchor);
    void OnMarkPivot(Platform::Vec2 pivotPos);
    void Undo();
    void ToLevelSelect();
    void ToSticker();
    void DeleteTexture();
    void OnPlaySound(const std::string& sound);
    void OnSelectedTexture(int index);

    ColoringObject* GetColorObject() const { return m_colorObject; }
    ColoringPickerController* ColorPicker() const { return m_colorPickerController; }
    TexturePickerController* TexturePicker() const { return m_texturePickerController; }
    ColoringUIController* UIController() const { return m_uiController; }
    Platform::SceneObject* MainCanvas() const { return m_mainCanvas; }

private:
    // The first six pointers are registered by name in Describe; the ones after them are set in
    // InitLevel.
    ColoringPickerController* m_colorPickerController = nullptr;
    ColoringUIController* m_uiController = nullptr;
    TexturePickerController* m_texturePickerController = nullptr;
    ColoringCanvasMoveController* m_canvasMoveController = nullptr;
    ColoringCanvasZoomController* m_canvasZoomController = nullptr;
    Platform::SceneObject* m_mainCanvas = nullptr;
    ColoringGameController* m_controller = nullptr;
    ColoringObject* m_colorObject = nullptr;
    std::optional<ColoringCanvasSizeData> m_mainCanvasSize;
    ColoringPinchDebug* m_pinchDebug = nullptr;
    bool m_isPinch = false;
};

}  // namespace Fernlark::Coloring
