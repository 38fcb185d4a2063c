#pragma once
// Text elements: colour and alpha.
#include "platform/ui/Label.h"

#include <span>

namespace Tamsel {

class LabelExt {
public:
    // Overwrites r, g, b, a in that order with as many values as the array holds.
    static void SetColor(Platform::Label& label, std::span<const float> rgba);
    static void SetColor(Platform::Label& label, const Platform::Color& color) { label.SetColor(color); }
    static void SetAlpha(Platform::Label& label, float alpha) { label.SetAlpha(alpha); }
    static float Alpha(const Platform::Label& label) { return label.Alpha(); }
};

}  // namespace Tamsel
