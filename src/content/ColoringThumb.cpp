/*
 * Shows one page's picture in a book and turns touches on it into either a scroll or an opened
 * page. InitColoringThumb must come first: it stores the controller, scrollers and indicator and
 * connects the gesture events to the handlers below. LoadTexture and ClearState switch between
 * picture and placeholder and keep m_isLevelReady in step with them, and EndPress opens the page
 * through the book only while that flag is set.
 */
#include "content/ColoringThumb.h"

#include "platform/scene/FieldTable.h"
#include "content/ColoringBook.h"
#include "content/PressIndicator.h"
#include "content/ResourceNames.h"
#include "content/ScrollController.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Fernlark::Coloring {

void ColoringThumb::Describe(Platform::TypeBuilder<ColoringThumb>& t) {
    t.Field("m_image", &ColoringThumb::m_image);
    t.Field("m_indicatorPlace", &ColoringThumb::m_indicatorPlace);
}

void ColoringThumb::InitColoringThumb(ColoringBook* controller, Platform::Vec2 position, Platform::SceneObject* parent,
                                      const std::string& name, const std::string& url, ScrollController* verticalScroll,
                                      ScrollController* horizontalScroll, PressIndicator* pressIndicator) {
    if (parent) GetSceneObject().SetParent(parent, false);
    Rect().SetAnchoredPosition(position);
    Rect().SetLocalScale(Platform::Vec2{1.0f, 1.0f});
    m_controller = controller;
    m_bookName = name;
    m_url = url;
    m_fileName = ResourceNames::FileNameFromUrl(url);
    SetActive(true);
    m_verticalScroll = verticalScroll;
    m_horizotalScroll = horizontalScroll;
    m_activeScroll = nullptr;
    // Taken once, before a picture replaces the sprite: on a later call the image may be showing a
    // page's texture, which must not become the placeholder.
    if (m_image && !m_placeholder) m_placeholder = m_image->GetSprite();
    // Made once per thumbnail; repeating this on a second call would replace a handler that is
    // already connected.
    if (!m_gestureHandler) {
        m_gestureHandler = std::make_unique<Tamsel::UI::CGestureHandler>(GetSceneObject());
        m_gestureHandler->SetPressable();
        m_gestureHandler->SetDraggable();
        m_gestureHandler->OnStartPressListeners().Add([this] { StartPress(); });
        m_gestureHandler->OnEndPressListeners().Add([this](float dt) { EndPress(dt); });
        m_gestureHandler->OnStartSwipeListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnBeginScroll(ev); });
        m_gestureHandler->OnSwipingListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnScroll(ev); });
        m_gestureHandler->OnEndSwipeListeners().Add([this](const Tamsel::UI::SwipeEventData& ev) { OnEndScroll(ev); });
    }
    m_pressIndicator = pressIndicator;
    m_isLevelReady = false;
}

void ColoringThumb::LoadTexture(std::shared_ptr<Platform::Texture2D> texture) {
    if (!m_image || !texture) {
        if (texture) texture->Destroy();
        return;
    }
    // The same texture may be handed in again, and the comparison keeps it from being destroyed
    // just before it is shown.
    if (m_texture && m_texture != texture) m_texture->Destroy();
    m_texture = std::move(texture);
    m_image->SetSprite(Platform::Sprite::FromTexture(m_texture));
    m_isLevelReady = true;
}

void ColoringThumb::ClearState() {
    if (m_image && m_isLevelReady) {
        if (m_texture) m_texture->Destroy();
        m_image->SetSprite(m_placeholder);
    }
    m_texture.reset();
    m_isLevelReady = false;
}

void ColoringThumb::StartPress() {
    m_scrolledThisPress = false;
    if (!m_activeScroll && m_isLevelReady && m_pressIndicator && m_indicatorPlace) m_pressIndicator->Show(m_indicatorPlace);
}

void ColoringThumb::OnBeginScroll(const Tamsel::UI::SwipeEventData& ev) {
    m_activeScroll = nullptr;
    m_startPressPosition = ev.Pos();
}

void ColoringThumb::OnScroll(const Tamsel::UI::SwipeEventData& ev) {
    if (m_activeScroll) {
        m_activeScroll->OnScroll(ev);
        return;
    }
    const Platform::Vec2 d{m_startPressPosition.x - ev.Pos().x, m_startPressPosition.y - ev.Pos().y};
    if (std::hypot(d.x, d.y) <= static_cast<float>(pressTreshold)) return;
    // The larger axis picks the scroller, and a tie goes to the vertical one. A move of (3, 4) has
    // length 5 and is still a press; (6, 2) goes sideways, or to the vertical scroller when there
    // is no sideways one; (4, 4) goes vertical.
    m_activeScroll = std::fabs(d.x) > std::fabs(d.y) && m_horizotalScroll ? m_horizotalScroll : m_verticalScroll;
    if (!m_activeScroll) return;
    // OnEndScroll clears m_activeScroll, so this flag is what still tells EndPress about the
    // scroll when the swipe ends before the press does.
    m_scrolledThisPress = true;
    m_activeScroll->OnBeginScroll(ev);
    if (m_pressIndicator) m_pressIndicator->Hide();
}

void ColoringThumb::OnEndScroll(const Tamsel::UI::SwipeEventData& ev) {
    if (m_activeScroll) m_activeScroll->OnEndScroll(ev);
    m_activeScroll = nullptr;
}

void ColoringThumb::EndPress(float) {
    if (m_pressIndicator) m_pressIndicator->Hide();
    if (m_activeScroll || m_scrolledThisPress || !m_isLevelReady) return;
    if (m_controller) m_controller->ToGame(m_fileName);
}

void ColoringThumb::SetActive(bool active) { GetSceneObject().SetActive(active); }

float ColoringThumb::GetX() const { return Rect().AnchoredPosition().x; }

const std::string& ColoringThumb::LazyBookName() const {
    // Static because a reference is returned, which has to outlive the call when there is no
    // controller.
    static const std::string kNone;
    return m_controller ? m_controller->GetBookName() : kNone;
}

}  // namespace Fernlark::Coloring
