#pragma once
// The colouring page: its texture, the tap that starts a fill, the undo list and the page files.
//
// A tap is mapped to a texture pixel (2 pixels per unit of the 512-unit page element); a tap on
// the page's right or top edge maps to pixel 1024 and is clamped onto the last pixel; a pixel
// that is transparent in the blank page (the surround of the picture), or any tap during a pinch,
// does nothing and records nothing. Every other tap fills, records an undo step (also when it
// painted nothing, a line) and publishes only the changed rectangle for display.
//
// The page is saved (page PNG and its 280 x 280 thumbnail under "progress/<book>/") when the
// child leaves, when the app is paused or resumed, and when the page object goes away with
// changes not yet saved (the app is closed).
#include "coloring/ColoringFill.h"
#include "coloring/ColoringSaveTexture.h"
#include "coloring/ColoringUndoController.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture2D.h"
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "ui/CGestureHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class Image;
}

namespace Fernlark::Coloring {

class ColoringLevel;
class ColoringCanvasMoveController;

class ColoringObject : public Platform::Component {
    FERN_COMPONENT(ColoringObject)
public:
    static constexpr float m_ratio = 2.0f;

    void InitObject(ColoringLevel& controller, ColoringCanvasMoveController* gestureController,
                    std::shared_ptr<Platform::Sprite> levelSprite, std::string bookName, std::string fileName,
                    std::string thumbName);
    void UpdateObject(float) {}
    void OnTap(Platform::Vec2 pos);
    // The texture pixel under a screen point, or nullopt outside the page.
    std::optional<ColoringFill::Point> PixelAt(Platform::Vec2 screen) const;
    // Fills from a texture pixel as a tap there would (scripts and tests use it).
    void TapPixel(int x, int y);
    bool OnSaveTexture();
    void OnResetTexture();
    bool LoadTexture();
    void SetOriginalTexture();
    void Undo();
    void OnDestroy() override;

    const std::shared_ptr<Platform::Texture2D>& Texture() const { return m_texture; }
    const ColoringUndoController& UndoController() const { return m_undoController; }
    bool HasUnsavedChanges() const { return m_dirty; }
    // Screen point of the centre of texture pixel (x, y).
    Platform::Vec2 ScreenPointOfPixel(int x, int y) const;

private:
    void ShowTexture();

    ColoringLevel* m_controller = nullptr;
    ColoringCanvasMoveController* m_canvasMoveController = nullptr;
    ColoringFill m_fillLogic;
    ColoringSaveTexture m_textureSaver;
    ColoringUndoController m_undoController;
    std::unique_ptr<Tamsel::UI::CGestureHandler> m_tapHandler;
    std::shared_ptr<Platform::Texture2D> m_texture;
    std::shared_ptr<Platform::Sprite> m_levelSprite;
    Platform::Image* m_image = nullptr;
    std::string m_bookName, m_fileName, m_thumbFileName;
    bool m_dirty = false;
};

}  // namespace Fernlark::Coloring
