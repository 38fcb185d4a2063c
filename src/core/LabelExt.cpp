/*
 * Recolours a label from a float array, starting from its current colour.
 */
#include "core/LabelExt.h"

#include "core/RgbaExt.h"

namespace Tamsel {

void LabelExt::SetColor(Platform::Label& label, std::span<const float> rgba) {
    label.SetColor(RgbaExt::Overwrite(label.GetColor(), rgba));
}

}  // namespace Tamsel
