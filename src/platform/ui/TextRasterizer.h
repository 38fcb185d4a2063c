#pragma once
// Turns UTF-8 text into a texture with SDL2_ttf: white glyphs with their coverage in alpha, lines
// broken at "\n" and, when a wrap width is given, between words (a word longer than the width is
// broken between characters). Lines are aligned left, centred or right inside the block.
// Fonts are found by name: "fonts/<name>" in the app's resources first, then "<name>.ttf" in the
// folder of the setting "text.fontFolder" (default "/usr/share/fonts/truetype/dejavu"). Names are plain file names (letters, digits, '-', '_', '.'); anything else, or a font
// that cannot be opened, logs once and falls back to DejaVu Sans.
#include "platform/media/Texture2D.h"

#include <memory>
#include <string>

namespace Platform {

enum class HorizontalAlign { Left, Center, Right };

class TextRasterizer {
public:
    // nullptr for empty text or when no font at all can be opened. `pixelSize` is the font size in
    // pixels; `wrapWidth` <= 0 means no wrapping.
    static std::shared_ptr<Texture2D> Render(const std::string& text, const std::string& fontName, int pixelSize,
                                             int wrapWidth, HorizontalAlign align);
    // The font file a name resolves to (empty when none).
    static std::string ResolveFontPath(const std::string& fontName);
    // Closes every cached font (shutdown, tests).
    static void Shutdown();
};

}  // namespace Platform
