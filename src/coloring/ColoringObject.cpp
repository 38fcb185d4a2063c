/*
 * Turns touches on the colouring page into fills of an in-memory texture and keeps that texture in
 * step with the page files. InitObject must come first: it wires the gestures, loads the saved
 * page or copies the blank one, and builds the fill logic. A tap then runs from OnTap through
 * PixelAt to TapPixel, which paints and records the undo step. m_dirty links editing with saving:
 * painting, undo and reset set it, and a successful save clears it.
 */
#include "coloring/ColoringObject.h"

#include "coloring/ColoringCanvasMoveController.h"
#include "coloring/ColoringLevel.h"
#include "coloring/Constants.h"
#include "platform/scene/FieldTable.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace Fernlark::Coloring {

using Platform::Texture2D;
using Platform::Vec2;

// No scene fields: the level gives the page everything.
void ColoringObject::Describe(Platform::TypeBuilder<ColoringObject>&) {}

void ColoringObject::InitObject(ColoringLevel& controller, ColoringCanvasMoveController* gestureController,
                                std::shared_ptr<Platform::Sprite> levelSprite, std::string bookName,
                                std::string fileName, std::string thumbName) {
    m_controller = &controller;
    m_canvasMoveController = gestureController;
    m_levelSprite = std::move(levelSprite);
    m_bookName = std::move(bookName);
    m_fileName = std::move(fileName);
    m_thumbFileName = std::move(thumbName);

    m_tapHandler = std::make_unique<Tamsel::UI::CGestureHandler>(GetSceneObject());
    m_tapHandler->SetTappable();
    // The captured this belongs to the object that owns the handler. The move controller below is
    // captured as a bare pointer and has to outlive the handler.
    m_tapHandler->OnTapListeners().Add([this](Vec2 pos) { OnTap(pos); });
    if (m_canvasMoveController) {
        m_tapHandler->SetDraggable();
        auto* move = m_canvasMoveController;
        m_tapHandler->OnStartSwipeListeners().Add([move](const Tamsel::UI::SwipeEventData& ev) { move->OnStartSwipe(ev); });
        m_tapHandler->OnSwipingListeners().Add([move](const Tamsel::UI::SwipeEventData& ev) { move->OnSwiping(ev); });
        m_tapHandler->OnEndSwipeListeners().Add([move](const Tamsel::UI::SwipeEventData& ev) { move->OnEndSwipe(ev); });
    }
    m_image = GetSceneObject().GetComponent<Platform::Image>();

    if (!LoadTexture()) SetOriginalTexture();
    ShowTexture();
    // The fill logic is built from the blank page, not from m_texture, so paint from a saved page
    // does not count as part of the drawing.
    m_fillLogic = m_levelSprite ? ColoringFill(*m_levelSprite->Texture()) : ColoringFill();
    m_undoController = ColoringUndoController();
    m_dirty = false;
}

void ColoringObject::ShowTexture() {
    if (m_image && m_texture) m_image->SetSprite(Platform::Sprite::FromTexture(m_texture, "page"));
}

// Local coordinates count from the page's centre, so half the size is added first. On a 512-unit
// page with 1024 pixels, local x = 0 gives (0 + 256) * 2 = pixel 512, and x = 256 gives 1024,
// which becomes 1023.
std::optional<ColoringFill::Point> ColoringObject::PixelAt(Vec2 screen) const {
    if (!m_texture) return std::nullopt;
    const Platform::ElementRect& rect = GetSceneObject().Rect();
    const Vec2 local = rect.ScreenToLocal(screen);
    const Vec2 size = rect.Size();
    // Towards zero, as a cast does; the right and top edges (exactly the page's width) belong to
    // the last pixel.
    const float fx = (local.x + size.x * 0.5f) * m_ratio;
    const float fy = (local.y + size.y * 0.5f) * m_ratio;
    // Tested before the cast, because -0.5 would be cut to pixel 0. The negated form also turns
    // away NaN.
    if (!(fx >= 0.0f) || !(fy >= 0.0f)) return std::nullopt;
    int x = static_cast<int>(fx);
    int y = static_cast<int>(fy);
    if (x == m_texture->Width()) x = m_texture->Width() - 1;
    if (y == m_texture->Height()) y = m_texture->Height() - 1;
    if (x >= m_texture->Width() || y >= m_texture->Height()) return std::nullopt;
    return ColoringFill::Point{x, y};
}

Vec2 ColoringObject::ScreenPointOfPixel(int x, int y) const {
    const Platform::ElementRect& rect = GetSceneObject().Rect();
    const Vec2 size = rect.Size();
    // Inverse of PixelAt, aimed at the pixel's centre: pixel 0 on a 512-unit page gives 0.5 / 2 -
    // 256 = -255.75, which PixelAt maps to 0.5 and cuts back to 0.
    const Vec2 local{(static_cast<float>(x) + 0.5f) / m_ratio - size.x * 0.5f,
                     (static_cast<float>(y) + 0.5f) / m_ratio - size.y * 0.5f};
    return rect.LocalToScreen(local);
}

void ColoringObject::OnTap(Vec2 pos) {
    if (!m_controller || m_controller->GetIsPinch()) return;
    if (const auto p = PixelAt(pos)) TapPixel(p->x, p->y);
}

void ColoringObject::TapPixel(int x, int y) {
    if (!m_controller || !m_texture || m_controller->GetIsPinch()) return;
    if (x < 0 || y < 0 || x >= m_texture->Width() || y >= m_texture->Height()) return;
    // The surround of the picture never starts a fill, whatever paint lies there.
    if (m_fillLogic.IsTransparent(x, y)) return;
    const Platform::Color color = m_controller->GetSelectedColor();
    const TextureType style = m_controller->GetSelectedTexture();
    // Read before Fill, which may overwrite this pixel; the undo step needs the old colour.
    const Platform::Color before = m_texture->GetPixel(x, y);
    const PixelRect changed = m_fillLogic.Fill(*m_texture, x, y, color, style);
    m_undoController.AddStep(x, y, before, color, style);
    if (!changed.Empty()) {
        m_texture->Apply(Platform::RectInt{changed.x, changed.y, changed.width, changed.height});
        m_dirty = true;
    }
}

bool ColoringObject::OnSaveTexture() {
    if (!m_texture) return false;
    // After a failed save m_dirty stays as it was, so OnDestroy can try again.
    const bool saved = m_textureSaver.SavePageAndThumbnail(*m_texture, m_bookName, m_fileName, m_thumbFileName);
    // A failed save is logged by the saver; the child still leaves the page.
    if (saved) m_dirty = false;
    return saved;
}

void ColoringObject::OnResetTexture() {
    SetOriginalTexture();
    ShowTexture();
    m_dirty = true;
}

bool ColoringObject::LoadTexture() {
    const std::string folder = ColoringSaveTexture::ProgressFolder(m_bookName);
    if (!m_textureSaver.IsExist(folder, m_fileName)) return false;
    // A saved page that does not decode or has the wrong size is logged by the saver; the blank
    // page opens instead.
    auto page = m_textureSaver.LoadPage(folder, m_fileName);
    if (!page) return false;
    if (m_levelSprite && (page->Width() != m_levelSprite->Texture()->Width() ||
                          page->Height() != m_levelSprite->Texture()->Height()))
        return false;
    page->SetFilter(Platform::FilterMode::Point);
    page->SetWrap(Platform::WrapMode::Clamp);
    page->Apply();
    // m_texture is replaced only after every check has passed, so a false return leaves it as it
    // was.
    m_texture = std::move(page);
    return true;
}

void ColoringObject::SetOriginalTexture() {
    if (!m_levelSprite) return;
    const Texture2D& blank = *m_levelSprite->Texture();
    auto texture = Texture2D::Create(blank.Width(), blank.Height());
    texture->SetFilter(Platform::FilterMode::Point);
    texture->SetWrap(Platform::WrapMode::Clamp);
    // Paint goes onto a copy, so the level's sprite stays blank for the next reset.
    ColoringSaveTexture::CopyTexture(blank, *texture);
    texture->Apply();
    m_texture = std::move(texture);
}

void ColoringObject::Undo() {
    if (!m_texture) return;
    const PixelRect changed = m_undoController.Undo(m_fillLogic, *m_texture);
    if (!changed.Empty()) m_dirty = true;
}

void ColoringObject::OnDestroy() {
    // Writes only when a change is pending, so a page already saved is not written a second time.
    if (m_dirty) (void)OnSaveTexture();
}

}  // namespace Fernlark::Coloring
