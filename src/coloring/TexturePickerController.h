#pragma once
// The fill-style picker: a small panel that slides in and out (by 135 units in 0.05 s) with the
// solid, glitter and pencil buttons. Button index to style: 0 solid, 1 glitter, 2 pencil.
#include "coloring/ButtonTouchTween.h"
#include "coloring/TextureType.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

#include <memory>
#include <vector>

namespace Fernlark::Coloring {

class ColoringLevel;

class TexturePickerController : public Platform::Component {
    FERN_COMPONENT(TexturePickerController)
public:
    static constexpr float m_movementDistance = 135.0f;
    static constexpr float kSlideSeconds = 0.05f;
    // Style of each button index.
    static TextureType TypeOfButton(int index);

    void InitTexturePicker(ColoringLevel* controller);
    void UpdateTexturePicker(float dt);
    TextureType GetSelectedTexture() const { return m_selectedTexture; }
    int SelectedTextureIndex() const { return m_selectedTextureIndex; }
    void SelectTexture(int index);
    void CheckTexture(int index);
    void ShowPanel();
    void ShowAnim(bool isShow);
    bool IsLocked() const { return m_lock; }
    Tamsel::Tween::CTweenChainer* Tweener() const { return m_tweener.get(); }

private:
    std::vector<Platform::SceneObject*> m_texturePick;
    Platform::SceneObject* m_buttonShow = nullptr;
    Platform::SceneObject* m_mainPanel = nullptr;
    ColoringLevel* m_controller = nullptr;
    std::unique_ptr<Tamsel::Tween::CTweenChainer> m_tweener;
    TextureType m_selectedTexture = TextureType::Solid;
    int m_selectedTextureIndex = 0;
    bool m_lock = false;
    ButtonTouchTween m_touch;
    std::unique_ptr<Tamsel::Tween::CTweenMove> m_slide;
};

}  // namespace Fernlark::Coloring
