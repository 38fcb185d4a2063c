/*
 * Loads, holds and draws the picture of an image element. Read fills the sprite and the missing
 * flag together, SetSprite replaces both, and Populate picks one of its drawing cases from that
 * pair. The quad covers the element's four world corners, whatever the sprite's own size.
 */
#include "platform/ui/Image.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

bool FieldCodec<ImageSprite>::Read(const Json& j, ImageSprite& out, LoadContext& ctx) {
    const bool ok = FieldCodec<std::shared_ptr<Sprite>>::Read(j, out.sprite, ctx);
    // A named picture that did not load shows the placeholder; null or "" means "no picture".
    out.missing = !out.sprite && j.is_string() && !j.get_ref<const std::string&>().empty();
    return ok;
}

Json FieldCodec<ImageSprite>::Write(const ImageSprite& v) { return FieldCodec<std::shared_ptr<Sprite>>::Write(v.sprite); }

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::m_sprite);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite.sprite = std::move(sprite);
    // Clearing the flag matters when null is assigned: Populate would otherwise go on drawing the
    // placeholder instead of the flat rectangle.
    m_sprite.missing = false;
}

std::string Image::SpriteName() const { return m_sprite.sprite ? m_sprite.sprite->Name() : std::string(); }

Vec2 Image::NativeSize() const { return m_sprite.sprite ? m_sprite.sprite->NativeSize() : Vec2{}; }

void Image::SetNativeSize() {
    if (m_sprite.sprite) Rect().SetSize(m_sprite.sprite->NativeSize());
}

std::shared_ptr<Texture2D> Image::PlaceholderTexture() {
    // Built on the first call and then shared by every image that needs it.
    static const std::shared_ptr<Texture2D> tex = [] {
        constexpr int n = 16;
        auto t = Texture2D::Create(n, n);
        t->SetName("missing picture");
        t->SetFilter(FilterMode::Point);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Cells are 4 pixels wide: x=5, y=2 gives 1+0, odd, so white; x=5, y=6 gives 1+1,
                // even, so magenta.
                const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                t->SetPixel32(x, y, magenta ? Color32{255, 0, 255, 255} : Color32{255, 255, 255, 255});
            }
        t->Apply();
        return t;
    }();
    return tex;
}

void Image::Populate(DrawList& list, const Color& tint) {
    const auto corners = GetSceneObject().Rect().WorldCorners();
    if (m_sprite.missing && !m_sprite.sprite) {
        // Only the alpha of the tint is used, so the checker keeps its colours but still fades
        // with its group.
        list.AddQuad(PlaceholderTexture(), corners, RectF{0, 0, 1, 1}, Color{1, 1, 1, tint.a});
        return;
    }
    const auto& sprite = m_sprite.sprite;
    if (!sprite) {
        list.AddQuad(nullptr, corners, RectF{0, 0, 1, 1}, tint);
        return;
    }
    const auto& tex = sprite->Texture();
    // The size test also protects the divisions below from zero.
    if (!tex || tex->IsDestroyed() || tex->Width() <= 0 || tex->Height() <= 0) return;
    const RectF r = sprite->Rect();
    const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    // Pixels become texture fractions: x=64 and width=32 in a 256-pixel-wide texture give 0.25 and
    // 0.125.
    list.AddQuad(tex, corners, RectF{r.x / w, r.y / h, r.width / w, r.height / h}, tint);
}

}  // namespace Platform
