/*
 * Draws text as one textured quad placed inside the element's rectangle. Populate and
 * PreferredSize both go through CachedTexture, which compares a key of the current settings with
 * the one last rendered and rasterises only on a difference. The texture is in pixels, so both
 * divide by the scale stored with it to get back to layout units.
 */
#include "platform/ui/Label.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

HorizontalAlign HorizontalOf(TextAlignment a) {
    // The values run row by row in threes, so the remainder is the column: MiddleRight is 5, and 5
    // % 3 = 2 gives Right.
    switch (static_cast<int>(a) % 3) {
    case 0: return HorizontalAlign::Left;
    case 1: return HorizontalAlign::Center;
    default: return HorizontalAlign::Right;
    }
}

}  // namespace

void Label::Describe(TypeBuilder<Label>& t) {
    t.Base<Graphic>();
    t.Field("text", &Label::m_text);
    t.Field("font", &Label::m_font);
    t.Field("fontSize", &Label::m_fontSize);
    t.Field("alignment", &Label::m_alignment);
    t.Field("wrap", &Label::m_wrap);
}

float Label::PixelScale() const {
    // The outermost canvas sets the pixels per layout unit for everything on it.
    const Canvas* root = nullptr;
    // The walk goes on to the top, and each canvas found replaces the last, which leaves the
    // outermost.
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    const float s = root ? std::abs(root->GetSceneObject().Rect().LossyScale().y) : 1.0f;
    // A collapsed or non-finite scale falls back to 1, so the divisions by the cached scale never
    // meet zero.
    return s > 1e-4f && std::isfinite(s) ? s : 1.0f;
}

Label::CacheKey Label::CurrentKey() const {
    const float scale = PixelScale();
    CacheKey k;
    k.text = m_text;
    k.font = m_font;
    // Size 32 at scale 1.5 renders at 48 pixels; the clamp keeps extreme sizes or scales within 1
    // to 1024.
    k.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(m_fontSize) * scale)), 1, 1024);
    // Zero is passed when wrapping is off, so a wrapped width is held at 1 or more even for an
    // empty rectangle.
    k.wrapWidth = m_wrap ? std::max(1, static_cast<int>(std::lround(GetSceneObject().Rect().Size().x * scale))) : 0;
    k.alignment = m_alignment;
    return k;
}

std::shared_ptr<Texture2D> Label::CachedTexture() {
    CacheKey key = CurrentKey();
    if (!m_cacheValid || !(key == m_cacheKey)) {
        m_cache = TextRasterizer::Render(key.text, key.font, key.pixelSize, key.wrapWidth, HorizontalOf(key.alignment));
        m_cacheKey = std::move(key);
        // Stored with the texture because a slight change of scale can round to the same key; the
        // old texture must then still be divided by the scale it was made at.
        m_cacheScale = PixelScale();
        m_cacheValid = true;
    }
    return m_cache;
}

Vec2 Label::PreferredSize() {
    const auto tex = CachedTexture();
    if (!tex) return {};
    return {static_cast<float>(tex->Width()) / m_cacheScale, static_cast<float>(tex->Height()) / m_cacheScale};
}

void Label::Populate(DrawList& list, const Color& tint) {
    const auto tex = CachedTexture();
    if (!tex) return;
    const ElementRect& rect = GetSceneObject().Rect();
    const RectF r = rect.LocalRect();
    const float bw = static_cast<float>(tex->Width()) / m_cacheScale;
    const float bh = static_cast<float>(tex->Height()) / m_cacheScale;
    const int a = static_cast<int>(m_alignment);
    const int col = a % 3, row = a / 3;
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - bw) * 0.5f : r.x + r.width - bw;
    // Here y grows upwards: in a rectangle 100 high, a block 40 high starts 60 above the bottom
    // for the upper row, 30 for the middle and 0 for the lower.
    const float y = row == 0 ? r.y + r.height - bh : row == 1 ? r.y + (r.height - bh) * 0.5f : r.y;
    // Transforming each corner carries the element's rotation and scale over to the text.
    const Affine2D m = rect.LocalToWorld();
    const std::array<Vec2, 4> corners = {m.Apply({x, y}), m.Apply({x, y + bh}), m.Apply({x + bw, y + bh}),
                                         m.Apply({x + bw, y})};
    list.AddQuad(tex, corners, RectF{0, 0, 1, 1}, tint);
}

}  // namespace Platform
