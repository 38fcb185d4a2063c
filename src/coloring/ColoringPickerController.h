#pragma once
// The colour picker: the palette as pages of swatches, one page on show, turned by the next and
// previous buttons with a sideways slide; tapping a swatch picks its colour (alpha always 1).
// While glitter or pencil is the fill style every swatch shows the matching overlay.
//
// Each palette page gets a copy of the swatch-page template; the number of swatches of the first
// copy is the page size. Colours beyond it are dropped; swatches beyond a page's colours keep the
// template's look and pick nothing. A swatch reports its colour from its own page, so a tap on
// the page that is sliding out still picks the colour the child saw.
#include "coloring/ButtonTouchTween.h"
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeInfo.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fernlark::Coloring {

class ColorPick;
class ColorSelectionData;
class ColoringLevel;

class ColoringPickerController : public Platform::Component {
    FERN_COMPONENT(ColoringPickerController)
public:
    static constexpr float m_spaceBetweenColorPage = 290.0f;
    static constexpr float kSlideSeconds = 0.1f;

    void InitColorPicker(ColoringLevel* controller);
    void UpdateColorPicker(float dt);

    void OnPickedColor(const std::string& index);
    // From a swatch: its page and place.
    void OnPickedColor(ColorPick& pick);
    void CheckColor(const std::string& index);
    Platform::Color GetSelectedColor() const { return m_selectedColor; }

    void NextPage();
    void PrevPage();
    void ButtonPress(Platform::SceneObject* button);
    void SetPage(bool isNext);
    // Shows palette page `page` (0-based) at once, without a slide (automation, restoring a
    // state); ignored while a slide runs or for a page that does not exist.
    void ShowPage(int page);
    void MoveAnim(Platform::SceneObject& colorPage, bool isMoveLeft, bool isActive);
    // The style panel's button index: 0 solid, 1 glitter, 2 pencil.
    void OnSelectedTexture(int selectedTexture);

    Tamsel::Tween::CTweenChainer* Tweener() const { return m_tweener.get(); }
    int SelectedPage() const { return m_selectedPage; }
    int SelectedColorPage() const { return m_selectedColorPage; }
    int SelectedColorIndex() const { return m_selectedColorIndex; }
    int MaxColorAPage() const { return m_maxColorAPage; }
    int PageCount() const { return static_cast<int>(m_colorSelectionPage.size()); }
    bool IsLocked() const { return m_selectLock; }
    const std::vector<Platform::SceneObject*>& Pages() const { return m_colorSelectionPage; }
    const std::vector<std::vector<ColorPick*>>& Swatches() const { return m_colorPick; }

private:
    void Select(int page, int n);
    void PlaySound(const char* name);

    Platform::TemplateRef m_selectorGroup;
    ColorSelectionData* m_data = nullptr;
    Platform::SceneObject* m_selectorArea = nullptr;
    Platform::SceneObject* m_next = nullptr;
    Platform::SceneObject* m_prev = nullptr;
    ColoringLevel* m_controller = nullptr;
    std::vector<Platform::SceneObject*> m_colorSelectionPage;
    std::vector<std::vector<ColorPick*>> m_colorPick;
    Platform::Color m_selectedColor{1, 1, 1, 1};
    std::unique_ptr<Tamsel::Tween::CTweenChainer> m_tweener;
    int m_selectedColorIndex = -1;
    int m_maxColorAPage = -1;
    int m_selectedPage = 0;
    int m_selectedColorPage = 0;
    int m_maxPage = 0;
    bool m_selectLock = false;
    ButtonTouchTween m_touch;
    std::map<const Platform::SceneObject*, std::unique_ptr<Tamsel::Tween::CTweenMove>> m_slides;
};

}  // namespace Fernlark::Coloring
