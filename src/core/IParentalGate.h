#pragma once
// The parental gate: a check that a grown-up, not a child, wants to leave the app (open a store
// page, a web page, a promotion). An engine-wide system implements it; TamselEngine::OpenURL and
// TamselEngine::PassParentalGate ask it before anything leaves the app.
#include <functional>

namespace Tamsel::Core {

class IParentalGate {
public:
    virtual ~IParentalGate() = default;
    // Shows the gate; `onPassed` runs once, only when the grown-up answers correctly. A wrong
    // answer or closing the gate drops it without a word. A new request while the gate is open
    // replaces the waiting one.
    virtual void Ask(std::function<void()> onPassed) = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace Tamsel::Core
