/*
 * Binds the scaler's settings to their scene field names and turns a screen size into a scale
 * factor, either the fixed one or one computed from the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/scene/FieldTable.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::m_uiScaleMode);
    t.Field("referenceResolution", &CanvasScaler::m_referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::m_screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::m_scaleFactor);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    // The fixed factor is returned unchecked; Canvas::Layout replaces a value it cannot divide by.
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    return ComputeScaleFactor(screen, m_referenceResolution, m_screenMatchMode, m_matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // A degenerate screen or reference (minimised window, bad scene value) keeps 1:1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float rx = screen.x / reference.x, ry = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        const float m = std::clamp(match, 0.0f, 1.0f);
        // Blending logarithms makes opposite ratios cancel: with rx = 2, ry = 0.5 and m = 0.5 the
        // average is 0 and the factor 1, where a plain average would give 1.25.
        const float logAvg = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * m;
        return std::exp2(logAvg);
    }
    }
}

}  // namespace Platform
