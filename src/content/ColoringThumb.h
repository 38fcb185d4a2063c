#pragma once
// One page's thumbnail in a book: a picture with a placeholder until the download controller
// hands it a texture, a press highlight, and drags that it passes on to the book's sideways
// strip or to the list's vertical scroller. Only a thumbnail with its picture can be opened,
// and never by a press that scrolled something.
#include "content/ILazyImageView.h"
#include "platform/media/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "ui/CGestureHandler.h"

#include <memory>
#include <string>

namespace Fernlark::Coloring {

class ColoringBook;
class PressIndicator;
class ScrollController;

class ColoringThumb : public Platform::Component, public ILazyImageView {
    FERN_COMPONENT(ColoringThumb)
public:
    // Distance in screen units a drag must pass before it scrolls.
    static constexpr int pressTreshold = 5;

    void InitColoringThumb(ColoringBook* controller, Platform::Vec2 position, Platform::SceneObject* parent,
                           const std::string& name, const std::string& url, ScrollController* verticalScroll,
                           ScrollController* horizontalScroll, PressIndicator* pressIndicator);
    // Shows the texture (the thumbnail owns it; a texture it showed before is destroyed).
    void LoadTexture(std::shared_ptr<Platform::Texture2D> texture);
    // Destroys the texture shown and puts the placeholder back.
    void ClearState();

    void StartPress();
    void EndPress(float dt);
    void OnBeginScroll(const Tamsel::UI::SwipeEventData& ev);
    void OnScroll(const Tamsel::UI::SwipeEventData& ev);
    void OnEndScroll(const Tamsel::UI::SwipeEventData& ev);

    void SetActive(bool active);
    ColoringBook* GetController() const { return m_controller; }
    const std::string& GetBookName() const { return m_bookName; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetUrl() const { return m_url; }
    float GetX() const;
    bool IsLevelReady() const { return m_isLevelReady; }
    const std::shared_ptr<Platform::Texture2D>& ShownTexture() const { return m_texture; }

    // ILazyImageView
    const std::string& LazyBookName() const override;
    const std::string& LazyImageUrl() const override { return m_url; }
    const Platform::ElementRect& LazyRect() const override { return Rect(); }
    void LazyShowTexture(std::shared_ptr<Platform::Texture2D> texture) override { LoadTexture(std::move(texture)); }
    void LazySetOnScreen(bool onScreen) override { SetActive(onScreen); }
    void LazyReleaseTexture() override { ClearState(); }

private:
    Platform::Image* m_image = nullptr;
    Platform::SceneObject* m_indicatorPlace = nullptr;
    std::string m_bookName;
    std::string m_fileName;
    std::string m_url;
    ColoringBook* m_controller = nullptr;
    std::unique_ptr<Tamsel::UI::CGestureHandler> m_gestureHandler;
    Platform::Vec2 m_startPressPosition;
    ScrollController* m_horizotalScroll = nullptr;
    ScrollController* m_verticalScroll = nullptr;
    ScrollController* m_activeScroll = nullptr;
    PressIndicator* m_pressIndicator = nullptr;
    bool m_isLevelReady = false;
    // Set once a drag of the current press scrolled something: that press opens nothing.
    bool m_scrolledThisPress = false;
    std::shared_ptr<Platform::Texture2D> m_texture;
    std::shared_ptr<Platform::Sprite> m_placeholder;
};

}  // namespace Fernlark::Coloring
