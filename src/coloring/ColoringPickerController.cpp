/*
 * Builds one swatch page per palette page, turns those pages with a sideways slide and tracks the
 * chosen colour. InitColorPicker has to run first, as it creates the tweener and the page copies
 * the others work on; UpdateColorPicker then has to be called with the elapsed time to move the
 * slides. Picks by swatch and by number meet in Select, which holds the range checks and moves the
 * mark. The page on show and the page of the chosen colour are separate state, so turning pages
 * leaves the colour alone. m_selectLock blocks page turns while a slide runs.
 */
#include "coloring/ColoringPickerController.h"

#include "coloring/ColorPick.h"
#include "coloring/ColorSelectionData.h"
#include "coloring/ColoringLevel.h"
#include "platform/scene/FieldTable.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"

#include <charconv>

namespace Fernlark::Coloring {

using Platform::SceneObject;

void ColoringPickerController::Describe(Platform::TypeBuilder<ColoringPickerController>& t) {
    t.Field("m_selectorGroup", &ColoringPickerController::m_selectorGroup);
    t.Field("m_data", &ColoringPickerController::m_data);
    t.Field("m_selectorArea", &ColoringPickerController::m_selectorArea);
    t.Field("m_next", &ColoringPickerController::m_next);
    t.Field("m_prev", &ColoringPickerController::m_prev);
    t.Method("NextPage", &ColoringPickerController::NextPage);
    t.Method("ShowPage", &ColoringPickerController::ShowPage);
    t.Method("PrevPage", &ColoringPickerController::PrevPage);
    t.Method("CheckColor", &ColoringPickerController::CheckColor);
    // OnPickedColor is overloaded, so the cast names the version taking text; without it the
    // member pointer would be ambiguous.
    t.Method("OnPickedColor", static_cast<void (ColoringPickerController::*)(const std::string&)>(
                                  &ColoringPickerController::OnPickedColor));
}

void ColoringPickerController::InitColorPicker(ColoringLevel* controller) {
    m_controller = controller;
    m_colorSelectionPage.clear();
    m_colorPick.clear();
    m_tweener = std::make_unique<Tamsel::Tween::CTweenChainer>();
    if (m_next) m_tweener->Add(*m_next, true);
    if (m_prev) m_tweener->Add(*m_prev, true);
    m_maxColorAPage = -1;

    if (m_data && m_selectorArea && m_selectorGroup.IsSet()) {
        for (const auto& palettePage : m_data->Pages()) {
            SceneObject* copy = m_selectorGroup.Instantiate(m_selectorArea);
            if (!copy) break;
            copy->Rect().SetAnchoredPosition({0, 0});
            copy->Rect().SetLocalScale(Platform::Vec3{1, 1, 1});
            std::vector<ColorPick*> picks;
            for (ColorPick* pick : copy->GetComponentsInChildren<ColorPick>(false)) picks.push_back(pick);
            if (m_maxColorAPage == -1) m_maxColorAPage = static_cast<int>(picks.size());
            // The smallest count wins: 12 colours, a page size of 10 and 10 swatches fill 10,
            // while 7 colours fill 7 and leave 3 swatches without a colour.
            const int fill = std::min<int>({static_cast<int>(palettePage.m_colors.size()), m_maxColorAPage,
                                            static_cast<int>(picks.size())});
            for (int i = 0; i < fill; ++i) picks[static_cast<std::size_t>(i)]->InitColorPick(*this, palettePage.m_colors[static_cast<std::size_t>(i)]);
            copy->SetActive(false);
            m_colorSelectionPage.push_back(copy);
            m_colorPick.push_back(std::move(picks));
        }
    } else {
        Platform::Log::Warning("color picker : palette, swatch area or swatch-page template missing; no colours to pick");
    }

    m_selectedColorIndex = 0;
    m_selectedColorPage = 0;
    m_selectedPage = 0;
    // With no pages this is -1; ButtonPress returns on an empty list, so a button press does not
    // index with it.
    m_maxPage = static_cast<int>(m_colorSelectionPage.size()) - 1;
    if (!m_colorSelectionPage.empty()) {
        m_colorSelectionPage[0]->SetActive(true);
        CheckColor("1");
    }
}

void ColoringPickerController::UpdateColorPicker(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ColoringPickerController::PlaySound(const char* name) {
    if (m_controller) m_controller->OnPlaySound(name);
}

void ColoringPickerController::OnPickedColor(const std::string& index) {
    PlaySound("pickcolor");
    CheckColor(index);
}

// Looks the swatch up by address and takes the page it was found on, not m_selectedPage, which
// already points to the incoming page during a slide.
void ColoringPickerController::OnPickedColor(ColorPick& pick) {
    for (std::size_t p = 0; p < m_colorPick.size(); ++p)
        for (std::size_t n = 0; n < m_colorPick[p].size(); ++n)
            if (m_colorPick[p][n] == &pick) {
                PlaySound("pickcolor");
                Select(static_cast<int>(p), static_cast<int>(n));
                return;
            }
}

void ColoringPickerController::CheckColor(const std::string& index) {
    int value = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), value);
    // The whole text must be a number: "3" picks place 2, while "3a" and an empty text are
    // ignored. "0" gives -1, which Select refuses.
    if (ec != std::errc() || end != index.data() + index.size()) return;
    Select(m_selectedPage, value - 1);
}

// Marks swatch n of `page` and takes its colour; a place without a colour picks nothing.
void ColoringPickerController::Select(int page, int n) {
    if (page < 0 || page >= PageCount() || !m_data || page >= static_cast<int>(m_data->Pages().size())) return;
    const auto& colors = m_data->Pages()[static_cast<std::size_t>(page)].m_colors;
    const auto& picks = m_colorPick[static_cast<std::size_t>(page)];
    // All range checks come before the old mark is cleared, so a refused pick leaves mark and
    // colour unchanged.
    if (n < 0 || n >= static_cast<int>(colors.size()) || n >= static_cast<int>(picks.size())) return;
    if (m_selectedColorIndex >= 0 && m_selectedColorPage < PageCount()) {
        const auto& old = m_colorPick[static_cast<std::size_t>(m_selectedColorPage)];
        if (m_selectedColorIndex < static_cast<int>(old.size())) old[static_cast<std::size_t>(m_selectedColorIndex)]->SetSelected(false);
    }
    m_selectedColorIndex = n;
    m_selectedColorPage = page;
    picks[static_cast<std::size_t>(n)]->SetSelected(true);
    const Platform::Color& c = colors[static_cast<std::size_t>(n)];
    m_selectedColor = {c.r, c.g, c.b, 1.0f};
}

void ColoringPickerController::NextPage() { ButtonPress(m_next); }
void ColoringPickerController::PrevPage() { ButtonPress(m_prev); }

void ColoringPickerController::ButtonPress(SceneObject* button) {
    if (!button || m_selectLock || m_colorSelectionPage.empty()) return;
    // Held until the incoming page's slide ends. A button with another name starts no slide, so
    // the lock is released at once.
    m_selectLock = true;
    PlaySound("colorpageselect");
    m_touch.Press(*button, *m_tweener, {});
    if (button->Name() == "ButtonNext") SetPage(true);
    else if (button->Name() == "ButtonPrev") SetPage(false);
    else m_selectLock = false;
}

void ColoringPickerController::SetPage(bool isNext) {
    const int old = m_selectedPage;
    int next = isNext ? old + 1 : old - 1;
    // Wraps round at both ends: with 3 pages, next from page 2 gives 3 and then 0, previous from
    // page 0 gives -1 and then 2.
    if (next > m_maxPage) next = 0;
    if (next < 0) next = m_maxPage;
    SceneObject& incoming = *m_colorSelectionPage[static_cast<std::size_t>(next)];
    incoming.SetActive(true);
    // Placed before MoveAnim, which counts its target from the present position: going next, the
    // page starts at 290 and ends at 0, while the old one goes from 0 to -290.
    incoming.Rect().SetAnchoredPosition({isNext ? m_spaceBetweenColorPage : -m_spaceBetweenColorPage,
                                         incoming.Rect().AnchoredPosition().y});
    m_selectedPage = next;
    MoveAnim(incoming, isNext, true);
    // With one page the page that slides in is the one that slid out: it only slides in.
    if (old != next) MoveAnim(*m_colorSelectionPage[static_cast<std::size_t>(old)], isNext, false);
}

void ColoringPickerController::ShowPage(int page) {
    if (m_selectLock || page < 0 || page >= PageCount()) return;
    for (int i = 0; i < PageCount(); ++i) {
        SceneObject& p = *m_colorSelectionPage[static_cast<std::size_t>(i)];
        p.SetActive(i == page);
        // A page that slid out earlier still rests 290 to one side, so x goes back to 0.
        if (i == page) p.Rect().SetAnchoredPosition({0.0f, p.Rect().AnchoredPosition().y});
    }
    m_selectedPage = page;
}

void ColoringPickerController::MoveAnim(SceneObject& colorPage, bool isMoveLeft, bool isActive) {
    const Platform::Vec2 from = colorPage.Rect().AnchoredPosition();
    const Platform::Vec2 to{from.x + (isMoveLeft ? -m_spaceBetweenColorPage : m_spaceBetweenColorPage), from.y};
    // m_slides owns the tween while the tweener is handed a bare pointer; a new slide of the same
    // page replaces and destroys the old one.
    auto& slide = m_slides[&colorPage];
    slide = std::make_unique<Tamsel::Tween::CTweenMove>("tw_movePage", colorPage, to, kSlideSeconds,
                                                        Tamsel::Tween::Easing::Linear,
                                                        Tamsel::Tween::TargetType::ElementRect);
    SceneObject* page = &colorPage;
    m_tweener->PlayOnly({slide.get()}, [this, page, isActive] {
        if (!isActive) return;
        page->SetActive(true);
        m_selectLock = false;
    });
}

void ColoringPickerController::OnSelectedTexture(int selectedTexture) {
    if (selectedTexture < 0 || selectedTexture > 2) return;
    // Hidden pages are updated too, so turning a page shows the same overlay. Style 0 clears both.
    for (auto& page : m_colorPick)
        for (ColorPick* pick : page) {
            pick->SetTextureGlitter(selectedTexture == 1);
            pick->SetTexturePencil(selectedTexture == 2);
        }
}

}  // namespace Fernlark::Coloring
