#pragma once
// One colour swatch of the colour picker. Its object name is its 1-based place on its page
// ("1", "2", ...), which it reports when tapped.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "ui/CGestureHandler.h"

#include <memory>

namespace Platform {
class CanvasGroup;
class Image;
}  // namespace Platform

namespace Fernlark::Coloring {

class ColoringPickerController;

class ColorPick : public Platform::Component {
    FERN_COMPONENT(ColorPick)
public:
    void InitColorPick(ColoringPickerController& controller, const Platform::Color& color);
    void OnTap(Platform::Vec2 pos);
    void SetSelected(bool selected);
    void SetTextureGlitter(bool isActive);
    void SetTexturePencil(bool isActive);

    Platform::Image* ColorImage = nullptr;
    bool isActive = false;
    bool IsSelected() const;
    bool IsGlitterShown() const;
    bool IsPencilShown() const;

private:
    Platform::CanvasGroup* m_canvasGroup = nullptr;
    Platform::SceneObject* m_selectedMark = nullptr;
    Platform::SceneObject* m_pencilTexture = nullptr;
    Platform::SceneObject* m_glitterTexture = nullptr;
    ColoringPickerController* m_controller = nullptr;
    std::unique_ptr<Tamsel::UI::CGestureHandler> m_tapHandler;
};

}  // namespace Fernlark::Coloring
