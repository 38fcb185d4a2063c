/*
 * Declares a book that also serves as the lazy view of its own icon. A loader reads the address
 * and rectangle, then gives the texture through LazyShowTexture or takes it back through
 * LazyReleaseTexture; both forward to the icon methods.
 */
#pragma once
// The combined book layout: the book's icon and title above a sideways strip of thumbnails in
// columns of two, which scrolls on its own. The icon loads lazily like the thumbnails.
#include "content/ColoringBook.h"
#include "content/ILazyImageView.h"
#include "platform/media/Sprite.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Fernlark::Coloring {

class ColoringBookCombo : public ColoringBook, public ILazyImageView {
    FERN_COMPONENT(ColoringBookCombo)
public:
    // Distance between neighbouring thumbnails, used both across columns and down the two rows.
    static constexpr float kThumbStep = 162.0f;

    void InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                          const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                          ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) override;
    void UpdateBook(float dt) override;
    void LoadIconTexture(std::shared_ptr<Platform::Texture2D> texture) override;
    void UnloadIcon();
    const std::string& GetIconUrl() const { return m_iconUrl; }
    ScrollController* GetScroller() const { return m_scroller; }
    Platform::Image* GetIcon() const { return m_icon; }

    // ILazyImageView (the icon)
    const std::string& LazyBookName() const override { return GetBookName(); }
    const std::string& LazyImageUrl() const override { return m_iconUrl; }
    // This is the rectangle of the whole book, not of the icon.
    const Platform::ElementRect& LazyRect() const override { return Rect(); }
    void LazyShowTexture(std::shared_ptr<Platform::Texture2D> texture) override { LoadIconTexture(std::move(texture)); }
    // Switches the whole book object, so its thumbnails disappear and return together with the
    // icon.
    void LazySetOnScreen(bool onScreen) override { SetActive(onScreen); }
    void LazyReleaseTexture() override { UnloadIcon(); }

private:
    ScrollController* m_scroller = nullptr;
    Platform::Image* m_icon = nullptr;
    Platform::Label* m_bookNameText = nullptr;
    std::string m_iconUrl;
    bool m_loadedByNewTexture = false;
    // Kept so that it can be destroyed when another icon replaces it or UnloadIcon runs.
    std::shared_ptr<Platform::Texture2D> m_iconTexture;
    // The icon's sprite and size from before the first load, put back by UnloadIcon.
    std::shared_ptr<Platform::Sprite> m_placeholder;
    Platform::Vec2 m_placeholderSize;
};

}  // namespace Fernlark::Coloring
