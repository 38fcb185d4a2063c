#pragma once
// Keeps a background picture's aspect while it covers its parent: the element is centred and
// sized so that the picture fills the parent in both directions and overflows in one (cropped
// by the window, never stretched). Follows window resizes.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class BackgroundCover : public Platform::Component {
    FERN_COMPONENT(BackgroundCover)
public:
    void Start() override { Fit(); }
    void Update(float) override { Fit(); }
    // The size that covers `area` with a picture of aspect `aspect` (width / height).
    static Platform::Vec2 CoverSize(Platform::Vec2 area, float aspect);

private:
    void Fit();
    Platform::Vec2 m_fittedFor{-1, -1};
};

}  // namespace Fernlark::Coloring
