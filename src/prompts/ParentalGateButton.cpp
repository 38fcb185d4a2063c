/*
 * Puts a button's bindings behind the parental gate: Click passes the gate a callback that invokes
 * them in order.
 */
#include "prompts/ParentalGateButton.h"

#include "core/TamselEngine.h"
#include "platform/scene/FieldTable.h"

namespace Fernlark::Prompts {

void ParentalGateButton::Describe(Platform::TypeBuilder<ParentalGateButton>& t) {
    t.Field("onPassed", &ParentalGateButton::m_onPassed);
    t.Method("Click", &ParentalGateButton::Click);
}

void ParentalGateButton::Click() {
    // The callback may run long after the click, so it holds a handle, not this.
    Platform::Handle<ParentalGateButton> self(this);
    Tamsel::Core::TamselEngine::PassParentalGate([self] {
        if (ParentalGateButton* button = self.Get())
            for (const Platform::Binding& binding : button->m_onPassed) binding.Invoke();
    });
}

}  // namespace Fernlark::Prompts
