/*
 * Places thumbnails in rows of three across the book's width and then sets the book's height from
 * the number of rows. Widths are measured only after the book has been stretched to its parent,
 * since the columns depend on them.
 */
#include "content/ColoringBookSingle.h"

#include "platform/scene/FieldTable.h"
#include "content/ColoringThumb.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Fernlark::Coloring {

void ColoringBookSingle::Describe(Platform::TypeBuilder<ColoringBookSingle>& t) {
    t.Field("m_thumbTemplate", &ColoringBookSingle::m_thumbTemplate);
    t.Field("m_bookNameText", &ColoringBookSingle::m_bookNameText);
}

void ColoringBookSingle::InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                                          const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                                          ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) {
    ColoringBook::InitColoringBook(controller, position, levelData, parent, scrollController, pressIndicator, indexBook);
    auto stretch = [this] {
        Rect().SetOffsetMin({0.0f, Rect().OffsetMin().y});
        Rect().SetOffsetMax({0.0f, Rect().OffsetMax().y});
    };
    stretch();
    if (m_bookNameText) m_bookNameText->SetText(m_bookName);
    const float width = Rect().Size().x;
    const float thumbWidth = m_thumbTemplate ? m_thumbTemplate->Rect().Size().x : 0.0f;
    const float c = width / 2.0f - thumbWidth / 2.0f;
    // With width 600 and thumbnails 120 wide, c is 240 and the columns start at 42, 240 and 438.
    const float columns[3] = {c - 0.33f * width, c, c + 0.33f * width};
    float y = -100.0f;
    float lastX = columns[0];
    int column = 0;
    for (std::size_t i = 0; i < levelData.urls.size(); ++i) {
        ColoringThumb* thumb = MakeThumb(i);
        if (!thumb) break;
        // The full address: the download controller fetches the picture as for the combined layout.
        thumb->InitColoringThumb(this, {columns[column], y}, m_thumbPlace, m_bookName + std::to_string(i), levelData.urls[i],
                                 scrollController, nullptr, pressIndicator);
        m_thumbs.push_back(thumb);
        lastX = columns[column];
        if (++column == 3) {
            column = 0;
            y -= kRowStep;
        }
    }
    if (m_thumbTemplate && m_thumbs.empty()) m_thumbTemplate->SetActive(false);
    // A full last row has already moved y to a row that stays empty, so that step is taken back.
    // Three thumbnails give y = -100 and height 310, four give y = -310 and height 520. A book
    // without thumbnails keeps the height of one row.
    if (column == 0 && !m_thumbs.empty()) y += kRowStep;   // the last row was full
    if (m_thumbPlace) m_thumbPlace->Rect().SetSizeDelta({lastX + 0.33f * width, m_thumbPlace->Rect().SizeDelta().y});
    Rect().SetSizeDelta({Rect().SizeDelta().x, std::fabs(y - kRowStep)});
    // The horizontal offsets are set to zero again after the size change, so the book keeps its
    // full width.
    stretch();
}

}  // namespace Fernlark::Coloring
