#pragma once
// The single book layout: the title and the thumbnails in rows of three; the whole list scrolls
// vertically. Its thumbnails load lazily through the download controller like the combined ones.
#include "content/ColoringBook.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Label.h"

namespace Fernlark::Coloring {

class ColoringBookSingle : public ColoringBook {
    FERN_COMPONENT(ColoringBookSingle)
public:
    static constexpr float kRowStep = 210.0f;

    void InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                          const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                          ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) override;

private:
    Platform::Label* m_bookNameText = nullptr;
};

}  // namespace Fernlark::Coloring
