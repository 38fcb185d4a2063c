#pragma once
// The undo list of one page visit: one record per tap, undone newest first by flooding the tapped
// region again, in the solid style, with the colour it had before. A pencil or glitter tap takes
// two undos: the first turns it into a solid fill of its own colour, the second restores the
// colour before it.
#include "coloring/ColoringFill.h"
#include "coloring/PixelRect.h"
#include "coloring/TextureType.h"
#include "platform/media/Texture2D.h"
#include "platform/os/Types.h"

#include <cstdint>
#include <vector>

namespace Fernlark::Coloring {

class ColoringUndoController {
public:
    struct ColorSteps {
        std::int32_t m_x = 0;
        std::int32_t m_y = 0;
        Platform::Color m_prev;     // the colour to restore, always with alpha 1
        Platform::Color m_become;   // the colour the tap applied, with its own alpha
        bool operator==(const ColorSteps&) const = default;
    };
    struct TextureSteps {
        float m_x = 0.0f;
        float m_y = 0.0f;
        TextureType m_texture = TextureType::Solid;
        bool operator==(const TextureSteps&) const = default;
    };
    struct ColoringRecord {
        ColorSteps m_colorStep;
        TextureSteps m_textureStep;
        bool operator==(const ColoringRecord&) const = default;
    };

    // The largest channel difference for which a colour counts as neutral grey.
    static constexpr float m_grayTreshold = 0.05f;
    // A neutral whose channels are all at most this is dark paint (black, dark grey) and is kept.
    static constexpr float m_darkTreshold = ColoringFill::m_borderTreshold;

    // Records one tap at (x, y): `prev` is the tapped pixel before the fill, `next` the colour
    // applied. Light neutrals (white paper, grey anti-aliasing) are recorded as white.
    void AddStep(int x, int y, const Platform::Color& prev, const Platform::Color& next, TextureType texture);

    // Undoes one step of the newest record and publishes the changed rectangle for upload
    // (Texture2D::Apply(rect)); nothing happens, and nothing is published, when the list is
    // empty. Returns the changed rectangle.
    PixelRect Undo(ColoringFill& fillLogic, Platform::Texture2D& texture);
    // Floods the record's pixel with its previous colour, solid, and removes the record.
    PixelRect UndoColor(ColoringFill& fillLogic, Platform::Texture2D& texture, const ColoringRecord& latestRecord);
    // Removes the newest record equal to `record`.
    void RemoveRecord(const ColoringRecord& record);

    const std::vector<ColoringRecord>& Records() const { return m_recorder; }
    bool IsUndoingColor() const { return m_isUndoingColor; }

    // The colour AddStep stores as the one to restore.
    static Platform::Color RestoreColor(const Platform::Color& prev);

private:
    std::vector<ColoringRecord> m_recorder;   // oldest first
    bool m_isUndoingColor = false;
};

}  // namespace Fernlark::Coloring
