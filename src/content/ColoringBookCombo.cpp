/*
 * Lays the thumbnails out in columns of two inside a strip with its own scroller, and swaps the
 * book's icon between a placeholder and a loaded texture. InitColoringBook saves the placeholder
 * and sizes the strip. LoadIconTexture and UnloadIcon may then alternate, with
 * m_loadedByNewTexture telling which picture is showing.
 */
#include "content/ColoringBookCombo.h"

#include "platform/scene/FieldTable.h"
#include "content/ColoringThumb.h"
#include "content/ScrollController.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Fernlark::Coloring {

void ColoringBookCombo::Describe(Platform::TypeBuilder<ColoringBookCombo>& t) {
    t.Field("m_thumbTemplate", &ColoringBookCombo::m_thumbTemplate);
    t.Field("m_scroller", &ColoringBookCombo::m_scroller);
    t.Field("m_icon", &ColoringBookCombo::m_icon);
    t.Field("m_bookNameText", &ColoringBookCombo::m_bookNameText);
}

void ColoringBookCombo::InitColoringBook(ColoringLevelSelectSystem* controller, Platform::Vec2 position,
                                         const ColoringLevelData::LevelData& levelData, Platform::SceneObject* parent,
                                         ScrollController* scrollController, PressIndicator* pressIndicator, int indexBook) {
    // The base call comes first because it sets m_bookName and m_thumbPlace, both used below.
    ColoringBook::InitColoringBook(controller, position, levelData, parent, scrollController, pressIndicator, indexBook);
    Rect().SetOffsetMin({0.0f, Rect().OffsetMin().y});
    Rect().SetOffsetMax({0.0f, Rect().OffsetMax().y});
    m_iconUrl = levelData.icon;
    if (m_bookNameText) m_bookNameText->SetText(m_bookName);
    // The placeholder is saved once, so a repeated call cannot take a loaded icon for it.
    if (m_icon && !m_placeholder) {
        m_placeholder = m_icon->GetSprite();
        m_placeholderSize = m_icon->Rect().SizeDelta();
    }
    Platform::Vec2 at{19.0f, -10.0f};
    float lastX = 0.0f;
    bool any = false;
    for (std::size_t i = 0; i < levelData.urls.size(); ++i) {
        ColoringThumb* thumb = MakeThumb(i);
        if (!thumb) break;
        thumb->InitColoringThumb(this, at, m_thumbPlace, m_bookName + std::to_string(i), levelData.urls[i], scrollController,
                                 m_scroller, pressIndicator);
        m_thumbs.push_back(thumb);
        lastX = at.x;
        any = true;
        // Even indexes are the upper row: thumbnail 0 is at (19, -10), 1 at (19, -172), 2 at (181,
        // -10).
        if (i % 2 == 0) at.y -= kThumbStep;
        else at = {at.x + kThumbStep, -10.0f};
    }
    // A book without thumbnails has an empty strip.
    if (m_thumbTemplate && m_thumbs.empty()) m_thumbTemplate->SetActive(false);
    if (m_thumbPlace) {
        const Platform::Vec2 size = m_thumbPlace->Rect().SizeDelta();
        // Three thumbnails end at x = 181, which makes the strip 343 wide. The width is set before
        // InitScroll receives the rectangle.
        m_thumbPlace->Rect().SetSizeDelta({any ? lastX + kThumbStep : 0.0f, size.y});
        if (m_scroller) m_scroller->InitScroll(m_thumbPlace->Rect());
    }
}

void ColoringBookCombo::UpdateBook(float dt) {
    if (m_scroller) m_scroller->UpdateScroll(dt);
}

void ColoringBookCombo::LoadIconTexture(std::shared_ptr<Platform::Texture2D> texture) {
    if (!m_icon || !texture) {
        if (texture) texture->Destroy();
        return;
    }
    // The same texture may be handed in again, and destroying it then would lose the icon about to
    // be shown.
    if (m_iconTexture && m_iconTexture != texture) m_iconTexture->Destroy();
    m_iconTexture = std::move(texture);
    m_icon->SetSprite(Platform::Sprite::FromTexture(m_iconTexture));
    m_icon->SetAlpha(1.0f);
    const float w = static_cast<float>(m_iconTexture->Width());
    const float h = static_cast<float>(m_iconTexture->Height());
    // Icons are shown at half their pixel size unless a side would exceed 100. A 200 x 160 one
    // becomes 100 x 80, while 400 x 300 is scaled by 0.225 to 90 x 67.5.
    if (w / 2.0f > 100.0f || h / 2.0f > 100.0f) {
        const float scale = 90.0f / std::max(w, h);
        m_icon->Rect().SetSizeDelta({w * scale, h * scale});
    } else {
        m_icon->Rect().SetSizeDelta({w / 2.0f, h / 2.0f});
    }
    m_loadedByNewTexture = true;
}

// A second call in a row changes nothing, since the flag is already cleared.
void ColoringBookCombo::UnloadIcon() {
    if (m_icon && m_loadedByNewTexture) {
        if (m_iconTexture) m_iconTexture->Destroy();
        m_icon->SetSprite(m_placeholder);
        m_icon->Rect().SetSizeDelta(m_placeholderSize);
    }
    m_iconTexture.reset();
    m_loadedByNewTexture = false;
}

}  // namespace Fernlark::Coloring
