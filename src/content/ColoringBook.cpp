/*
 * Holds what both book layouts share: links to the controller and scroller, the list of
 * thumbnails, and the making of new ones. A layout calls InitColoringBook first, then MakeThumb
 * for each address, and adds the results to m_thumbs itself. Textures and game starts that reach
 * the book are passed on to a thumbnail or to the controller.
 */
#include "content/ColoringBook.h"

#include "content/ColoringLevelSelectSystem.h"
#include "content/ColoringThumb.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ColoringBook::LoadIconTexture(std::shared_ptr<Platform::Texture2D> texture) {
    // The base has no icon to show. The texture was handed over for good, so it is destroyed here
    // instead of being left behind.
    if (texture) texture->Destroy();
}

void ColoringBook::InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                                    const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                                    ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) {
    // The parent is set before the position, because an anchored position is relative to the
    // parent.
    if (parent) GetSceneObject().SetParent(parent, false);
    m_controller = controller;
    m_bookName = levelData.key;
    Rect().SetAnchoredPosition(position);
    Rect().SetLocalScale(Platform::Vec2{1.0f, 1.0f});
    m_thumbPlace = m_thumbTemplate ? m_thumbTemplate->Parent() : nullptr;
    // Only the pointers are forgotten; no thumbnail object is destroyed here.
    m_thumbs.clear();
    m_parentScroller = scrollController;
    m_pressIndicator = pressIndicator;
    m_indexBook = indexBook;
}

void ColoringBook::UpdateBook(float) {}

void ColoringBook::LoadTexture(int indexLevel, std::shared_ptr<Platform::Texture2D> texture) {
    if (indexLevel >= 0 && static_cast<std::size_t>(indexLevel) < m_thumbs.size()) m_thumbs[static_cast<std::size_t>(indexLevel)]->LoadTexture(std::move(texture));
    else if (texture) texture->Destroy();
}

void ColoringBook::ToGame(const std::string& fileName) {
    if (m_controller) m_controller->ToGame(m_bookName, fileName);
}

int ColoringBook::GetThumbIndex(const std::string& fileName) const {
    for (std::size_t i = 0; i < m_thumbs.size(); ++i)
        if (m_thumbs[i]->GetFileName() == fileName) return static_cast<int>(i);
    return -1;
}

void ColoringBook::PlaceChild(Platform::SceneObject* child, Platform::SceneObject* parent, Platform::Vec2 position) {
    if (!child || !parent) return;
    child->SetParent(parent, false);
    child->Rect().SetAnchoredPosition(position);
    child->Rect().SetLocalScale(Platform::Vec2{1.0f, 1.0f});
}

void ColoringBook::AddMusicButtonToParent(Platform::SceneObject* musicButton) { PlaceChild(musicButton, &GetSceneObject(), {-10.0f, 0.0f}); }
void ColoringBook::AddHomeButtonToParent(Platform::SceneObject* homeButton) { PlaceChild(homeButton, &GetSceneObject(), {10.0f, 0.0f}); }
void ColoringBook::AddGalleryButtonToParent(Platform::SceneObject* galleryButton) { PlaceChild(galleryButton, &GetSceneObject(), {-95.0f, 7.0f}); }

void ColoringBook::SetActive(bool isActive) { GetSceneObject().SetActive(isActive); }

float ColoringBook::GetHeight() const { return Rect().Size().y; }

// Index 0 is the template itself and later ones are copies, so the template must not be destroyed
// while the book is in use. A copy starts from the state the template has by then, with thumbnail
// 0 already set up, and needs its own InitColoringThumb. Layouts stop adding thumbnails when this
// returns null.
ColoringThumb* ColoringBook::MakeThumb(std::size_t index) {
    if (!m_thumbTemplate) return nullptr;
    Platform::SceneObject* object = index == 0 ? m_thumbTemplate : Platform::SceneObject::Instantiate(*m_thumbTemplate, m_thumbPlace);
    if (!object) return nullptr;
    object->SetName("Thumb" + std::to_string(index));   // "Thumb0", "Thumb1"... in page order
    return object->GetComponent<ColoringThumb>();
}

}  // namespace Fernlark::Coloring
