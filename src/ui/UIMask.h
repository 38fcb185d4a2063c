#pragma once
// Clips its object's children to the object's rectangle: when it starts it adds the platform's
// rectangular mask to its object (unless the object already has one).
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Tamsel::UI {

class UIMask : public Platform::Component {
    FERN_COMPONENT(UIMask)
public:
    void Start() override;
};

}  // namespace Tamsel::UI
