#pragma once
// A text element: UTF-8 text, several lines ("\n") and wrapping at the element's width, in a
// TrueType font chosen by name ("DejaVuSans", "DejaVuSans-Bold"; a file "fonts/<name>.ttf" in the
// assets overrides the system's DejaVu fonts). The text is rasterised once into a texture at the
// canvas's pixel scale and kept until the text, font, size, width, alignment or scale changes.
// The colour (alpha included) tints the cached glyphs when drawing, so fading or recolouring a
// label never rasterises it again.
#include "platform/media/Texture2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnumCodec.h"

#include <memory>
#include <string>

namespace Platform {

// Where the text block sits in the element's rectangle (and how its lines are aligned).
enum class TextAlignment {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft", "LowerCenter", "LowerRight"};
};
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment> {};

class Label : public Graphic {
    FERN_COMPONENT(Label)
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string name) { m_font = std::move(name); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment a) { m_alignment = a; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

    void Populate(DrawList& list, const Color& tint) override;

    // Rasterises now if the cache is stale and returns the cached glyph texture (white glyphs,
    // coverage in alpha), or nullptr for empty text. Its pixel size is the text block's size in
    // layout units times PixelScale().
    std::shared_ptr<Texture2D> CachedTexture();
    // Pixels per layout unit the text is rasterised at: the root canvas's scale.
    float PixelScale() const;
    // Size of the text block in layout units (rasterises if needed).
    Vec2 PreferredSize();

private:
    struct CacheKey {
        std::string text, font;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey CurrentKey() const;

    std::string m_text;
    std::string m_font = kDefaultFont;
    int m_fontSize = 32;
    TextAlignment m_alignment = TextAlignment::MiddleCenter;
    bool m_wrap = true;

    CacheKey m_cacheKey;
    bool m_cacheValid = false;
    std::shared_ptr<Texture2D> m_cache;
    float m_cacheScale = 1.0f;
};

}  // namespace Platform
