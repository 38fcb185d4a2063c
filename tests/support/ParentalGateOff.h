#pragma once
// Switches the parental gate off for one test (for tests of what a link opens, not of the gate),
// and back on - the app's default - when it goes out of scope.
#include "core/TamselEngine.h"
#include "platform/os/Settings.h"

namespace FernTest {

struct ParentalGateOff {
    ParentalGateOff() { Platform::Settings::Override(Tamsel::Core::TamselEngine::kParentalGateSetting, "false"); }
    ~ParentalGateOff() { Platform::Settings::Override(Tamsel::Core::TamselEngine::kParentalGateSetting, "true"); }
    ParentalGateOff(const ParentalGateOff&) = delete;
    ParentalGateOff& operator=(const ParentalGateOff&) = delete;
};

}  // namespace FernTest
