#pragma once
// A rectangle of texture pixels: minimum corner (bottom-left origin) and size. It is the
// platform's rectangle, so a fill's result goes straight to Texture2D::Apply(rect), which
// uploads only that part.
#include "platform/os/Types.h"

namespace Fernlark::Coloring {

using PixelRect = Platform::RectInt;

}  // namespace Fernlark::Coloring
