#pragma once
// Colour bleeding for pictures with transparent edges. A rasteriser writes fully transparent
// pixels as transparent black; when a picture is drawn scaled with bilinear filtering, those
// black texels mix into the edge and leave a dark fringe around buttons and banners. Giving
// every fully transparent pixel near the shape the colour of its nearest visible neighbours
// (alpha stays 0) removes the fringe and changes nothing else that is drawn.
#include "platform/os/Types.h"

#include <vector>

namespace Fernlark::Tools {

class AlphaBleed {
public:
    // Rows of `width` pixels. Fully transparent pixels up to `passes` pixels away from a visible
    // one take the average colour of their already coloured 8-neighbours; visible pixels and
    // every alpha value are left as they are. Returns the number of pixels recoloured.
    static int Apply(std::vector<Platform::Color32>& pixels, int width, int height, int passes);
};

}  // namespace Fernlark::Tools
