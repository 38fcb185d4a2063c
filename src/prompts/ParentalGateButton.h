#pragma once
// A button action that waits for the parental gate: its `onPassed` bindings run only once a
// grown-up has passed the gate (at once while the gate is switched off). Bound from a Button's
// click in scene data, in front of anything a child should not reach alone, e.g. the menu's
// grown-ups' corner:
//   { "type": "Button", "onClick": [{ "target": ".", "component": "ParentalGateButton", "method": "Click" }] },
//   { "type": "ParentalGateButton", "onPassed": [{ "target": ".", "component": "ScreenNavigator", "method": "ForceTap" }] }
// If the button is destroyed while the gate is open, nothing runs.
#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <vector>

namespace Fernlark::Prompts {

class ParentalGateButton : public Platform::Component {
    FERN_COMPONENT(ParentalGateButton)
public:
    void Click();

private:
    std::vector<Platform::Binding> m_onPassed;
};

}  // namespace Fernlark::Prompts
