#pragma once
// Builds the frame's draw list from the canvases: every visible graphic's quads in draw order,
// tinted by its colour times the group alpha, clipped by the masks above it.
#include "platform/ui/DrawList.h"

namespace Platform {

class DrawListBuilder {
public:
    static DrawList Build();
    static void BuildInto(DrawList& list);
};

}  // namespace Platform
