#pragma once
// A book on the selection screen: its title, its thumbnails (the template thumbnail inside the
// book and copies of it), and its place in the vertical list. Two layouts derive from it: the
// combined one (icon, title, a sideways strip of thumbnails) and the single one (rows of three).
#include "content/ColoringLevelData.h"
#include "platform/media/Texture2D.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Fernlark::Coloring {

class ColoringLevelSelectSystem;
class ColoringThumb;
class PressIndicator;
class ScrollController;

class IColoringBook {
public:
    virtual ~IColoringBook() = default;
    virtual void InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                                  const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                                  ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) = 0;
    virtual void UpdateBook(float dt) = 0;
};

class ColoringBook : public Platform::Component, public IColoringBook {
public:
    virtual void LoadIconTexture(std::shared_ptr<Platform::Texture2D> texture);
    void InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                          const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                          ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) override;
    void UpdateBook(float dt) override;

    // Hands the texture to thumbnail `indexLevel` (destroyed when there is no such thumbnail).
    void LoadTexture(int indexLevel, std::shared_ptr<Platform::Texture2D> texture);
    void ToGame(const std::string& fileName);
    // Index of the first thumbnail whose file name is `fileName`, or -1.
    int GetThumbIndex(const std::string& fileName) const;
    void Reset() { m_thumbs.clear(); }
    void AddMusicButtonToParent(Platform::SceneObject* musicButton);
    void AddHomeButtonToParent(Platform::SceneObject* homeButton);
    void AddGalleryButtonToParent(Platform::SceneObject* galleryButton);

    void SetActive(bool isActive);
    const std::string& GetBookName() const { return m_bookName; }
    const std::vector<ColoringThumb*>& GetThumbs() const { return m_thumbs; }
    float GetHeight() const;
    int GetIndexBook() const { return m_indexBook; }
    ScrollController* GetParentScroller() const { return m_parentScroller; }

protected:
    // The template thumbnail, or a new copy of it for the thumbnail at `index`.
    ColoringThumb* MakeThumb(std::size_t index);
    static void PlaceChild(Platform::SceneObject* child, Platform::SceneObject* parent, Platform::Vec2 position);

    Platform::SceneObject* m_thumbTemplate = nullptr;
    Platform::SceneObject* m_thumbPlace = nullptr;
    std::vector<ColoringThumb*> m_thumbs;
    ScrollController* m_parentScroller = nullptr;
    PressIndicator* m_pressIndicator = nullptr;
    ColoringLevelSelectSystem* m_controller = nullptr;
    int m_indexBook = 0;
    std::string m_bookName;
};

}  // namespace Fernlark::Coloring
