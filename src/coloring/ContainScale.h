#pragma once
// Scales a layout group uniformly so that its own rectangle fits inside its parent (the whole of
// it visible, centred), whatever the window's shape: a screen is laid out once at a design size
// and shown as large as the window allows. Follows window resizes and size changes.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class ContainScale : public Platform::Component {
    FERN_COMPONENT(ContainScale)
public:
    void Awake() override { Fit(); }
    void Update(float) override { Fit(); }
    // The uniform scale that fits `size` into `area`.
    static float FitScale(Platform::Vec2 area, Platform::Vec2 size);

private:
    void Fit();
};

}  // namespace Fernlark::Coloring
