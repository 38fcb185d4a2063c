/*
 * Keeps the taps as a stack and undoes them by flooding from the recorded pixel again, so no copy
 * of the image is stored. AddStep pushes a record; Undo works on the last one and either recolours
 * it or passes it to UndoColor, which restores the earlier colour and drops it. m_isUndoingColor
 * carries the stage between two Undo calls.
 */
#include "coloring/ColoringUndoController.h"

#include <algorithm>
#include <cmath>

namespace Fernlark::Coloring {

using Platform::Color;
using Platform::Texture2D;

// For example (0.9, 0.5, 0.5) has channels 0.4 apart, so it is no neutral and comes back unchanged
// with alpha 1.
Color ColoringUndoController::RestoreColor(const Color& prev) {
    const bool neutral = std::fabs(prev.r - prev.b) <= m_grayTreshold && std::fabs(prev.r - prev.g) <= m_grayTreshold &&
                         std::fabs(prev.b - prev.g) <= m_grayTreshold;
    const bool dark = prev.r <= m_darkTreshold && prev.g <= m_darkTreshold && prev.b <= m_darkTreshold;
    // Unpainted paper and its light grey anti-aliasing undo to white; black or dark grey paint
    // stays what it was.
    if (neutral && !dark) return Color::White();
    return {prev.r, prev.g, prev.b, 1.0f};
}

void ColoringUndoController::AddStep(int x, int y, const Color& prev, const Color& next, TextureType texture) {
    ColoringRecord record;
    record.m_textureStep = {static_cast<float>(x), static_cast<float>(y), texture};
    record.m_colorStep = {x, y, RestoreColor(prev), next};
    m_recorder.push_back(record);
    // A new tap always starts at its own first stage, even if the record before it was half
    // undone.
    m_isUndoingColor = false;
}

PixelRect ColoringUndoController::Undo(ColoringFill& fillLogic, Texture2D& texture) {
    if (m_recorder.empty()) return {};
    // A copy, because UndoColor erases this element from m_recorder.
    const ColoringRecord latest = m_recorder.back();
    PixelRect changed;
    if (!m_isUndoingColor && latest.m_textureStep.m_texture != TextureType::Solid) {
        changed = fillLogic.Fill(texture, latest.m_colorStep.m_x, latest.m_colorStep.m_y, latest.m_colorStep.m_become,
                                 TextureType::Solid);
        // The record stays in the list, so the next call finds it again and takes the other
        // branch.
        m_isUndoingColor = true;
    } else {
        changed = UndoColor(fillLogic, texture, latest);
    }
    texture.Apply(changed);   // only the changed rectangle is uploaded again
    return changed;
}

PixelRect ColoringUndoController::UndoColor(ColoringFill& fillLogic, Texture2D& texture,
                                            const ColoringRecord& latestRecord) {
    const PixelRect changed = fillLogic.Fill(texture, latestRecord.m_colorStep.m_x, latestRecord.m_colorStep.m_y,
                                             latestRecord.m_colorStep.m_prev, TextureType::Solid);
    m_isUndoingColor = false;
    RemoveRecord(latestRecord);
    return changed;
}

void ColoringUndoController::RemoveRecord(const ColoringRecord& record) {
    const auto found = std::find(m_recorder.rbegin(), m_recorder.rend(), record);
    // A reverse iterator's base() lies one past its element, hence the step: for a match at index
    // 2 of 3, found.base() is the end and next(found).base() is index 2.
    if (found != m_recorder.rend()) m_recorder.erase(std::next(found).base());
}

}  // namespace Fernlark::Coloring
